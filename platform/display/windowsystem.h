// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What differs between the display systems a window lives on, one file for each (window_<system>.cpp); how the one
// that runs is chosen: docs/architecture.md#one-way-to-choose-a-platform.

class QWidget;

class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // The one the program runs on, chosen at its first use.
    static WindowSystem &current();

    // A window that another program destroys is closed, as by its title bar, so that the program does not run on
    // without it. Only X11 lets another program destroy a window.
    virtual void closeWindowsDestroyedFromOutside() { }

    // A fixed-size window that its title bar maximises all the same returns to its size.
    virtual void keepFixedSize(QWidget * /*window*/) { }

    // Whether the toolkit's teardown may hang once all the program had to do at its end is done.
    virtual bool teardownMayHang() const { return false; }
};
