#pragma once

// A Linux build serves two display systems, X11 and Wayland, besides those that Qt serves alone (offscreen, say). Qt
// chooses one as the program starts; this is the one place that asks which.

enum class DisplaySystem { X11, Wayland, Other };

DisplaySystem displaySystem();

// The one of a room's systems that serves the display system the program runs on: X11's, Wayland's, or, on the
// platforms that Qt serves alone (offscreen, say), the room's own defaults.
template<typename System>
System &forThisDisplay(System &x11, System &wayland, System &qtAlone)
{
    switch (displaySystem()) {
    case DisplaySystem::X11:
        return x11;
    case DisplaySystem::Wayland:
        return wayland;
    case DisplaySystem::Other:
        break;
    }
    return qtAlone;
}
