// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "dialogborder.h"

#include "twips.h"
#include "windowsystem.h"

#include <QScreen>
#include <QWidget>

void setFixedDialogBorder(QWidget *window, Qt::WindowType type, int clientWidthTwips, int clientHeightTwips)
{
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(toPixels(clientWidthTwips, clientHeightTwips));
    WindowSystem::current().keepFixedSize(window);
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        // The frame includes the title bar, and move() places the frame's corner, so the window is
        // centred as seen, borders included.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
