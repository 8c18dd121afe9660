#!/usr/bin/python3
"""A stand-in clipboard manager on the display that DISPLAY names, for tests to start as a process of its own."""

import ctypes
import json

from xlib_binding import Xlib


def run(xlib):
    """Saves the clipboard of a program that hands it over as it exits, and offers it from then on.

    Prints "ready" once it is the manager, then "saved <text as JSON>" for each handover."""
    x, d = xlib.x, xlib.display
    manager, save_targets = xlib.atom("CLIPBOARD_MANAGER"), xlib.atom("SAVE_TARGETS")
    clipboard, targets, utf8 = xlib.atom("CLIPBOARD"), xlib.atom("TARGETS"), xlib.atom("UTF8_STRING")
    texts = {utf8, xlib.atom("STRING"), xlib.atom("TEXT"), xlib.atom("text/plain"),
             xlib.atom("text/plain;charset=utf-8")}
    atom_type, saved_property = xlib.atom("ATOM"), xlib.atom("MIRTAVO_TEST_SAVED")
    window = xlib.own("CLIPBOARD_MANAGER")
    if window is None:
        raise RuntimeError("another clipboard manager is running")
    print("ready", flush=True)

    pending, saved = None, None
    event = xlib.Event()
    while True:
        x.XNextEvent(d, ctypes.byref(event))
        if event.type == xlib.SelectionRequest:
            request = xlib.SelectionRequestEvent.from_buffer_copy(event.request)
            if request.selection == manager and request.target == save_targets:
                # The exiting owner waits while the manager fetches the text from it.
                pending = request
                x.XConvertSelection(d, clipboard, utf8, saved_property, window, request.time)
                x.XFlush(d)
            elif request.selection == clipboard and saved is not None and request.target == targets:
                offered = (ctypes.c_ulong * (len(texts) + 1))(targets, *texts)
                x.XChangeProperty(d, request.requestor, request.property, atom_type, 32, 0, offered,
                                  len(offered))
                xlib.notify(request, request.property)
            elif request.selection == clipboard and saved is not None and request.target in texts:
                data = saved.encode()
                x.XChangeProperty(d, request.requestor, request.property, request.target, 8, 0, data,
                                  len(data))
                xlib.notify(request, request.property)
            else:
                xlib.notify(request, 0)
        elif event.type == xlib.SelectionNotify and pending is not None:
            text = None
            if event.selection.property:
                kind, bits, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
                data = ctypes.c_void_p()
                x.XGetWindowProperty(d, window, saved_property, 0, 1 << 20, 1, 0, ctypes.byref(kind),
                                     ctypes.byref(bits), ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data))
                text = ctypes.string_at(data, count.value).decode() if data else ""
                if data:
                    x.XFree(data)
            print("saved", json.dumps(text), flush=True)
            if text is not None:
                saved = text
                x.XSetSelectionOwner(d, clipboard, window, 0)
            xlib.notify(pending, pending.property)
            pending = None


if __name__ == "__main__":
    run(Xlib())
