#include "windowstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

constexpr char exStyleProperty[] = "mirtavoExStyle";

// The edge of a sunken control: shadow above and to the left, light below and to the right, one pixel wide, around
// the control's own panel. A style sheet would draw the same, but it brings in Qt's style-sheet engine, which costs
// start-up time and memory for the whole program; this proxy style draws the edge alone.
class StaticEdgeStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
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

namespace user32 {

std::int32_t GetWindowLongA(QWidget *window, int index)
{
    if (index != GWL_EXSTYLE) {
        return 0;
    }
    return window->property(exStyleProperty).toInt();
}

std::int32_t SetWindowLongA(QWidget *window, int index, std::int32_t value)
{
    const std::int32_t previous = GetWindowLongA(window, index);
    if (index == GWL_EXSTYLE) {
        window->setProperty(exStyleProperty, value);
    }
    return previous;
}

bool SetWindowPos(QWidget *window, QWidget * /*insertAfter*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/,
                  unsigned flags)
{
    if (flags & SWP_FRAMECHANGED) {
        const bool staticEdge = GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_STATICEDGE;
        window->setStyle(staticEdge ? staticEdgeStyle() : nullptr);
        window->update();
    }
    return true;
}

} // namespace user32
