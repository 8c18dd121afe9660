#pragma once

// The display system the program runs on, as Qt chose it at start-up: a Linux build serves X11 and Wayland alike, and
// the per-platform code asks here which one it is on.

#include <QGuiApplication>

inline bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt's Wayland plugins are "wayland" and variants of it ("wayland-egl").
inline bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
