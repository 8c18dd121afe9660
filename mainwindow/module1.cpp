#include "module1.h"

#include "windowstyle.h"

void Okraj(QWidget *hWnd)
{
    using namespace user32;
    const auto style = GetWindowLongA(hWnd, GWL_EXSTYLE);
    SetWindowLongA(hWnd, GWL_EXSTYLE, style | WS_EX_STATICEDGE);
    // The frame-changed flag draws the new edge now; the control keeps its place, size and z-order.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}
