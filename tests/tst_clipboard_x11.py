#!/usr/bin/python3
"""The clipboard as other programs on a real X server see it, and what of it outlives Mirtavo.

Starts its own Xvfb on a free display, runs the built program there with the xcb platform, drives it with xdotool
and reads the selections from other processes with xclip. A stand-in clipboard manager (this script, run with
--clipboard-manager) and CopyQ show what a clipboard manager gets.

    tst_clipboard_x11.py PATH/TO/mirtavo [unittest options]
"""

import ctypes
import ctypes.util
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

# Only a hang ever waits this long for one condition.
DEADLINE = 30

MIRTAVO = None


def wait_for(condition, what, timeout=DEADLINE):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


def centre(left, top, width, height):
    """The middle of a control placed in twips, in pixels of its window (15 twips to the pixel at 96 dpi)."""
    return str((left + width // 2) // 15), str((top + height // 2) // 15)


IMG_COPY = centre(4700, 300, 240, 240)
# On the first characters of the password box, where a password of any length has its text.
TXT_PASSWD_START = str((1320 + 150) // 15), centre(1320, 195, 3255, 405)[1]
CMD_ABOUT = centre(5400, 1920, 1095, 465)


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

    def run_clipboard_manager(self):
        """Saves the clipboard of a program that hands it over as it exits, and offers it from then on.

        Prints "ready" once it is the manager, then "saved <text as JSON>" for each handover."""
        x, d = self.x, self.display
        manager, save_targets = self.atom("CLIPBOARD_MANAGER"), self.atom("SAVE_TARGETS")
        clipboard, targets, utf8 = self.atom("CLIPBOARD"), self.atom("TARGETS"), self.atom("UTF8_STRING")
        texts = {utf8, self.atom("STRING"), self.atom("TEXT"), self.atom("text/plain"),
                 self.atom("text/plain;charset=utf-8")}
        atom_type, saved_property = self.atom("ATOM"), self.atom("MIRTAVO_TEST_SAVED")
        window = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
        x.XSetSelectionOwner(d, manager, window, 0)
        if x.XGetSelectionOwner(d, manager) != window:
            raise RuntimeError("another clipboard manager is running")
        print("ready", flush=True)

        pending, saved = None, None
        event = self.Event()
        while True:
            x.XNextEvent(d, ctypes.byref(event))
            if event.type == self.SelectionRequest:
                request = self.SelectionRequestEvent.from_buffer_copy(event.request)
                if request.selection == manager and request.target == save_targets:
                    # The exiting owner waits while the manager fetches the text from it.
                    pending = request
                    x.XConvertSelection(d, clipboard, utf8, saved_property, window, request.time)
                    x.XFlush(d)
                elif request.selection == clipboard and saved is not None and request.target == targets:
                    offered = (ctypes.c_ulong * (len(texts) + 1))(targets, *texts)
                    x.XChangeProperty(d, request.requestor, request.property, atom_type, 32, 0, offered,
                                      len(offered))
                    self.notify(request, request.property)
                elif request.selection == clipboard and saved is not None and request.target in texts:
                    data = saved.encode()
                    x.XChangeProperty(d, request.requestor, request.property, request.target, 8, 0, data,
                                      len(data))
                    self.notify(request, request.property)
                else:
                    self.notify(request, 0)
            elif event.type == self.SelectionNotify and pending is not None:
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
                self.notify(pending, pending.property)
                pending = None


class Session:
    """A private X server with a clean environment for every program started on it."""

    def __init__(self):
        self.directory = tempfile.TemporaryDirectory(prefix="mirtavo-x11-")
        root = self.directory.name
        for name in ("home", "runtime", "config", "data", "cache"):
            os.mkdir(os.path.join(root, name), 0o700)
        self.log = open(os.path.join(root, "xvfb.log"), "wb")
        ready, announce = os.pipe()
        # Xvfb picks a free display itself and names it once it accepts clients.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(announce), "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten", "tcp",
             "-noreset"], pass_fds=[announce], stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        os.close(announce)
        try:
            number = b""
            end = time.monotonic() + DEADLINE
            while not number.endswith(b"\n"):
                if not select.select([ready], [], [], max(0, end - time.monotonic()))[0]:
                    raise RuntimeError("Xvfb did not start")
                chunk = os.read(ready, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before naming its display")
                number += chunk
        except BaseException:
            self.xvfb.kill()
            self.xvfb.wait()
            raise
        finally:
            os.close(ready)

        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                                   "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XDG_SESSION_TYPE")}
        self.env.update(DISPLAY=":" + number.decode().strip(), QT_QPA_PLATFORM="xcb",
                        HOME=os.path.join(root, "home"), XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
                        XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_DATA_HOME=os.path.join(root, "data"),
                        XDG_CACHE_HOME=os.path.join(root, "cache"), TMPDIR=root)
        self.helpers = []

    def close(self):
        self.stop_helpers()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
            self.xvfb.wait()
        self.log.close()
        self.directory.cleanup()

    def stop_helpers(self):
        for helper in self.helpers:
            if helper.poll() is None:
                helper.terminate()
                try:
                    helper.wait(DEADLINE)
                except subprocess.TimeoutExpired:
                    helper.kill()
                    helper.wait()
        self.helpers.clear()

    def run(self, *command):
        return subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=DEADLINE)

    def read(self, selection="clipboard", target=None):
        """What another program reads from a selection; None when nobody offers it."""
        result = self.run("xclip", "-o", "-selection", selection, *(["-t", target] if target else []))
        return result.stdout.decode() if result.returncode == 0 else None

    def offer(self, text, selection="clipboard"):
        """Another program copies text; it offers it until something else takes the selection."""
        helper = subprocess.Popen(["xclip", "-i", "-quiet", "-selection", selection], env=self.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.helpers.append(helper)
        helper.stdin.write(text.encode())
        helper.stdin.close()
        wait_for(lambda: self.read(selection) == text, f"xclip to offer {text!r}")

    def windows(self, pid, name):
        result = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", name)
        return [int(window) for window in result.stdout.split()]


class Mirtavo:
    """The program under test, driven as a user would: pointer on the controls, keys to the focused window."""

    def __init__(self, session, binary=None):
        self.session = session
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([binary or MIRTAVO], env=session.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = self.wait_for_window("^Mirtavo$")
        self.focus(self.window)
        self.barriers = 0

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def wait_for_window(self, name):
        def found():
            if self.process.poll() is not None:
                raise AssertionError(f"mirtavo ended with status {self.process.returncode} before showing {name}")
            return self.session.windows(self.process.pid, name)
        return wait_for(found, f"a window {name}")[0]

    def focus(self, window):
        # There is no window manager: the window gets the keyboard only when told.
        self.session.run("xdotool", "windowfocus", str(window))
        wait_for(lambda: self.session.run("xdotool", "getwindowfocus").stdout.strip() == str(window).encode(),
                 "the keyboard focus")

    def key(self, *keys):
        self.session.run("xdotool", "key", *keys)

    def type(self, text):
        self.session.run("xdotool", "type", text)

    def click(self, position, window=None):
        self.session.run("xdotool", "mousemove", "--window", str(window or self.window), *position, "click", "1")

    def box(self):
        """The text of the password box, read by another program: select-all offers it as the primary selection.

        As the program handles input in order, this also proves that every earlier click and key was handled.
        The box must hold some text and have the focus."""
        self.barriers += 1
        marker = f"before select-all {self.barriers}"
        self.session.offer(marker, "primary")
        self.key("ctrl+a")
        return wait_for(lambda: (lambda text: text if text not in (None, marker) else None)(
            self.session.read("primary")), "the password box in the primary selection")

    def generate(self):
        """Enter presses Generate; returns the new password as the box shows it."""
        self.key("Return")
        return self.box()

    def double_click(self, position):
        self.session.run("xdotool", "mousemove", "--window", str(self.window), *position, "click", "--repeat", "2",
                         "1")

    def close_by_title_bar(self):
        x = Xlib(self.session.env["DISPLAY"])
        try:
            x.close_window(self.window)
        finally:
            x.close()

    def wait_for_exit(self):
        try:
            return self.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError("mirtavo did not end")

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")


SESSION = None


def setUpModule():
    global SESSION
    for tool in ("Xvfb", "xdotool", "xclip", "copyq"):
        if not shutil.which(tool):
            raise RuntimeError(f"{tool} is missing: scripts/install-deps.sh --test installs it")
    SESSION = Session()


def tearDownModule():
    SESSION.close()


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.session = SESSION
        self.app = None
        self.addCleanup(self.session.stop_helpers)

    def start(self):
        self.app = Mirtavo(self.session)
        self.addCleanup(self.app.stop)
        return self.app

    def end_by_escape(self):
        self.app.focus(self.app.window)
        self.app.key("Escape")
        self.assertEqual(self.app.wait_for_exit(), 0, self.app.errors())

    def switch_on(self, expected):
        self.app.click(IMG_COPY)
        wait_for(lambda: self.session.read() == expected, f"{expected!r} on the clipboard")

    def assert_marked(self, selection):
        targets = self.session.read(selection, "TARGETS").split()
        self.assertIn("x-kde-passwordManagerHint", targets)
        self.assertIn("application/x-copyq-hidden", targets)
        self.assertEqual(self.session.read(selection, "x-kde-passwordManagerHint"), "secret")
        self.assertEqual(self.session.read(selection, "application/x-copyq-hidden"), "1")

    def select_with_the_mouse(self):
        """A new password, selected with a double click; auto-copy stays off."""
        password = self.app.generate()
        self.session.offer("selected elsewhere", "primary")
        self.app.double_click(TXT_PASSWD_START)
        wait_for(lambda: self.session.read("primary") == password, "the password box in the primary selection")
        return password

    def copy_by_hand(self):
        """A new password, selected with a double click and copied with Ctrl+C."""
        password = self.select_with_the_mouse()
        self.app.key("ctrl+c")
        wait_for(lambda: self.session.read() == password, "the hand copy on the clipboard")
        return password


class ClipboardSeenByOtherPrograms(ProgramTest):
    def test_auto_copy_gives_other_programs_the_password_in_the_window(self):
        app = self.start()
        first = app.generate()
        self.switch_on(first)
        targets = self.session.read(target="TARGETS").split()
        self.assertIn("text/plain", targets)
        self.assertEqual(self.session.read(target="x-kde-passwordManagerHint"), "secret")
        self.assertEqual(self.session.read(target="application/x-copyq-hidden"), "1")

        second = app.generate()
        self.assertNotEqual(second, first)
        self.assertEqual(self.session.read(), second)

        app.click(IMG_COPY)
        wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
        third = app.generate()
        self.assertNotEqual(third, second)
        self.assertIsNone(self.session.read())
        self.end_by_escape()

    def test_switching_on_copies_an_empty_box_and_a_hand_edit(self):
        app = self.start()
        self.switch_on("")
        app.click(IMG_COPY)
        wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
        app.type("typed by hand")
        self.assertEqual(app.box(), "typed by hand")
        self.switch_on("typed by hand")
        self.end_by_escape()
        self.assertIsNone(self.session.read())

    def test_foreign_text_survives_switching_off_and_exit(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        self.session.offer("copied from another program")
        app.click(IMG_COPY)
        app.box()
        self.assertEqual(self.session.read(), "copied from another program")
        # Switched off, Generate leaves the clipboard alone.
        app.generate()
        self.assertEqual(self.session.read(), "copied from another program")
        self.end_by_escape()
        self.assertEqual(self.session.read(), "copied from another program")

    def test_escape_empties_the_clipboard_and_ends_after_about_was_hidden(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        app.click(CMD_ABOUT)
        about = app.wait_for_window("^O aplikaci")
        app.focus(about)
        app.key("Return")
        wait_for(lambda: not self.session.windows(app.process.pid, "^O aplikaci"), "About to hide")
        self.assertEqual(self.session.read(), password)
        self.end_by_escape()
        self.assertIsNone(self.session.read())

    def test_hand_copy_and_selection_are_marked_and_gone_after_escape(self):
        app = self.start()
        password = self.select_with_the_mouse()
        self.assert_marked("primary")
        app.key("ctrl+c")
        wait_for(lambda: self.session.read() == password, "the hand copy on the clipboard")
        self.assert_marked("clipboard")
        self.end_by_escape()
        self.assertIsNone(self.session.read("primary"))
        self.assertIsNone(self.session.read())

    def test_foreign_text_survives_a_hand_copy_and_escape(self):
        self.start()
        self.copy_by_hand()
        self.session.offer("copied from another program")
        self.session.offer("selected in another program", "primary")
        self.end_by_escape()
        self.assertEqual(self.session.read(), "copied from another program")
        self.assertEqual(self.session.read("primary"), "selected in another program")

    def test_title_bar_close_leaves_foreign_text(self):
        app = self.start()
        self.switch_on("")
        self.session.offer("copied from another program")
        app.close_by_title_bar()
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assertEqual(self.session.read(), "copied from another program")


class WithClipboardManager(ProgramTest):
    """A manager that owns CLIPBOARD_MANAGER is handed the clipboard of a program that exits owning it."""

    def setUp(self):
        super().setUp()
        self.manager = subprocess.Popen([sys.executable, __file__, "--clipboard-manager"], env=self.session.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)
        self.addCleanup(self.stop_manager)
        self.lines = []
        self.reader = threading.Thread(target=self.read_manager, daemon=True)
        self.reader.start()
        wait_for(lambda: "ready\n" in self.lines or self.manager.poll() is not None, "the clipboard manager")
        self.assertIn("ready\n", self.lines, self.manager.stderr.read() if self.manager.poll() is not None else "")

    def read_manager(self):
        for line in self.manager.stdout:
            self.lines.append(line)

    def stop_manager(self):
        self.manager.terminate()
        self.manager.wait(DEADLINE)
        self.manager.stdout.close()
        self.manager.stderr.close()

    def saved(self):
        """The texts the manager was handed. A program that owns only the primary selection as it exits asks the
        manager too, and the manager finds the clipboard empty then."""
        return [text for text in (json.loads(line.split(" ", 1)[1]) for line in self.lines if line.startswith("saved "))
                if text is not None]

    def handovers_asked(self):
        """How often the manager was asked to take the clipboard over, whatever it found; it is stopped and its
        report read to the end first."""
        self.manager.terminate()
        self.manager.wait(DEADLINE)
        self.reader.join(DEADLINE)
        return len([line for line in self.lines if line.startswith("saved ")])

    def test_escape_hands_nothing_over(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        self.end_by_escape()
        # Had the program handed the password over, the manager would offer it by now.
        self.assertIsNone(self.session.read())
        self.assertEqual(self.saved(), [])

    def test_escape_hands_no_hand_copy_over(self):
        self.start()
        self.copy_by_hand()
        self.end_by_escape()
        self.assertIsNone(self.session.read())
        self.assertIsNone(self.session.read("primary"))
        # Owning the selection alone, the program would have asked the manager at exit.
        self.assertEqual(self.handovers_asked(), 0)

    def test_title_bar_close_leaves_the_clipboard_to_the_manager(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        app.close_by_title_bar()
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assertEqual(self.session.read(), password)
        self.assertEqual(wait_for(self.saved, "the manager to report"), [password])


class WithCopyQ(ProgramTest):
    """CopyQ from the distribution, with a configuration of its own; a probe counts the texts it keeps hidden."""

    session_name = "mirtavo-test"
    probe = ("var hiddenBefore = onHiddenClipboardChanged;"
             " onHiddenClipboardChanged = function() {"
             " settings('hiddenSeen', Number(settings('hiddenSeen') || 0) + 1); hiddenBefore(); }")

    def setUp(self):
        super().setUp()
        self.env = dict(self.session.env,
                        COPYQ_SETTINGS_PATH=tempfile.mkdtemp(prefix="copyq-", dir=self.session.directory.name))
        # CopyQ's clipboard monitor is a process of its own; the group ends with the server.
        self.server = subprocess.Popen(["copyq", "-s", self.session_name], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(self.stop_copyq)
        wait_for(lambda: self.copyq("count") is not None, "CopyQ to start")
        self.assertIsNotNone(self.copyq("eval", "--", "setCommands([{name: 'probe', isScript: true, cmd: %s}])"
                                        % json.dumps(self.probe)))

    def stop_copyq(self):
        self.copyq("exit")
        try:
            self.server.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.server.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.server.wait()

    def copyq(self, *arguments):
        result = subprocess.run(["copyq", "-s", self.session_name, *arguments], env=self.env,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=DEADLINE)
        return result.stdout.decode() if result.returncode == 0 else None

    def history(self):
        return json.loads(self.copyq("eval", "--", "var items = [];"
                                     " for (var row = 0; row < size(); ++row) items.push(str(read(row)));"
                                     " print(JSON.stringify(items))"))

    def hidden_seen(self):
        return int(self.copyq("eval", "--", "print(Number(settings('hiddenSeen') || 0))"))

    def wait_until_seen(self, password, hidden_before):
        """CopyQ has looked at the clipboard: it kept the password hidden, or took it into its history."""
        wait_for(lambda: self.hidden_seen() > hidden_before or any(password in item for item in self.history()),
                 "CopyQ to see the password")

    def wait_until_monitoring(self):
        """CopyQ answers before its clipboard monitor runs, and what is copied until then passes it by: another
        program copies a new text every second until CopyQ keeps one. Returns the texts copied."""
        copied = []
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            copied.append(f"copied elsewhere {len(copied) + 1}")
            self.session.offer(copied[-1])
            retry = time.monotonic() + 1
            while time.monotonic() < retry:
                if set(copied) & set(self.history()):
                    return copied
                time.sleep(0.05)
        raise AssertionError("CopyQ kept nothing that was copied")

    def copied_elsewhere(self, text):
        """Another program copies text, and CopyQ has taken everything up to it into its history."""
        self.session.offer(text)
        wait_for(lambda: self.history()[:1] == [text], f"CopyQ to keep {text!r}")

    def test_password_never_enters_the_history_nor_outlives_the_program(self):
        before = self.wait_until_monitoring()
        app = self.start()
        passwords = [app.generate()]
        hidden = self.hidden_seen()
        self.switch_on(passwords[0])
        self.wait_until_seen(passwords[0], hidden)
        for _ in range(2):
            hidden = self.hidden_seen()
            passwords.append(app.generate())
            wait_for(lambda: self.session.read() == passwords[-1], "the new password on the clipboard")
            self.wait_until_seen(passwords[-1], hidden)
        # Copied by hand with auto-copy off, through the line edit itself.
        app.click(IMG_COPY)
        wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
        hidden = self.hidden_seen()
        passwords.append(app.generate())
        app.key("ctrl+c")
        wait_for(lambda: self.session.read() == passwords[-1], "the hand copy on the clipboard")
        self.wait_until_seen(passwords[-1], hidden)
        self.end_by_escape()
        self.assertIsNone(self.session.read())
        self.copied_elsewhere("after")
        history = self.history()
        self.assertEqual(history[0], "after")
        self.assertLessEqual(set(history), {"after", *before})
        self.assertFalse([item for item in history for password in passwords if password in item])


class MissingSpecialCharacterFile(ProgramTest):
    def test_message_paths_and_status(self):
        directory = tempfile.mkdtemp(prefix="alone-", dir=self.session.directory.name)
        os.mkdir(os.path.join(directory, "bin"))
        binary = shutil.copy(MIRTAVO, os.path.join(directory, "bin", "mirtavo"))
        app = Mirtavo(self.session, binary)
        self.addCleanup(app.stop)
        app.key("Return")
        self.assertEqual(app.wait_for_exit(), 1)
        errors = app.errors()
        self.assertIn(os.path.join(directory, "bin", "SpecChar.txt"), errors)
        self.assertIn(os.path.join(directory, "share", "mirtavo", "SpecChar.txt"), errors)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--clipboard-manager"]:
        Xlib().run_clipboard_manager()
        sys.exit(0)
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        sys.exit(__doc__)
    MIRTAVO = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
