#include "window.h"

// Windows lets only the thread that made a window destroy it, and macOS gives no program another's windows: no
// other program can take ours away.
void closeWindowsDestroyedFromOutside() { }

// The title bar is the system's, and it offers no maximise button for a window of fixed size.
void undoMaximising(QWidget * /*window*/) { }
