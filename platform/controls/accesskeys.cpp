// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "accesskeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class AltKeysFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const Qt::KeyboardModifiers held = static_cast<QKeyEvent *>(event)->modifiers();
            if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier)) {
                // Ignored, not swallowed: the key travels on to the parents as if the box had refused it.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepAltKeysOutOfText(QWidget *textBox)
{
    textBox->installEventFilter(new AltKeysFilter(textBox));
}
