#include "clipboard.h"

// Windows and macOS empty the clipboard for good: nothing there offers a cleared text again.
bool SecretClipboard::emptiedByReplacing(QClipboard::Mode /*mode*/)
{
    return false;
}

// They take every new clipboard at once.
void SecretClipboard::placeAgainAtNextInput(QClipboard::Mode /*mode*/) { }
