// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Alt with a letter is an access key. Qt hands one that no control owns to the focused text box, which types the
// letter as if Alt were not held, changing a password the user is about to copy.

class QWidget;

// Keys held with Alt no longer edit textBox: they go on to its window as any key the box does not take. AltGr, which
// Windows reports as Ctrl+Alt, still types its characters.
void keepAltKeysOutOfText(QWidget *textBox);
