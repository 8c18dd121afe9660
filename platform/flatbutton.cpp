/*
 * Measures and paints by the same rule, so the two agree: the icon if there is one, otherwise the
 * text on a single line.
 */
#include "flatbutton.h"

#include <QPainter>

QSize FlatButton::sizeHint() const
{
    return icon().isNull() ? fontMetrics().size(Qt::TextSingleLine, text()) : iconSize();
}

void FlatButton::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    if (!icon().isNull()) {
        icon().paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        return;
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
