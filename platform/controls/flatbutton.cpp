// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "flatbutton.h"

#include <QKeyEvent>
#include <QPainter>

FlatButton::FlatButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

QSize FlatButton::sizeHint() const
{
    return icon().isNull() ? fontMetrics().size(Qt::TextSingleLine, text()) : iconSize();
}

void FlatButton::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QColor ink = palette().color(foregroundRole());
    if (!icon().isNull()) {
        icon().paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    } else {
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    // In the colour of what it shows, so that the frame stands out on the badge's highlight as well.
    if (hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    // Enter acts on the focused button, as Space does, instead of pressing the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QToolButton::keyPressEvent(event);
}
