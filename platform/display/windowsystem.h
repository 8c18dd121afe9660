#pragma once

// What differs between the display systems a window lives on. Each has a file of its own (window_<system>.cpp), and
// the build picks the operating system's; a Linux build serves X11 and Wayland, and picks one at run time.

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
