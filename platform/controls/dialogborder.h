// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// A window with a fixed dialog border: a caption and a close button, no minimise or maximise button, no resizing.

#include <Qt>

class QWidget;

// Qt::Window gives the window a taskbar entry; Qt::Dialog keeps it with its owner and out of the taskbar.
void setFixedDialogBorder(QWidget *window, Qt::WindowType type, int clientWidthTwips, int clientHeightTwips);

// Places a window without an owner in the middle of its screen's available area.
void centreOnScreen(QWidget *window);
