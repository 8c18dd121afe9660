// The floor for start-up and memory: the smallest Qt Widgets program that maps a window of Mirtavo's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    // The main window's client area, 6705 by 3480 twips.
    window.setFixedSize(447, 232);
    window.show();
    return QApplication::exec();
}
