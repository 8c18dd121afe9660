# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The few Xlib calls that no command-line tool makes, bound through ctypes."""

import ctypes
import ctypes.util


class Xlib:
    """The few Xlib calls that no command-line tool makes: a polite close and a clipboard manager."""

    ClientMessage, SelectionRequest, SelectionNotify = 33, 30, 31

    class SelectionRequestEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                    ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                    ("time", ctypes.c_ulong)]

    class SelectionEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                    ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]

    class ClientMessageEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        pass

    Event._fields_ = [("type", ctypes.c_int), ("request", SelectionRequestEvent), ("selection", SelectionEvent),
                      ("client", ClientMessageEvent), ("pad", ctypes.c_long * 24)]

    def __init__(self, display=None):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        p, ul, i, l = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long
        for name, result, arguments in [
                ("XOpenDisplay", p, [ctypes.c_char_p]), ("XCloseDisplay", i, [p]),
                ("XInternAtom", ul, [p, ctypes.c_char_p, i]), ("XDefaultRootWindow", ul, [p]),
                ("XCreateSimpleWindow", ul, [p, ul, i, i, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ul, ul]),
                ("XSetSelectionOwner", i, [p, ul, ul, ul]), ("XGetSelectionOwner", ul, [p, ul]),
                ("XConvertSelection", i, [p, ul, ul, ul, ul, ul]), ("XNextEvent", i, [p, p]),
                ("XSendEvent", i, [p, ul, i, l, p]), ("XFlush", i, [p]), ("XFree", i, [p]),
                ("XChangeProperty", i, [p, ul, ul, ul, i, i, p, i]),
                ("XGetWindowProperty", i, [p, ul, ul, l, l, i, ul, ctypes.POINTER(ul), ctypes.POINTER(i),
                                           ctypes.POINTER(ul), ctypes.POINTER(ul), ctypes.POINTER(p)])]:
            function = getattr(x, name)
            function.restype, function.argtypes = result, arguments
        self.x = x
        self.display = x.XOpenDisplay(display.encode() if display else None)
        if not self.display:
            raise RuntimeError("cannot open the display")

    def close(self):
        self.x.XCloseDisplay(self.display)

    def atom(self, name):
        return self.x.XInternAtom(self.display, name.encode(), 0)

    def own(self, selection):
        """Takes the selection of that name with a window of its own, and returns the window; None when another
        client keeps it."""
        window = self.x.XCreateSimpleWindow(self.display, self.x.XDefaultRootWindow(self.display), 0, 0, 1, 1, 0, 0, 0)
        self.x.XSetSelectionOwner(self.display, self.atom(selection), window, 0)
        return window if self.x.XGetSelectionOwner(self.display, self.atom(selection)) == window else None

    def close_window(self, window):
        """What a window manager sends when the title bar's close button is pressed."""
        event = self.Event()
        event.client.type = self.ClientMessage
        event.client.window = window
        event.client.message_type = self.atom("WM_PROTOCOLS")
        event.client.format = 32
        event.client.data[0] = self.atom("WM_DELETE_WINDOW")
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)

    def notify(self, request, property_):
        reply = self.Event()
        reply.selection.type = self.SelectionNotify
        reply.selection.requestor = request.requestor
        reply.selection.selection = request.selection
        reply.selection.target = request.target
        reply.selection.property = property_
        reply.selection.time = request.time
        self.x.XSendEvent(self.display, request.requestor, 0, 0, ctypes.byref(reply))
        self.x.XFlush(self.display)
