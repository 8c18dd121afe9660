#include "windowstyle.h"

#include <QWidget>

namespace {

constexpr char exStyleProperty[] = "mirtavoExStyle";

// The edge of a sunken control: shadow above and to the left, light below and to the right, one pixel wide.
const QString staticEdgeStyleSheet
    = QStringLiteral("border-width: 1px; border-style: solid;"
                     "border-color: palette(dark) palette(light) palette(light) palette(dark);");

} // namespace

std::int32_t GetWindowLongA(QWidget *window, int index)
{
    if (index != GWL_EXSTYLE)
        return 0;
    return window->property(exStyleProperty).toInt();
}

std::int32_t SetWindowLongA(QWidget *window, int index, std::int32_t value)
{
    const std::int32_t previous = GetWindowLongA(window, index);
    if (index == GWL_EXSTYLE)
        window->setProperty(exStyleProperty, value);
    return previous;
}

bool SetWindowPos(QWidget *window, QWidget * /*insertAfter*/, int x, int y, int cx, int cy, unsigned flags)
{
    if (!(flags & SWP_NOMOVE))
        window->move(x, y);
    if (!(flags & SWP_NOSIZE))
        window->resize(cx, cy);
    if (flags & SWP_FRAMECHANGED) {
        const bool staticEdge = GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_STATICEDGE;
        window->setStyleSheet(staticEdge ? staticEdgeStyleSheet : QString());
    }
    return true;
}
