#pragma once

// The display systems of a Linux build, each in a file of its own.

#include "clipboardsystem.h"

ClipboardSystem &x11ClipboardSystem();
ClipboardSystem &waylandClipboardSystem();
