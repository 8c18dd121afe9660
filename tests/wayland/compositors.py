# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The Wayland compositors of the Wayland tests, each started for one test run in a private directory of its own.

Every compositor here needs a seat that a test can type and click on. Their headless backends have none that
another program can drive (weston, mutter and KWin's virtual backend start without a keyboard or a pointer), so
those three run nested in a private Xvfb, whose input xdotool drives. weston's scene graph, which its debugging
interface prints, says where it put a window; mutter and KWin have no such interface, and the picture of their output
shows it. Sway runs headless: wtype types through its virtual keyboard and swaymsg says where the window is;
nothing gives it a pointer. Where the program runs on Xwayland, xdotool types on Xwayland's display.
"""

import glob
import json
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness import waiting  # noqa: E402
from harness.session import PrivateSession, Unavailable, require  # noqa: E402
from harness.waiting import DEADLINE  # noqa: E402

APP_ID = "org.example.mirtavo.Mirtavo"
# How far a pointer picture reaches from where the pointer is.
POINTER = 48


def wait_for(condition, what, timeout=DEADLINE):
    # A nested compositor is looked at through screenshots, which a faster poll would take before it has settled.
    return waiting.wait_for(condition, what, timeout, interval=0.05)


class Compositor(PrivateSession):
    """One compositor in a private session of its own, with a D-Bus session bus and the accessibility bus; a
    compositor or a test that it cannot serve raises Unavailable, and what needs it is skipped with the reason."""

    name = None
    tools = ()
    # The window draws its own title bar (Qt's decoration) where the compositor draws none.
    client_side_decoration = True
    primary_selection = True
    # How long a reader of the selection may wait before it is taken that nothing is offered.
    silent_after = DEADLINE
    # The copy toggle is clicked; where it is not, it is pressed through the accessibility interface.
    click_toggles = True

    def __init__(self):
        require(*self.tools, "wl-paste", "wl-copy", "dbus-daemon", "dbus-send")
        super().__init__(self.name, QT_QPA_PLATFORM="wayland", XDG_SESSION_TYPE="wayland",
                         QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def start(self):
        self.start_bus()
        self.start_compositor()

    def start_compositor(self):
        raise NotImplementedError

    def program(self, binary):
        """The command that starts the program under test."""
        return [binary]

    def wait_for_socket(self, socket):
        wait_for(lambda: os.path.exists(socket) or self.ended(), f"{self.name} to open its socket")
        if not os.path.exists(socket):
            raise Unavailable(f"{self.name} did not start here:\n{self.errors()}")
        self.env["WAYLAND_DISPLAY"] = socket

    def ended(self):
        return any(process.poll() is not None for process in self.processes[-1:])

    # What a test does as a user; each compositor says how, or raises Unavailable.
    def key(self, *keys):
        raise NotImplementedError

    def click(self, x, y, count=1):
        raise Unavailable(f"{self.name} here has no pointer a test can drive")

    def drag(self, start, end):
        """The left button pressed at start, moved and released at end."""
        raise Unavailable(f"{self.name} here has no pointer a test can drive")

    def frame(self):
        """Where the program's window is on the output, with any decoration: (left, top, width, height)."""
        raise NotImplementedError

    def maximise_by_key(self):
        raise Unavailable(f"{self.name} has no key that maximises a window")

    def close_window(self, frame):
        """What a close from the title bar (or the compositor's own close) sends."""
        raise NotImplementedError

    def screenshot(self, path, frame):
        raise Unavailable(f"no screenshots on {self.name}")

    def written(self, taken, path):
        """Checks that the tool that took a screenshot wrote it."""
        if taken.returncode != 0 or not os.path.exists(path):
            raise RuntimeError(f"no screenshot written to {path}: {taken.stderr.decode(errors='replace').strip()}")


class Sway(Compositor):
    """sway, headless, with a virtual keyboard; it draws the title bar itself, through xdg-decoration."""

    name = "sway"
    tools = ("sway", "swaymsg", "wtype", "grim")
    client_side_decoration = False
    click_toggles = False
    # What picks the program's window out in sway's commands.
    criteria = f'[app_id="{APP_ID}"]'

    def config(self):
        return ("output HEADLESS-1 resolution 1024x768\n"
                "default_border normal\n"
                "bindsym Mod4+f fullscreen toggle\n"
                # The program's window floats, as a fixed-size window does.
                f"for_window {self.criteria} floating enable\n")

    def start_compositor(self):
        directory = self.path("sway")
        os.mkdir(directory, 0o700)
        with open(self.path("sway.config"), "w") as config:
            config.write(self.config())
        os.chmod(self.path("sway.config"), 0o644)
        env = dict(self.env, XDG_RUNTIME_DIR=directory, HOME=directory, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        command = ["sway", "-c", self.path("sway.config")]
        if os.geteuid() == 0:
            # sway will not run as root; it runs as nobody in a directory of its own, and the clients reach its
            # sockets by their full paths.
            os.chown(directory, 65534, 65534)
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
        self.spawn(command, env=env)
        self.wait_for_socket(os.path.join(directory, "wayland-1"))
        sockets = wait_for(lambda: glob.glob(os.path.join(directory, "sway-ipc.*.sock")), "sway's IPC socket")
        self.env["SWAYSOCK"] = sockets[0]
        # A keyboard that stays: a client binds the seat's keyboard only once one exists, and keys typed by a
        # wtype that brings its own keyboard would reach nobody.
        self.spawn(["wtype", "-s", "86400000"])
        wait_for(lambda: '"capabilities": 2' in self.run("swaymsg", "-t", "get_seats").stdout.decode(),
                 "sway's seat to have a keyboard")

    def key(self, *keys):
        for key in keys:
            *modifiers, name = key.split("+")
            names = {"ctrl": "ctrl", "shift": "shift", "alt": "alt", "super": "logo"}
            command = ["wtype"]
            for modifier in modifiers:
                command += ["-M", names[modifier]]
            command += ["-k", name] if len(name) > 1 else [name]
            for modifier in reversed(modifiers):
                command += ["-m", names[modifier]]
            self.run(*command)

    def tree(self):
        return json.loads(self.run("swaymsg", "-t", "get_tree").stdout)

    def window(self):
        stack = [self.tree()]
        while stack:
            node = stack.pop()
            if self.matches(node):
                return node
            stack += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def matches(self, node):
        return node.get("app_id") == APP_ID

    def frame(self):
        node = wait_for(self.window, "the window in sway's tree")
        rect = node["rect"]
        return rect["x"], rect["y"], rect["width"], rect["height"]

    def content_size(self):
        node = wait_for(self.window, "the window in sway's tree")
        return node["geometry"]["width"], node["geometry"]["height"]

    def maximise_by_key(self):
        # Sway has no maximised state; its key makes the window fullscreen.
        self.key("super+f")

    def close_window(self, frame):
        self.run("swaymsg", self.criteria, "kill")

    def screenshot(self, path, frame):
        left, top, width, height = frame
        self.written(self.run("grim", "-g", f"{left},{top} {width}x{height}", path), path)


class SwayWithClipman(Sway):
    """sway with clipman keeping a history, started as its README says; it takes each new text over at once."""

    name = "sway-clipman"
    tools = Sway.tools + ("clipman",)

    def start_compositor(self):
        super().start_compositor()
        history = self.path("home", "clipman.json")
        self.spawn(["wl-paste", "-t", "text", "--watch", "clipman", f"--histpath={history}", "store"])
        # The watcher is ready once a text copied by another program is in clipman's history.
        copied = self.spawn(["wl-copy", "clipman is watching"])
        wait_for(lambda: os.path.exists(history) and "clipman is watching" in open(history).read(),
                 "clipman to keep a text")
        self.end(copied)


class SwayWithXWayland(Sway):
    """sway with Xwayland, and the program as it runs in a Wayland session without Qt's Wayland plugin (the package
    only recommends qt6-wayland): Qt finds no "wayland" platform, falls back to xcb and reaches Xwayland through
    DISPLAY, and sway hands the X11 selections on to the Wayland clipboard that wl-paste reads, while an X11 window
    has the focus."""

    name = "sway-xwayland"
    tools = Sway.tools + ("Xwayland", "xhost", "xdotool", "qtpaths6")
    # Qt names the X11 window's class after the application.
    criteria = '[class="mirtavo"]'

    def config(self):
        # A program that sway starts has Xwayland's display in its environment: this one tells it the test.
        return super().config() + ("xwayland enable\n"
                                   f"exec sh -c 'echo \"$DISPLAY\" > {self.path('sway', 'display')}'\n")

    def start_compositor(self):
        super().start_compositor()
        announced = self.path("sway", "display")

        def told():
            if os.path.exists(announced):
                with open(announced) as file:
                    line = file.read()
                return line if line.endswith("\n") else None
        display = wait_for(told, "sway to tell Xwayland's display").strip()
        if not display:
            raise Unavailable(f"this sway starts no Xwayland:\n{self.errors()}")
        self.env["DISPLAY"] = display
        # As in a session without the plugin: nothing names a platform, and Qt picks one from the session.
        del self.env["QT_QPA_PLATFORM"]
        if os.geteuid() == 0:
            # Xwayland runs as sway's user, nobody, and lets only that user in; the test's programs run as root.
            granted = self.run("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "xhost",
                               "+si:localuser:root")
            if granted.returncode != 0:
                raise Unavailable(f"Xwayland refused root: {granted.stderr.decode(errors='replace')}")
        self.plugins = self.plugins_without_wayland()

    def plugins_without_wayland(self):
        """Qt's plugin directory as it is without qt6-wayland: links to every plugin but the Wayland ones."""
        installed = self.run("qtpaths6", "--query", "QT_INSTALL_PLUGINS").stdout.decode().strip()
        plugins = self.path("qt-plugins")
        os.mkdir(plugins)
        for kind in os.listdir(installed):
            if kind == "platforms":
                os.mkdir(os.path.join(plugins, kind))
                for plugin in os.listdir(os.path.join(installed, kind)):
                    if "wayland" not in plugin:
                        os.symlink(os.path.join(installed, kind, plugin), os.path.join(plugins, kind, plugin))
            elif not kind.startswith("wayland-"):
                os.symlink(os.path.join(installed, kind), os.path.join(plugins, kind))
        return plugins

    def program(self, binary):
        """A copy of the program beside a qt.conf that points Qt at the plugins without Wayland's. A directory in
        QT_QPA_PLATFORM_PLUGIN_PATH would not do: Qt 6.4 looks there first, but still loads the Wayland plugin from
        its own directory. Qt reads qt.conf only beside the program's real file, so a link would not do either."""
        directory = self.path("program")
        copy = os.path.join(directory, os.path.basename(binary))
        if not os.path.exists(copy):
            os.mkdir(directory)
            shutil.copy2(binary, copy)
            with open(os.path.join(directory, "qt.conf"), "w") as conf:
                conf.write(f"[Paths]\nPlugins = {self.plugins}\n")
            # The program reads its special characters beside itself.
            for data in glob.glob(os.path.join(os.path.dirname(binary), "SpecChar.txt")):
                os.symlink(data, os.path.join(directory, os.path.basename(data)))
        return [copy]

    def key(self, *keys):
        # wtype's keys reach the X11 window that sway focuses, but each wtype brings a keyboard with a keymap of its
        # own, which Xwayland compiles anew while the keys come in: of two wtypes one right after the other, keys
        # are lost now and then. XTEST on Xwayland's display goes to the same window, on a keymap that stays.
        for key in keys:
            self.run("xdotool", "key", key)

    def maximise_by_key(self):
        # sway's own key binding is seen only by sway.
        Sway.key(self, "super+f")

    def matches(self, node):
        return node.get("shell") == "xwayland" and (node.get("window_properties") or {}).get("class") == "mirtavo"


class NestedInXvfb(Compositor):
    """A compositor whose output is a window on a private Xvfb; xdotool types and clicks there."""

    tools = ("Xvfb", "xdotool", "xwininfo", "import", "convert")
    screen = (1024, 768)
    output = (1000, 740)
    # What the compositor's own environment adds.
    compositor_env = {}

    def start_compositor(self):
        self.x_env = dict(self.env, DISPLAY=self.start_xvfb(self.screen))
        self.spawn(self.command(), env=dict(self.x_env, **self.compositor_env))
        self.wait_for_socket(self.path("runtime", "wayland-mirtavo-test"))
        window = wait_for(self.output_window, f"{self.name}'s output window")
        # With no window manager on the X server, the compositor's window gets the keys only when told.
        self.xdotool("windowfocus", window)
        self.park_pointer()
        self.look_at_empty_output()

    def look_at_empty_output(self):
        """Keeps a picture of the output without any window, against which frame() finds one."""
        self.background = self.settled_picture(still=2.0)

    def xdotool(self, *arguments):
        return self.run("xdotool", *map(str, arguments), env=self.x_env)

    def output_window(self):
        """The largest window on the X screen; nothing else there draws one."""
        result = self.run("xwininfo", "-root", "-children", env=self.x_env)
        windows = []
        for line in result.stdout.decode().splitlines():
            match = re.match(r"\s+(0x[0-9a-f]+) .* (\d+)x(\d+)\+", line)
            if match:
                windows.append((int(match[2]) * int(match[3]), match[1]))
        return max(windows)[1] if windows and max(windows)[0] > 10000 else None

    def park_pointer(self):
        # The compositor paints its pointer where it last was on its output: always parked in the far corner, it
        # is part of the empty output's picture too.
        self.xdotool("mousemove", self.output[0] - 1, self.output[1] - 1)

    def picture(self):
        """The X screen as rows of RGB bytes."""
        return self.run("import", "-window", "root", "-depth", "8", "rgb:-", env=self.x_env).stdout

    def settled_picture(self, still=1.0):
        """The screen once it has not changed for a while: a compositor paints its background some time after it
        starts, and a window after it is mapped."""
        pictures = [self.picture()]
        end = time.monotonic() + DEADLINE
        while True:
            time.sleep(0.25)
            pictures.append(self.picture())
            if pictures[-1] != pictures[-2]:
                pictures = pictures[-1:]
            elif len(pictures) * 0.25 > still:
                return pictures[-1]
            if time.monotonic() > end:
                a, b = pictures[-2], pictures[-1]
                changed = [i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
                raise Unavailable(f"{self.name}'s output never settled: {len(changed)} pixels, "
                                  f"{[(i % self.screen[0], i // self.screen[0]) for i in changed[:3]]}")

    def frame(self):
        """The bounding box of what differs from the empty output: the window with its decoration. Small differences
        are no window: mutter dithers its background anew when it repaints."""
        background = self.path("background.rgb")
        if not os.path.exists(background):
            with open(background, "wb") as file:
                file.write(self.background)
        width, height = self.output

        def found():
            current = self.path("current.rgb")
            with open(current, "wb") as file:
                file.write(self.settled_picture(still=0.25))
            box = self.run(
                "convert", "-size", "{}x{}".format(*self.screen), "-depth", "8", f"rgb:{background}",
                f"rgb:{current}", "-compose", "difference", "-composite", "-crop", f"{width}x{height}+0+0",
                # The pointer parked in the far corner is no window, even where the empty output's picture was
                # taken before the compositor had drawn it there.
                "-fill", "black", "-draw", f"rectangle {width - POINTER},{height - POINTER} {width},{height}",
                "-threshold", "8%", "-format", "%@", "info:").stdout.decode()
            match = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box.strip())
            if not match or int(match[1]) < 50:
                return None
            return int(match[3]), int(match[4]), int(match[1]), int(match[2])
        return wait_for(found, f"the window on {self.name}'s output")

    def key(self, *keys):
        self.xdotool("key", *keys)

    def click(self, x, y, count=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", count, "--delay", 80, 1)
        self.park_pointer()

    def drag(self, start, end):
        self.xdotool("mousemove", *start, "mousedown", 1)
        # Qt starts a selection only once the pointer has moved with the button down.
        middle = ((start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
        for point in (middle, end):
            time.sleep(0.1)
            self.xdotool("mousemove", *point)
        self.xdotool("mouseup", 1)
        self.park_pointer()

    def screenshot(self, path, frame):
        left, top, width, height = frame
        self.written(self.run("import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                              path, env=self.x_env), path)


class Weston(NestedInXvfb):
    """weston's desktop shell, with its debugging interface on: weston-debug prints the scene graph, every view with
    where it is, so the window is found through weston itself and not in pictures of its output."""

    name = "weston"
    tools = NestedInXvfb.tools + ("weston", "weston-debug")
    primary_selection = False

    def command(self):
        with open(self.path("weston.ini"), "w") as config:
            # No animations: a window appears, goes and takes the focus at once, in the place where it stays.
            config.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff303030\npanel-position=none\n"
                         "locking=false\nanimation=none\nstartup-animation=none\nclose-animation=none\n"
                         "focus-animation=none\n")
        return ["weston", "--backend=x11-backend.so", "--socket=wayland-mirtavo-test", "--debug",
                f"--width={self.output[0]}", f"--height={self.output[1]}", f"--config={self.path('weston.ini')}"]

    def look_at_empty_output(self):
        # No picture is needed, only the shell's background in place before the first window.
        wait_for(lambda: "background for output" in self.scene_graph(), "weston's desktop shell")

    def scene_graph(self):
        return self.run("weston-debug", "scene-graph").stdout.decode(errors="replace")

    def park_pointer(self):
        # weston's X11 backend moves its pointer by the differences between the motions X reports, from where the
        # pointer last entered its window; a motion it misses (at start, or under load) leaves every later click
        # that far off. Parked off the output, the pointer enters anew for each click, at a place X gives in full.
        # weston keeps its own pointer where it left the output: in the far corner, off any window.
        super().park_pointer()
        self.xdotool("mousemove", self.screen[0] - 1, self.screen[1] - 1)

    def views(self):
        """The program's windows in weston's scene graph, by the process that shows them: {pid: (left, top, width,
        height)}."""
        graph = self.scene_graph()
        views = {}
        for match in re.finditer(r"View \d+ \(role xdg_toplevel, PID (\d+),[^\n]* of " + re.escape(APP_ID)
                                 + r", [^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", graph):
            pid, left, top, right, bottom = map(int, match.groups())
            views[pid] = left, top, right - left, bottom - top
        return views

    def frame(self):
        # A program that has just ended may still have its window in the graph, until weston has seen it go.
        def running():
            for pid, frame in self.views().items():
                if os.path.exists(f"/proc/{pid}"):
                    return frame
            return None
        return wait_for(running, "the window in weston's scene graph")

    def close_window(self, frame):
        # Qt's decoration: the close button is the rightmost, 18 pixels wide, 8 from the edge.
        left, top, width, _ = frame
        self.click(left + width - 8 - 9, top + 15)


class Mutter(NestedInXvfb):
    name = "mutter"
    tools = NestedInXvfb.tools + ("mutter",)
    output = (800, 600)
    # Without its animations mutter shows a window at once, in its place and at its size: a picture taken while a
    # window still zooms in or fades out would be taken for its frame.
    compositor_env = {"MUTTER_DEBUG_DISABLE_ANIMATIONS": "1"}

    def command(self):
        return ["mutter", "--nested", "--wayland", "--no-x11", "--wayland-display=wayland-mirtavo-test"]

    def maximise_by_key(self):
        self.key("super+Up")

    close_window = Weston.close_window


class KWin(NestedInXvfb):
    name = "kwin"
    tools = NestedInXvfb.tools + ("kwin_wayland",)
    client_side_decoration = False
    silent_after = 3

    def command(self):
        # The distribution's kwin_wayland carries a file capability, which a sandbox without privileges refuses
        # to execute; a copy without it runs the same.
        binary = self.path("kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), binary)
        return [binary, "--x11-display", self.x_env["DISPLAY"], "--socket", "wayland-mirtavo-test",
                "--width", str(self.output[0]), "--height", str(self.output[1])]

    def maximise_by_key(self):
        self.key("super+Prior")

    def close_window(self, frame):
        self.key("alt+F4")


COMPOSITORS = {compositor.name: compositor
               for compositor in (Sway, Mutter, Weston, KWin, SwayWithClipman, SwayWithXWayland)}
