#include "window_linux.h"

#include "displaysystem_linux.h"

WindowSystem &WindowSystem::current()
{
    static WindowSystem &chosen = []() -> WindowSystem & {
        switch (displaySystem()) {
        case DisplaySystem::X11:
            return x11WindowSystem();
        case DisplaySystem::Wayland:
            return waylandWindowSystem();
        case DisplaySystem::Other:
            break;
        }
        // Offscreen and the other platforms that Qt serves alone need nothing more.
        static WindowSystem qtAlone;
        return qtAlone;
    }();
    return chosen;
}
