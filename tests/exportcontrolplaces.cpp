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
    out << "# Written by tests/exportcontrolplaces from mainwindow/frmgeneratetable.h; do not edit.\n"
           "# name, then left, top, width and height in twips in the window's client area, then the tab index.\n"
           "# 15 twips make one logical pixel. The first line is the client area itself.\n";
    out << "frmGenerate 0 0 " << FrmGenerateWidth << ' ' << FrmGenerateHeight << " -1\n";
    const Twips frame = controlPlace("frmParametry");
    for (const ControlRow &control : frmGenerateControls) {
        const int left = control.place.left + (control.inFrame ? frame.left : 0);
        const int top = control.place.top + (control.inFrame ? frame.top : 0);
        out << control.name << ' ' << left << ' ' << top << ' ' << control.place.width << ' ' << control.place.height
            << ' ' << control.tabIndex << '\n';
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
