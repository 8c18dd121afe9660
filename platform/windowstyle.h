#pragma once

// The extended-style calls that give a control a thin static edge, as a small layer over our own controls: the
// style lives on the widget, and a frame change draws it. The names are the system's own, so a file that includes
// this header must not include <windows.h>, whose macros carry the same names.

#include <cstdint>

class QGroupBox;
class QWidget;

// Gives a group box the same look, drawn without the image-format plugins that Fusion's frame would load.
void drawGroupFrameWithoutPlugins(QGroupBox *frame);

namespace user32 {

constexpr int GWL_EXSTYLE = -20;
constexpr std::int32_t WS_EX_STATICEDGE = 0x20000;

constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_FRAMECHANGED = 0x0020;
constexpr unsigned SWP_NOOWNERZORDER = 0x0200;

// Only the extended style (GWL_EXSTYLE) is kept; other indexes read 0 and are not stored.
std::int32_t GetWindowLongA(QWidget *window, int index);
std::int32_t SetWindowLongA(QWidget *window, int index, std::int32_t value);

// SWP_FRAMECHANGED redraws the frame from the extended style. Nothing else acts: the one caller (Okraj) moves,
// sizes and reorders nothing, so the place, the size and insertAfter are not used.
bool SetWindowPos(QWidget *window, QWidget *insertAfter, int x, int y, int cx, int cy, unsigned flags);

} // namespace user32
