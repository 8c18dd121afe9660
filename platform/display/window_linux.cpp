/*
 * The first call fixes the choice, so the application object must exist already.
 */
#include "window_linux.h"

#include "displaysystem_linux.h"

WindowSystem &WindowSystem::current()
{
    static WindowSystem qtAlone;
    static WindowSystem &chosen = forThisDisplay<WindowSystem>(x11WindowSystem(), waylandWindowSystem(), qtAlone);
    return chosen;
}
