// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The About window's control table: each control's name, kind, place in twips and what it shows. The window is built
// from it. Only OK takes the focus, so the window needs no tab order.

#include "twips.h"

#include <array>
#include <string_view>

// The client area of the About window.
constexpr int FrmAboutWidth = 5160;
constexpr int FrmAboutHeight = 1830;

enum class AboutKind { Picture, Line, Button };

struct AboutRow
{
    std::string_view name;
    AboutKind kind;
    Twips place;
    // The maker's lines, as they stand; the title line is written when the window loads.
    const char16_t *text = nullptr;
    bool bold = false;
};

// Reading from the top: the title line, the notice, the web address, the e-mail address.
constexpr std::array<AboutRow, 6> frmAboutControls {{
    {.name = "Image1", .kind = AboutKind::Picture, .place = {240, 240, 480, 480}},
    {.name = "lblInfo(0)", .kind = AboutKind::Line, .place = {1200, 240, 4095, 255}, .bold = true},
    {.name = "lblInfo(1)",
     .kind = AboutKind::Line,
     .place = {1200, 480, 4095, 255},
     .text = u"© 2026 The Mirtavo authors"},
    {.name = "lblInfo(3)",
     .kind = AboutKind::Line,
     .place = {1200, 720, 4095, 255},
     .text = u"https://mirtavo.example.org"},
    {.name = "lblInfo(2)",
     .kind = AboutKind::Line,
     .place = {1200, 960, 4095, 255},
     .text = u"mirtavo@mirtavo.example.org"},
    {.name = "cmdOK", .kind = AboutKind::Button, .place = {3840, 1320, 1095, 375}, .text = u"OK"},
}};
