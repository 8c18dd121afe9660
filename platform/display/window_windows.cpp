// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

// Windows lets only the thread that made a window destroy it, and gives a fixed-size window no maximise button; Qt's
// teardown there does not hang. Qt's own handling serves.
WindowSystem &WindowSystem::current()
{
    static WindowSystem windows;
    return windows;
}
