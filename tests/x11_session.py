"""A private Xvfb with a clean environment, and the one way the X11 tests wait for something."""

import os
import select
import shutil
import subprocess
import tempfile
import time

from waiting import DEADLINE, wait_for  # noqa: F401 (the X11 tests take both from here)


def require(*tools):
    for tool in tools:
        if not shutil.which(tool):
            raise RuntimeError(f"{tool} is missing: scripts/install-deps.sh --test installs it")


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
