// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The clipboard systems of X11 and Wayland, each in a file of its own, for ClipboardSystem::current() to choose from.

#include "clipboardsystem.h"

ClipboardSystem &x11ClipboardSystem();
ClipboardSystem &waylandClipboardSystem();
