#include "window.h"

// Windows lets only the thread that made a window destroy it, and macOS gives no program another's windows: no
// other program can take ours away.
void closeWindowsDestroyedFromOutside() { }
