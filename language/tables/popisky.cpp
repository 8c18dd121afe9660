// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "popisky.h"

// Decodes the UTF-16 literals of captionRows into the caller's table, leaving its third column
// untouched.
void Texty(Popisky &popisky)
{
    for (int row = 0; row < UsedCaptionRows; ++row) {
        popisky[column(Language::Czech)][row] = QString::fromUtf16(captionRows[row].czech);
        popisky[column(Language::English)][row] = QString::fromUtf16(captionRows[row].english);
    }
    // captionRows ends at row 13, so a reused table would otherwise keep old texts here.
    for (int row = UsedCaptionRows; row < CaptionRows; ++row) {
        popisky[column(Language::Czech)][row].clear();
        popisky[column(Language::English)][row].clear();
    }
}
