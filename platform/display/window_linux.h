#pragma once

// The display systems of a Linux build, each in a file of its own.

#include "windowsystem.h"

WindowSystem &x11WindowSystem();
WindowSystem &waylandWindowSystem();
