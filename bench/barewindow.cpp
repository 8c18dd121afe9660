// The floor for start-up and memory: the smallest Qt Widgets program that maps a window of Mirtavo's size. Built
// as textwindow it also draws one label and a group box in the interface font, which shows what drawing any text
// costs (the font configuration, the font files and their caches) apart from what Mirtavo's own window adds.

#include <QApplication>
#include <QWidget>

#ifdef MIRTAVO_TEXT_WINDOW
#include "fonts.h"
#include "windowstyle.h"

#include <QGroupBox>
#include <QLabel>
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    // The main window's client area, 6705 by 3480 twips.
    window.setFixedSize(447, 232);
#ifdef MIRTAVO_TEXT_WINDOW
    QApplication::setFont(interfaceFont(QStringLiteral("Segoe UI"), 9));
    (new QLabel(QStringLiteral("Heslo:"), &window))->setGeometry(24, 25, 113, 17);
    auto *frame = new QGroupBox(QStringLiteral("Parametry hesla"), &window);
    frame->setGeometry(16, 56, 321, 161);
    drawGroupFrameWithoutPlugins(frame);
#endif
    window.show();
    return QApplication::exec();
}
