// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The main window's control table: each control's name, kind, place in twips, tab index and what it is created with.
// The window is built from it in its order, which is also the stacking order: later controls lie above earlier ones
// where they overlap. Captions that follow the language come from the caption table; the bounds, the class boxes and
// the case options show PasswordSettings{}, the settings every start begins with. The benchmarks read the table as it
// is; scripts and the desktop tests read controlplaces.txt, which tests/exportcontrolplaces writes from it.

#include "passwordsettings.h"
#include "twips.h"

#include <array>
#include <optional>
#include <string_view>

// The client area of the main window.
constexpr int FrmGenerateWidth = 6705;
constexpr int FrmGenerateHeight = 3480;

enum class ControlKind { Label, TextBox, Frame, CheckBox, OptionButton, CommandButton, Image, Badge };

enum class ButtonRole { None, Default, Cancel };

struct ControlRow
{
    // The elements of a control array are named after it: "chkParametr(0)", "chkParametr(1)" …
    std::string_view name;
    ControlKind kind;
    // Relative to the frame frmParametry for the controls inside it, to the window for the others.
    Twips place;
    bool inFrame = false;
    // The order of the controls that take the focus by Tab; those that cannot take it are passed over. A label hands
    // its access key to the first control after it in this order.
    int tabIndex = 0;

    // What the control is created with, beside the caption table and the settings: a caption no language changes,
    const char16_t *caption = nullptr;
    bool centred = false;
    // the setting it shows (a bound, a box that switches a class or mode on, or the case an option selects),
    QString PasswordSettings::*bound = nullptr;
    bool PasswordSettings::*box = nullptr;
    std::optional<LetterCase> letterCase = std::nullopt;
    // the picture it shows, the PNGs ":/icons/<picture>-<size>.png",
    const char *picture = nullptr;
    bool hidden = false;
    // and the key that presses it.
    ButtonRole role = ButtonRole::None;
};

constexpr std::array<ControlRow, 22> frmGenerateControls {{
    {.name = "lblInfo(0)", .kind = ControlKind::Label, .place = {360, 375, 1695, 255}, .tabIndex = 0},
    {.name = "txtPasswd", .kind = ControlKind::TextBox, .place = {1320, 195, 3255, 405}, .tabIndex = 1},
    {.name = "frmParametry", .kind = ControlKind::Frame, .place = {240, 840, 4815, 2415}, .tabIndex = 17},
    {.name = "lblInfo(1)", .kind = ControlKind::Label, .place = {240, 380, 2295, 255}, .inFrame = true, .tabIndex = 2},
    {.name = "txtZnaky(0)",
     .kind = ControlKind::TextBox,
     .place = {2040, 360, 495, 280},
     .inFrame = true,
     .tabIndex = 3,
     .bound = &PasswordSettings::lowerBound},
    {.name = "lblInfo(2)",
     .kind = ControlKind::Label,
     .place = {2565, 360, 195, 255},
     .inFrame = true,
     .tabIndex = 18,
     .caption = u"-",
     .centred = true},
    {.name = "txtZnaky(1)",
     .kind = ControlKind::TextBox,
     .place = {2760, 360, 495, 280},
     .inFrame = true,
     .tabIndex = 4,
     .bound = &PasswordSettings::upperBound},
    {.name = "chkParametr(0)",
     .kind = ControlKind::CheckBox,
     .place = {240, 840, 2775, 255},
     .inFrame = true,
     .tabIndex = 5,
     .box = &PasswordSettings::letters},
    {.name = "optZnaky(0)",
     .kind = ControlKind::OptionButton,
     .place = {600, 1200, 1695, 255},
     .inFrame = true,
     .tabIndex = 6,
     .letterCase = LetterCase::Lowercase},
    {.name = "optZnaky(1)",
     .kind = ControlKind::OptionButton,
     .place = {2040, 1200, 1455, 255},
     .inFrame = true,
     .tabIndex = 7,
     .letterCase = LetterCase::Uppercase},
    {.name = "optZnaky(2)",
     .kind = ControlKind::OptionButton,
     .place = {3360, 1200, 1335, 255},
     .inFrame = true,
     .tabIndex = 8,
     .letterCase = LetterCase::Both},
    {.name = "chkParametr(1)",
     .kind = ControlKind::CheckBox,
     .place = {240, 1680, 2055, 255},
     .inFrame = true,
     .tabIndex = 9,
     .box = &PasswordSettings::digits},
    {.name = "chkParametr(2)",
     .kind = ControlKind::CheckBox,
     .place = {2040, 1680, 2295, 255},
     .inFrame = true,
     .tabIndex = 10,
     .box = &PasswordSettings::specials},
    {.name = "chkParametr(3)",
     .kind = ControlKind::CheckBox,
     .place = {240, 2040, 2775, 255},
     .inFrame = true,
     .tabIndex = 11,
     .box = &PasswordSettings::firstLetter},
    {.name = "chkParametr(4)",
     .kind = ControlKind::CheckBox,
     .place = {3960, 840, 615, 255},
     .inFrame = true,
     .tabIndex = 19,
     .caption = u":)",
     .box = &PasswordSettings::pronounceable},
    {.name = "cmdGenerate",
     .kind = ControlKind::CommandButton,
     .place = {5400, 160, 1095, 465},
     .tabIndex = 12,
     .role = ButtonRole::Default},
    {.name = "cmdStorno",
     .kind = ControlKind::CommandButton,
     .place = {5400, 1320, 1095, 465},
     .tabIndex = 13,
     .role = ButtonRole::Cancel},
    {.name = "cmdAbout", .kind = ControlKind::CommandButton, .place = {5400, 1920, 1095, 465}, .tabIndex = 14},
    // The copy toggle and the badge take the focus too, after all the others, so that the order of those stays as it
    // was. Of each pair only the one shown takes it.
    {.name = "imgCopy(0)",
     .kind = ControlKind::Image,
     .place = {4700, 300, 240, 240},
     .tabIndex = 20,
     .picture = "copy"},
    {.name = "imgCopy(1)",
     .kind = ControlKind::Image,
     .place = {4700, 300, 240, 240},
     .tabIndex = 21,
     .picture = "copy-on",
     .hidden = true},
    {.name = "lblJazyk(0)",
     .kind = ControlKind::Badge,
     .place = {6060, 3000, 300, 210},
     .tabIndex = 23,
     .caption = u"CS"},
    {.name = "lblJazyk(1)",
     .kind = ControlKind::Badge,
     .place = {6060, 3000, 300, 210},
     .tabIndex = 22,
     .caption = u"EN"},
}};

// The row of a control by name; none for a name the table lacks.
constexpr std::optional<std::size_t> findControlRow(std::string_view name)
{
    for (std::size_t row = 0; row < frmGenerateControls.size(); ++row) {
        if (frmGenerateControls[row].name == name) {
            return row;
        }
    }
    return std::nullopt;
}

// For constants: a name the table lacks makes these no constant expression, so a misspelt name fails to build.
consteval std::size_t controlRow(std::string_view name)
{
    const std::optional<std::size_t> row = findControlRow(name);
    return row ? *row : throw "no such control";
}

consteval Twips controlPlace(std::string_view name)
{
    return frmGenerateControls[controlRow(name)].place;
}
