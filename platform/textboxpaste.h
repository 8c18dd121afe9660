#pragma once

// A text box pastes another program's text the moment the user asks for it, and its context menu asks that program
// whether there is any text to paste. Qt waits up to five seconds for each answer on X11, so an owner that is
// stopped, hung or slow over a remote display would stop the window with it.

#include <QClipboard>

#include <functional>
#include <optional>

class QLineEdit;
class QString;

// The text the clipboard or the selection offers, or std::nullopt when it has none or its owner has not handed it
// over in time.
using ClipboardReader = std::function<std::optional<QString>(QClipboard::Mode)>;

// The box pastes what reader gives, by every way it offers: Ctrl+V and the other paste keys, the Paste entry of its
// context menu (enabled when reader gives some text), and on X11 the middle button. What reader does not give is not
// pasted. The menu and the keys are otherwise those of Qt, with Qt's captions.
void pasteThrough(QLineEdit *textBox, ClipboardReader reader);

// On X11 the box pastes through a reader that waits on another program for a moment at most; elsewhere Qt's own
// pasting stays.
void pasteWithoutWaiting(QLineEdit *textBox);
