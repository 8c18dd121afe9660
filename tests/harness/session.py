# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Where the desktop tests run their programs: a private session of folders and a clean environment, with a private
Xvfb and a D-Bus session bus where a test needs them, and the helpers a test starts there."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from .waiting import DEADLINE

# What the desktop around the tests hands its programs, and none of the tests' may see.
DESKTOP_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                     "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "SWAYSOCK",
                     "QT_WAYLAND_DECORATION", "QT_IM_MODULE")
# A server started in the session, and all it started, gets this long to end when asked.
SERVER_GRACE = 5


class Unavailable(RuntimeError):
    """What this machine cannot give a test: a tool that is missing, or a server that does not start here."""


def require(*tools):
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        raise Unavailable(f"{', '.join(missing)} missing: scripts/install-deps.sh --test installs it")


def end(process, group=False, grace=DEADLINE):
    """Asks a process to end, and ends it by force after grace seconds; with group, the process group that a process
    started in a session of its own leads, with whatever it started."""
    def send(number):
        try:
            if group:
                os.killpg(process.pid, number)
            else:
                process.send_signal(number)
        except ProcessLookupError:
            pass
    if process.poll() is None:
        send(signal.SIGTERM)
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            send(signal.SIGKILL)
            process.wait()


class Session:
    """The environment a test's programs get, and the helpers a test starts with it (another program that copies,
    say), which are stopped after each test."""

    def __init__(self, env):
        self.env = env
        self.helpers = []

    def run(self, *command, env=None, timeout=DEADLINE):
        return subprocess.run(command, env=env or self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout)

    def helper(self, command, env=None, **options):
        options = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, **options}
        process = subprocess.Popen(command, env=env or self.env, **options)
        self.helpers.append(process)
        return process

    def stop_helpers(self):
        for helper in self.helpers:
            end(helper)
        self.helpers.clear()


class PrivateSession(Session):
    """A session of the test's own in a temporary directory: home, runtime, config, data and cache folders there, an
    environment that names them and nothing of the desktop around, and the servers started for it, ended with the
    session. A subclass starts its servers in start()."""

    # Each server leads a process group of its own, so that ending it ends what it started too; in the script's group
    # instead, it ends with the script, however the script ends.
    server_groups = True

    def __init__(self, name, **variables):
        self.directory = tempfile.TemporaryDirectory(prefix=f"mirtavo-{name}-")
        self.root = self.directory.name
        # A server that runs as another user (sway refuses root) must reach its own directory inside.
        os.chmod(self.root, 0o711)
        for folder in ("home", "runtime", "config", "data", "cache"):
            os.mkdir(self.path(folder), 0o700)
        env = {key: value for key, value in os.environ.items() if key not in DESKTOP_VARIABLES}
        env.update(HOME=self.path("home"), XDG_RUNTIME_DIR=self.path("runtime"), XDG_CONFIG_HOME=self.path("config"),
                   XDG_DATA_HOME=self.path("data"), XDG_CACHE_HOME=self.path("cache"), **variables)
        super().__init__(env)
        self.processes = []
        self.log = open(self.path("session.log"), "wb")
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def start(self):
        pass

    def path(self, *names):
        return os.path.join(self.root, *names)

    def close(self):
        self.stop_helpers()
        for process in reversed(self.processes):
            self.end(process)
        self.processes.clear()
        self.log.close()
        self.directory.cleanup()

    def errors(self):
        """The end of what the session's servers wrote."""
        with open(self.path("session.log"), "rb") as log:
            return log.read().decode(errors="replace")[-4000:]

    def spawn(self, command, env=None, **options):
        """Starts a server of the session, writing to the session's log."""
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL, stdout=self.log,
                                   stderr=self.log, start_new_session=self.server_groups, **options)
        self.processes.append(process)
        return process

    def end(self, process):
        end(process, group=self.server_groups, grace=SERVER_GRACE)

    def spawn_announcing(self, command, option, what, env=None):
        """Starts a server that writes one line on the descriptor given in its option ("--print-address=" or
        "-displayfd", where a free address or display is chosen by the server itself), and returns that line."""
        ready, announce = os.pipe()
        arguments = [option + str(announce)] if option.endswith("=") else [option, str(announce)]
        try:
            self.spawn(command + arguments, env=env, pass_fds=[announce])
        finally:
            os.close(announce)
        line = b""
        deadline = time.monotonic() + DEADLINE
        try:
            while not line.endswith(b"\n"):
                if not select.select([ready], [], [], max(0, deadline - time.monotonic()))[0]:
                    raise Unavailable(f"{what} did not start")
                chunk = os.read(ready, 256)
                if not chunk:
                    raise Unavailable(f"{what} ended at start")
                line += chunk
        finally:
            os.close(ready)
        return line.decode().strip()

    def start_xvfb(self, screen=(1024, 768)):
        """A private X server; returns its display."""
        number = self.spawn_announcing(["Xvfb", "-screen", "0", "{}x{}x24".format(*screen), "-dpi", "96", "-nolisten",
                                        "tcp", "-noreset"], "-displayfd", "Xvfb")
        return ":" + number

    def start_bus(self):
        """A D-Bus session bus in the runtime folder, which the environment names from now on, and the accessibility
        bus that Qt and screen readers meet on, started through it: Qt joins only one that already runs. Returns the
        session bus, which ends with the session or by end()."""
        address = self.spawn_announcing(["dbus-daemon", "--session", "--nofork",
                                         f"--address=unix:dir={self.path('runtime')}"], "--print-address=",
                                        "the D-Bus session bus")
        bus = self.processes[-1]
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        started = self.run("dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                           "org.a11y.Bus.GetAddress")
        if started.returncode != 0:
            raise Unavailable(f"no accessibility bus: {started.stderr.decode(errors='replace')}")
        return bus
