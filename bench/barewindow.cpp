// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// The floors for start-up and memory: the smallest Qt Widgets program that maps a window of Mirtavo's size. Built
// as labelwindow it also draws one label in the interface font, which shows what drawing any text costs (the font
// configuration, the font files and their caches); built as textwindow it adds a group box, drawn as Mirtavo draws
// its own, so that what is left is what Mirtavo's controls add. Built as measuredlabelwindow it measures its label
// before it shows the window, as a window does that fits or lays out its text: the label window loads its fonts only
// once it is mapped, to paint, so its time to the map leaves out a cost that any window with text pays before its
// first frame.

#include "frmgeneratetable.h"

#include <QApplication>
#include <QWidget>

#ifdef MIRTAVO_LABEL_WINDOW
#include "fonts.h"

#include <QLabel>
#endif
#ifdef MIRTAVO_TEXT_WINDOW
#include "edgestyle.h"

#include <QGroupBox>
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(toPixels(FrmGenerateWidth, FrmGenerateHeight));
#ifdef MIRTAVO_LABEL_WINDOW
    QApplication::setFont(controlFont());
    auto *label = new QLabel(QStringLiteral("Heslo:"), &window);
    label->setGeometry(toPixels(controlPlace("lblInfo(0)")));
#ifdef MIRTAVO_MEASURE_BEFORE_SHOW
    label->sizeHint();
#endif
#endif
#ifdef MIRTAVO_TEXT_WINDOW
    auto *frame = new QGroupBox(QStringLiteral("Parametry hesla"), &window);
    frame->setGeometry(toPixels(controlPlace("frmParametry")));
    drawGroupFrameWithoutPlugins(frame);
#endif
    window.show();
    return QApplication::exec();
}
