// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// A text box copies and pastes through the program's own clipboard calls. What it copies is marked secret from the
// first moment: Qt's own copy offers the text unmarked until the marks follow in a second copy, which mutter and
// weston refuse as a second selection for one key press, so that the copy is lost. And it pastes another program's
// text the moment the user asks for it: Qt waits up to five seconds for each answer on X11, so an owner that is
// stopped, hung or slow over a remote display would stop the window with it.

#include <QClipboard>

#include <functional>
#include <optional>

class QLineEdit;
class QString;
class SecretClipboard;

// The text the clipboard or the selection offers, or std::nullopt when it has none or its owner has not handed it
// over in time.
using ClipboardReader = std::function<std::optional<QString>(QClipboard::Mode)>;
// Places a text the user copied on the clipboard.
using ClipboardWriter = std::function<void(const QString &)>;

// The box pastes what reader gives, by every way it offers: Ctrl+V and the other paste keys, the Paste entry of its
// context menu (enabled when reader gives some text), and on X11 the middle button. What reader does not give is not
// pasted. What it copies goes to writer, by every way it offers too: Ctrl+C and the other copy keys, the cutting and
// deleting keys that copy what they remove, and Cut and Copy of the menu. The menu and the keys are otherwise those
// of Qt, with Qt's captions.
void clipboardThrough(QLineEdit *textBox, ClipboardReader reader, ClipboardWriter writer);

// Where the display system asks for it (X11, Wayland), the box copies into clipboard and pastes what the system offers,
// which waits on another program for a moment at most. Elsewhere Qt's own copying and pasting stay, and clipboard
// marks what the box copies.
void clipboardThrough(QLineEdit *textBox, SecretClipboard &clipboard);
