#pragma once

// A window with a fixed dialog border: a caption and a close button, no minimise or maximise button, no resizing.

#include <Qt>

class QWidget;

// Qt::Window gives the window a taskbar entry; Qt::Dialog keeps it with its owner and out of the taskbar.
void setFixedDialogBorder(QWidget *window, Qt::WindowType type, int clientWidthTwips, int clientHeightTwips);

// A fixed-size window that is maximised all the same, as Qt's own title bar on Wayland offers, returns to its size.
// setFixedDialogBorder() asks for it.
void undoMaximising(QWidget *window);

// Places a window without an owner in the middle of its screen's available area.
void centreOnScreen(QWidget *window);

// A window that another program destroys is closed, as by its title bar, so that the program does not run on without
// it. On X11 any client may destroy any window; elsewhere only the program itself can.
void closeWindowsDestroyedFromOutside();
