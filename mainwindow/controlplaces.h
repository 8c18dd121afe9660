#pragma once

// Where every control of the main window lies, in twips, and its place in the tab order: the one table the window
// is built from. The benchmarks read it as it is; scripts and the X11 tests read controlplaces.txt, which
// tests/exportcontrolplaces writes from it and a test keeps current.

#include "twips.h"

#include <array>
#include <string_view>

// The client area of the main window.
constexpr int FrmGenerateWidth = 6705;
constexpr int FrmGenerateHeight = 3480;

struct ControlPlace
{
    std::string_view name;
    // Relative to the frame frmParametry for the controls inside it, to the window for the others.
    Twips place;
    // The order of the controls that take the focus by Tab; those that cannot take it are passed over.
    int tabIndex;
    bool inFrame;
};

// In the order the controls are created, which is also their stacking order: later ones lie above earlier ones where
// they overlap.
constexpr std::array<ControlPlace, 22> frmGenerateControls {{
    {"lblInfo(0)", {360, 375, 1695, 255}, 0, false},
    {"txtPasswd", {1320, 195, 3255, 405}, 1, false},
    {"frmParametry", {240, 840, 4815, 2415}, 17, false},
    {"lblInfo(1)", {240, 380, 2295, 255}, 2, true},
    {"txtZnaky(0)", {2040, 360, 495, 280}, 3, true},
    {"lblInfo(2)", {2565, 360, 195, 255}, 18, true},
    {"txtZnaky(1)", {2760, 360, 495, 280}, 4, true},
    {"chkParametr(0)", {240, 840, 2775, 255}, 5, true},
    {"optZnaky(0)", {600, 1200, 1695, 255}, 6, true},
    {"optZnaky(1)", {2040, 1200, 1455, 255}, 7, true},
    {"optZnaky(2)", {3360, 1200, 1335, 255}, 8, true},
    {"chkParametr(1)", {240, 1680, 2055, 255}, 9, true},
    {"chkParametr(2)", {2040, 1680, 2295, 255}, 10, true},
    {"chkParametr(3)", {240, 2040, 2775, 255}, 11, true},
    {"chkParametr(4)", {3960, 840, 615, 255}, 19, true},
    {"cmdGenerate", {5400, 160, 1095, 465}, 12, false},
    {"cmdStorno", {5400, 1320, 1095, 465}, 13, false},
    {"cmdAbout", {5400, 1920, 1095, 465}, 14, false},
    // The copy toggle and the badge take the focus too, after all the others, so that the order of those stays as
    // it was. Of each pair only the one shown takes it.
    {"imgCopy(0)", {4700, 300, 240, 240}, 20, false},
    {"imgCopy(1)", {4700, 300, 240, 240}, 21, false},
    {"lblJazyk(0)", {6060, 3000, 300, 210}, 23, false},
    {"lblJazyk(1)", {6060, 3000, 300, 210}, 22, false},
}};

// The row of a control by name, or nullptr.
constexpr const ControlPlace *findControlPlace(std::string_view name)
{
    for (const ControlPlace &control : frmGenerateControls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

// For constants: a name the table lacks makes this no constant expression, so a misspelt name fails to build.
consteval Twips controlPlace(std::string_view name)
{
    const ControlPlace *found = findControlPlace(name);
    return found ? found->place : throw "no such control";
}
