# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests of a real desktop share: keys and the mouse through xdotool, the
program's window through AT-SPI, and checks that wait for what they expect."""

import math
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 10.0
NOTICE = '"Right" refers to done right on first attempt!'


class Checks:
    """Counts checks that pass; the first that fails ends the test, and the program."""

    def __init__(self, name):
        self.name = name
        self.passed = 0
        self.process = None  # the program under test

    def fail(self, message):
        print(f"{self.name}: FAILED: {message}")
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
        elif self.process is not None:
            print(f"{self.name}: the program had ended with exit code {self.process.returncode}")
        print(f"{self.name}: {self.passed} passed, 1 failed")
        sys.exit(1)

    def wait_for(self, what, probe, timeout=TIMEOUT):
        """Polls probe() until it returns something true, and returns that."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = probe()
            except Exception:  # the tree changes under us while the window updates
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                self.fail(f"timed out waiting for {what}")
            time.sleep(0.05)
            pump()

    def expect(self, what, probe, expected, timeout=TIMEOUT):
        """Waits until probe() gives the expected value."""
        last = [None]

        def matches():
            last[0] = probe()
            return last[0] == expected

        deadline = time.monotonic() + timeout
        while True:
            try:
                if matches():
                    self.passed += 1
                    return
            except Exception:
                pass
            if time.monotonic() > deadline:
                self.fail(f"{what}: expected {expected!r}, shown {last[0]!r}")
            time.sleep(0.05)
            pump()

    def done(self):
        print(f"{self.name}: {self.passed + 1} passed, 0 failed")


def pump():
    """Delivers the accessibility events that have arrived."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def type_text(text):
    xdotool("type", "--delay", "60", text)


def key(*names):
    for name in names:
        xdotool("key", "--delay", "30", name)
        time.sleep(0.05)


def click_on(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", "1")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Vorlane":
            return app
    return None


def showing(node):
    return pyatspi.STATE_SHOWING in node.getState().getStates()


def focused(node):
    return pyatspi.STATE_FOCUSED in node.getState().getStates()


def degrees(text):
    return int(text.split()[2])


def candidates(bac, abd):
    """The crossing points whose angles, rounded, are the ones asked for."""
    found = []
    for x in range(21):
        for y in range(5, 15):
            at_a = 90.0 if x == 0 else math.degrees(math.atan(y / x))
            at_b = 90.0 if x == 20 else math.degrees(math.atan(y / (20 - x)))
            if math.floor(at_a + 0.5) == bac and math.floor(at_b + 0.5) == abd:
                found.append((x, y))
    return found


def start_program(check, program):
    """Starts the program, waits for its window and returns the window's X id."""
    check.process = subprocess.Popen([program])
    window_id = check.wait_for("the window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "ver 3 Apr 00"],
        capture_output=True, text=True).stdout.split(), timeout=30)[0]
    xdotool("windowactivate", "--sync", window_id)
    return window_id


def quit_program(check):
    key("alt+q")
    try:
        code = check.process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        check.process.kill()
        check.fail("Alt+Q did not end the program")
    if code != 0:
        check.fail(f"the program ended with exit code {code}")
