// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "window_linux.h"

#include "displaysystem_linux.h"

WindowSystem &WindowSystem::current()
{
    static WindowSystem defaultSystem;
    // Both accessors run whichever system is chosen, so neither constructor may depend on its own
    // display running.
    static WindowSystem &chosen = forThisDisplay<WindowSystem>(x11WindowSystem(), waylandWindowSystem(), defaultSystem);
    return chosen;
}
