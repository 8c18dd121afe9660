#pragma once

// A Linux build serves two display systems, X11 and Wayland, besides those that Qt serves alone (offscreen, say). Qt
// chooses one as the program starts; this is the one place that asks which.

enum class DisplaySystem { X11, Wayland, Other };

DisplaySystem displaySystem();
