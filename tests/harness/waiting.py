# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The one way the tests that drive a real desktop (X11, Wayland, Wine) wait for something."""

import time

# Only a hang ever waits this long for one condition.
DEADLINE = 30


def wait_for(condition, what, timeout=DEADLINE, interval=0.02):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)
