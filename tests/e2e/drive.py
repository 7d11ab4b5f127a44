# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives Vorlane through one session as a pupil would, from the keyboard and mouse of a
real X display, and checks what the window shows through its accessibility interface."""

import math
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
TIMEOUT = 10.0
NOTICE = '"Right" refers to done right on first attempt!'
checks = 0
process = None  # the program under test
announced = []  # what a screen reader was told the feedback line now says


def on_name_change(event):
    if event.source is not None and event.source.description == "Feedback":
        announced.append(event.source.name)


def pump():
    """Delivers the accessibility events that have arrived."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def fail(message):
    print(f"e2e: FAILED: {message}")
    if process is not None and process.poll() is None:
        process.kill()
    elif process is not None:
        print(f"e2e: the program had ended with exit code {process.returncode}")
    print(f"e2e: {checks} passed, 1 failed")
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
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
            fail(f"timed out waiting for {what}")
        time.sleep(0.05)
        pump()


def expect(what, probe, expected):
    """Waits until probe() gives the expected value."""
    global checks
    last = [None]

    def matches():
        last[0] = probe()
        return last[0] == expected

    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            if matches():
                checks += 1
                return
        except Exception:
            pass
        if time.monotonic() > deadline:
            fail(f"{what}: expected {expected!r}, shown {last[0]!r}")
        time.sleep(0.05)
        pump()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def type_text(text):
    xdotool("type", "--delay", "30", text)


def key(*names):
    for name in names:
        xdotool("key", "--delay", "30", name)
        time.sleep(0.05)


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


class Window:
    """What the main window shows, looked up through AT-SPI."""

    def __init__(self, app):
        self.app = app
        nodes = list(walk(app))
        self.frame = next(n for n in nodes if n.getRoleName() == "frame")

        def one(role, test):
            found = [n for n in nodes if n.getRoleName() == role and test(n)]
            if len(found) != 1:
                fail(f"expected one {role} for the window, found {len(found)}")
            return found[0]

        self.entries = {name: one("text", lambda n, name=name: n.name == name)
                        for name in ("X", "Y", "Done", "Right", "% Right")}
        self.feedback = one("label", lambda n: n.description == "Feedback")
        self.check = one("push button", lambda n: n.name.startswith("Click here when"))
        self.next = one("push button", lambda n: n.name == "Click for next")
        self.okay = one("push button", lambda n: n.name == "Okay")
        self.memo = one("text", lambda n: n.name == "Instructions")
        self.labels = [n for n in nodes if n.getRoleName() == "label"]

    def angle(self, name):
        texts = [n.name for n in self.labels if n.name.startswith(f"Draw {name} ")]
        if len(texts) != 1:
            fail(f"expected one angle text for {name}, found {texts}")
        return texts[0]

    def angles(self):
        return self.angle("BAC"), self.angle("ABD")

    def text(self, name):
        entry = self.entries[name]
        return entry.queryText().getText(0, -1)

    def scores(self):
        return [self.text("Done"), self.text("Right"), self.text("% Right")]

    def focus(self):
        for name, node in [("X", self.entries["X"]), ("Y", self.entries["Y"]),
                           ("check", self.check), ("next", self.next), ("okay", self.okay)]:
            if focused(node):
                return name
        return None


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


def find_notice(app):
    for node in walk(app):
        if node.getRoleName() == "label" and node.name == NOTICE and showing(node):
            return node
    return None


def replace_answer(w, x, y):
    """From Y after a miss: back to X, replace both entries, Enter through to the check."""
    key("shift+Tab")
    expect("focus after Shift+Tab", w.focus, "X")
    key(*["BackSpace"] * 6)
    type_text(str(x))
    key("Return")
    expect("focus after Enter in X", w.focus, "Y")
    key(*["BackSpace"] * 6)
    type_text(str(y))
    key("Return")
    expect("focus after Enter in Y", w.focus, "check")
    expect("feedback on entering the check button", lambda: w.feedback.name, "")


def expect_announced(text):
    expect(f"screen reader told of the feedback {text!r}", lambda: text in announced, True)
    announced.clear()


