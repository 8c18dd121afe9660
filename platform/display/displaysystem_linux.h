// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Which display system Qt chose as the program started: X11, Wayland, or another that Qt serves alone (offscreen,
// say). This is the one place that asks (docs/architecture.md#one-way-to-choose-a-platform).

enum class DisplaySystem { X11, Wayland, Other };

DisplaySystem displaySystem();

// Of a library's systems (WindowSystem, ClipboardSystem), the one that serves the display system the program runs on:
// X11's, Wayland's, or, on the others, the default system, the base class itself, which leaves everything to Qt.
template<typename System>
System &forThisDisplay(System &x11, System &wayland, System &defaultSystem)
{
    switch (displaySystem()) {
    case DisplaySystem::X11:
        return x11;
    case DisplaySystem::Wayland:
        return wayland;
    case DisplaySystem::Other:
        break;
    }
    return defaultSystem;
}
