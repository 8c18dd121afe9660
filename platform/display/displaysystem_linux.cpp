// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "displaysystem_linux.h"

#include <QGuiApplication>

DisplaySystem displaySystem()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        return DisplaySystem::X11;
    }
    // Qt's Wayland plugins are "wayland" and variants of it ("wayland-egl").
    if (platform.startsWith(QLatin1String("wayland"))) {
        return DisplaySystem::Wayland;
    }
    return DisplaySystem::Other;
}