def main():
    global process
    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")
    process = subprocess.Popen([PROGRAM])
    window_id = wait_for("the window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "ver 3 Apr 00"],
        capture_output=True, text=True).stdout.split(), timeout=30)[0]
    xdotool("windowactivate", "--sync", window_id)
    properties = subprocess.run(["xprop", "-id", window_id, "_NET_WM_NAME", "WM_CLASS"],
                                capture_output=True, text=True).stdout
    expect("title the window manager shows", lambda: properties.splitlines()[0],
           '_NET_WM_NAME(UTF8_STRING) = "Vorlane - protractor and coordinates practice'
           ' - ver 3 Apr 00"')
    expect("window class", lambda: properties.splitlines()[1],
           'WM_CLASS(STRING) = "vorlane", "Vorlane"')
    app = wait_for("the program on the accessibility bus", find_app)
    w = wait_for("the window's controls", lambda: Window(app))

    expect("feedback at start", lambda: w.feedback.name, "Welcome!")
    expect("score at start", w.scores, ["0", "0", "0"])
    expect("focus at start", w.focus, "X")
    bac, abd = w.angles()
    points = candidates(degrees(bac), degrees(abd))
    if not points:
        fail(f"no crossing point gives {bac} and {abd}")

    # A wrong answer, from the keyboard: X, Enter, Y, Enter, Enter.
    type_text("25")
    key("Return")
    expect("focus after Enter in X", w.focus, "Y")
    type_text("25")
    key("Return")
    expect("focus after Enter in Y", w.focus, "check")
    expect("feedback on entering the check button", lambda: w.feedback.name, "")
    key("Return")
    feedback = wait_for("the miss", lambda: w.feedback.name.startswith("You are within ")
                        and w.feedback.name)
    if not feedback.endswith(" of the answer"):
        fail(f"miss text: {feedback!r}")
    expect("score after a miss", w.scores, ["0", "0", "0"])
    expect("focus after a miss judged with Enter", w.focus, "Y")
    expect("X kept after a miss", lambda: w.text("X"), "25")
    expect_announced(feedback)
    distance = float(feedback.split()[3])
    points = [p for p in points if abs(math.dist(p, (25, 25)) - distance) < 0.051]
    if len(points) != 1:
        fail(f"the miss of {distance} leaves {points}")
    x, y = points[0]

    # Then rightly.
    replace_answer(w, x, y)
    key("Return")
    notice = wait_for("the notice", lambda: find_notice(app))
    box = notice
    while box.getRoleName() not in ("dialog", "alert", "frame"):
        box = box.parent
    extents = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    centre = (extents.x + extents.width / 2, extents.y + extents.height / 2)
    expect("the notice centred on the screen",
           lambda: abs(centre[0] - 640) <= 16 and abs(centre[1] - 512) <= 16, True)
    key("Return")
    wait_for("the notice to close", lambda: find_notice(app) is None)
    expect("feedback after a hit", lambda: w.feedback.name, "Right! Well Done!!")
    expect_announced("Right! Well Done!!")
    expect("score after a hit at the second attempt", w.scores, ["1", "0", "0"])
    expect("focus after a hit", w.focus, "next")

    # Enter on "Click for next" poses the next exercise without counting the hit again.
    key("Return")
    expect("focus on the next exercise", w.focus, "X")
    expect("feedback on the next exercise", lambda: w.feedback.name, "")
    expect_announced("")
    expect("score after moving on", w.scores, ["1", "0", "0"])
    expect("X emptied", lambda: w.text("X"), "")

    # Skipping this one counts it as done.
    key("Tab", "Tab", "Tab")
    expect("focus after three Tabs", w.focus, "next")
    key("Return")
    expect("score after a skip", w.scores, ["2", "0", "0"])
    expect("focus after a skip", w.focus, "X")
    if find_notice(app):
        fail("the notice came a second time")
    shown_angles = w.angles()

    # Enter held on the check button past the X server's repeat delay does what one tap
    # does: the check, and nothing else of the repeats on "Click for next".
    type_text("abc")
    key("Return")
    type_text("1")
    key("Return")
    expect("focus before holding Enter", w.focus, "check")
    xdotool("keydown", "Return")
    time.sleep(1.2)
    xdotool("keyup", "Return")
    expect("feedback after holding Enter", lambda: w.feedback.name,
           "Your X or Y isn't a number.")
    time.sleep(0.3)
    expect("score after holding Enter", w.scores, ["2", "0", "0"])
    expect("focus after holding Enter", w.focus, "next")
    expect("angles after holding Enter", w.angles, shown_angles)
    expect("X kept after holding Enter", lambda: w.text("X"), "abc")

    # The instructions, and "Okay".
    key("alt+h")
    expect("instructions shown", lambda: showing(w.memo) and showing(w.okay), True)
    expect("first line of the instructions",
           lambda: w.memo.queryText().getText(0, -1).split("\n")[0],
           "  A program to help users practice protractor and coordinate skills.")
    extents = w.okay.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", "1")
    expect("instructions hidden", lambda: showing(w.memo) or showing(w.okay), False)
    expect("score after the instructions", w.scores, ["2", "0", "0"])
    expect("angles after the instructions", w.angles, shown_angles)
    expect("focus after Okay", w.focus, None)

    key("alt+q")
    try:
        code = process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("Alt+Q did not end the program")
    if code != 0:
        fail(f"the program ended with exit code {code}")
    print(f"e2e: {checks + 1} passed, 0 failed")


main()
