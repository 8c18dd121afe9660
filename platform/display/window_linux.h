// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The window systems of X11 and Wayland, each in a file of its own, for WindowSystem::current() to choose from.

#include "windowsystem.h"

WindowSystem &x11WindowSystem();
WindowSystem &waylandWindowSystem();
