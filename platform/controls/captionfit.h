// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The windows are laid out at fixed positions for Segoe UI, and neighbouring controls overlap where the designer
// expected short captions. A caption that comes out wider than its room, in a stand-in font or in another
// language, is condensed just enough to fit instead of running under its neighbour.

class QWidget;

// The width a control's caption may take: its own width, cut short a few pixels before the first later sibling that
// lies above it on the right.
int captionRoom(const QWidget *control);

// The width the control's caption needs. A push button's own size hint would ask for the style's minimum button
// width, which is no part of the caption.
int captionWidth(const QWidget *control);

// Gives the control its natural font back, then narrows the font's stretch until the caption fits its room.
void condenseToFit(QWidget *control);
