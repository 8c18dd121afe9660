// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Writes the description of the main window's controls that scripts and the X11 tests read, from the table the
// window is built from. With --check FILE it fails when FILE is not what it would write, so that the committed
// description cannot drift from the table.

#include "frmgeneratetable.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string description()
{
    std::ostringstream out;
    out << "# Written by tests/exportcontrolplaces from mainwindow/frmgeneratetable/frmgeneratetable.h; do not edit.\n"
           "# name; left, top, width and height in twips in the window's client area; the tab index; then left, top,\n"
           "# width and height in pixels at 96 dpi, as the window lays the control out. The first line is the client\n"
           "# area itself.\n";
    const auto line = [&out](std::string_view name, const Twips &twips, const QRect &pixels, int tabIndex) {
        out << name << ' ' << twips.left << ' ' << twips.top << ' ' << twips.width << ' ' << twips.height << ' '
            << tabIndex << ' ' << pixels.x() << ' ' << pixels.y() << ' ' << pixels.width() << ' ' << pixels.height()
            << '\n';
    };
    const Twips clientArea {0, 0, FrmGenerateWidth, FrmGenerateHeight};
    line("frmGenerate", clientArea, toPixels(clientArea), -1);
    const Twips frame = controlPlace("frmParametry");
    for (const ControlRow &control : frmGenerateControls) {
        // A control inside the frame lies where the frame is, as the window places both.
        const Twips offset = control.inFrame ? frame : Twips {};
        const Twips twips {control.place.left + offset.left, control.place.top + offset.top, control.place.width,
                           control.place.height};
        line(control.name, twips, toPixels(control.place).translated(toPixels(offset).topLeft()), control.tabIndex);
    }
    return out.str();
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string wanted = description();
    if (argc == 3 && std::string(argv[1]) == "--check") {
        std::ifstream file(argv[2], std::ios::binary);
        const std::string committed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (committed != wanted) {
            std::fprintf(stderr, "%s is out of date; write it again with: exportcontrolplaces > %s\n", argv[2],
                         argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--check FILE]\n", argv[0]);
        return 2;
    }
    std::fputs(wanted.c_str(), stdout);
    return 0;
}
