// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader reads of a text box. Qt tells it that the text attributes at each character of a line edit cover
// no character at all, and Orca, reading a box by those runs of attributes, drops the last character of its text.

class QLineEdit;

// From now on a screen reader is told that one run of attributes covers the whole text of box, so that it reads the
// text whole. Call it before the window is shown.
void readWholeText(QLineEdit *box);
