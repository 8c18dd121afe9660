// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "cancelbutton.h"

#include <QAbstractButton>
#include <QShortcut>

void setCancelButton(QWidget *window, QAbstractButton *button)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // With button as the context object, the connection ends when button is destroyed, so the
    // lambda never uses a dangling pointer.
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible()) {
            button->click();
        }
    });
}
