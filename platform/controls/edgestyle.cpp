// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "edgestyle.h"

#include "icons.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

namespace {

// Fusion's group-box frame, drawn as Fusion draws it: the picture's 6-pixel border stretched around the rectangle.
// The raster engine hands a blend of 96 lines or more to pool threads that it starts on first use, so the frame is
// drawn in bands of fewer lines, each clipped from the same whole, which gives the same pixels on this thread.
void drawBorderPicture(QPainter *painter, const QRect &target, const QPixmap &picture)
{
    constexpr int bandHeight = 64;
    for (int top = target.top(); top <= target.bottom(); top += bandHeight) {
        painter->save();
        painter->setClipRect(QRect(target.left(), top, target.width(), bandHeight), Qt::IntersectClip);
        qDrawBorderPixmap(painter, target, QMargins(6, 6, 6, 6), picture);
        painter->restore();
    }
}

// The edge of a sunken control: shadow above and to the left, light below and to the right, one pixel wide, around
// the control's own panel. A style sheet would draw the same, but it brings in Qt's style-sheet engine, which costs
// start-up time and memory for the whole program; this proxy style draws the edge alone.
// It also draws Fusion's group-box frame the way Fusion does, from the same picture, but reads that picture as the
// PNG it is: Fusion loads it by file name, which makes Qt load every image-format plugin (GIF, ICO, JPEG and
// libjpeg with them) and start pool threads for the window's first frame.
class StaticEdgeStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox && drawFusionGroupFrame(option, painter, widget)) {
            return;
        }
        if (element != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Filled rather than stroked, so that the edge is one logical pixel wide at any scale.
        const QRect r = option->rect;
        const QColor shadow = option->palette.color(QPalette::Dark);
        const QColor light = option->palette.color(QPalette::Light);
        painter->fillRect(r, option->palette.brush(QPalette::Base));
        painter->fillRect(r.left(), r.top(), r.width(), 1, shadow);
        painter->fillRect(r.left(), r.top(), 1, r.height(), shadow);
        painter->fillRect(r.left(), r.bottom(), r.width(), 1, light);
        painter->fillRect(r.right(), r.top() + 1, 1, r.height() - 1, light);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        return element == SE_LineEditContents ? rect.adjusted(1, 1, -1, -1) : rect;
    }

private:
    // Fusion of Qt 6.4 leaves the title's height above the frame inside the rectangle it is given, as here; newer
    // versions place the frame elsewhere and keep the picture in the pixmap cache, so they draw it themselves.
    bool drawFusionGroupFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        if (QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) || baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive)) {
            return false;
        }
        if (m_groupFrame.isNull()) {
            m_groupFrame = QPixmap::fromImage(
                readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
        }
        if (m_groupFrame.isNull()) {
            return false;
        }
        constexpr int groupBoxTopMargin = 3;
        const auto *groupBox = qobject_cast<const QGroupBox *>(widget);
        const int topMargin = groupBox && !groupBox->isCheckable() && groupBox->title().isEmpty()
            ? groupBoxTopMargin
            : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + groupBoxTopMargin;
        drawBorderPicture(painter, option->rect.adjusted(0, topMargin, 0, 0), m_groupFrame);
        return true;
    }

    mutable QPixmap m_groupFrame;
};

QStyle *staticEdgeStyle()
{
    // One style serves every control with the edge; the application owns it.
    static QPointer<StaticEdgeStyle> style;
    if (!style) {
        style = new StaticEdgeStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void giveStaticEdge(QWidget *control)
{
    control->setStyle(staticEdgeStyle());
    control->update();
}

void drawGroupFrameWithoutPlugins(QGroupBox *frame)
{
    frame->setStyle(staticEdgeStyle());
}
