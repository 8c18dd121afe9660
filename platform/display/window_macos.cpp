// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

// macOS gives no program another's windows, and gives a fixed-size window no zoom button; Qt's own handling serves.
WindowSystem &WindowSystem::current()
{
    static WindowSystem macos;
    return macos;
}
