# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives Vorlane through one session as a pupil would, from the keyboard and mouse of a
real X display, and checks what the window shows through its accessibility interface."""

import math
import subprocess
import sys
import time

import pyatspi

from session import (NOTICE, Checks, candidates, click_on, degrees, find_app, focused,
                     key, quit_program, showing, start_program, type_text, walk, xdotool)

PROGRAM = sys.argv[1]
check = Checks("e2e")
announced = []  # what a screen reader was told the feedback line now says


def on_name_change(event):
    if event.source is not None and event.source.description == "Feedback":
        announced.append(event.source.name)


class Window:
    """What the main window shows, looked up through AT-SPI."""

    def __init__(self, app):
        self.app = app
        nodes = list(walk(app))
        self.frame = next(n for n in nodes if n.getRoleName() == "frame")

        def one(role, test):
            found = [n for n in nodes if n.getRoleName() == role and test(n)]
            if len(found) != 1:
                check.fail(f"expected one {role} for the window, found {len(found)}")
            return found[0]

        self.entries = {name: one("text", lambda n, name=name: n.name == name)
                        for name in ("X", "Y", "Done", "Right", "% Right")}
        self.feedback = one("label", lambda n: n.description == "Feedback")
        self.check = one("push button", lambda n: n.name.startswith("Click here when"))
        self.next = one("push button", lambda n: n.name == "Click for next")
        # The instructions and their button are made on the first Help.
        if any(n.name in ("Okay", "Instructions") for n in nodes):
            check.fail("the instructions were made before Help")
        self.okay = self.memo = None
        self.labels = [n for n in nodes if n.getRoleName() == "label"]

    def angle(self, name):
        texts = [n.name for n in self.labels if n.name.startswith(f"Draw {name} ")]
        if len(texts) != 1:
            check.fail(f"expected one angle text for {name}, found {texts}")
        return texts[0]

    def angles(self):
        return self.angle("BAC"), self.angle("ABD")

    def text(self, name):
        entry = self.entries[name]
        return entry.queryText().getText(0, -1)

    def scores(self):
        return [self.text("Done"), self.text("Right"), self.text("% Right")]

    def find_instructions(self):
        nodes = list(walk(self.app))
        okay = [n for n in nodes if n.getRoleName() == "push button" and n.name == "Okay"]
        memo = [n for n in nodes if n.getRoleName() == "text" and n.name == "Instructions"]
        if len(okay) == 1 and len(memo) == 1:
            self.okay, self.memo = okay[0], memo[0]
            return True
        return False

    def focus(self):
        for name, node in [("X", self.entries["X"]), ("Y", self.entries["Y"]),
                           ("check", self.check), ("next", self.next), ("okay", self.okay)]:
            if node is not None and focused(node):
                return name
        return None


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_on_screen(node):
    """The darkest pixel of a control against its commonest one, on the X server's screen."""
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    histogram = subprocess.run(
        ["import", "-window", "root", "-crop", f"{e.width - 6}x{e.height - 6}+{e.x + 3}+{e.y + 3}",
         "-depth", "8", "-format", "%c", "histogram:info:-"],
        capture_output=True, text=True, check=True).stdout
    colours = []  # (count, (r, g, b))
    for line in histogram.splitlines():
        count, _, rest = line.strip().partition(":")
        rgb = rest.strip().split(")")[0].strip("( ").split(",")[:3]
        colours.append((int(count), tuple(int(float(c)) for c in rgb)))
    background = max(colours)[1]
    darkest = min((luminance(rgb), rgb) for _, rgb in colours)[1]
    light, dark = luminance(background), luminance(darkest)
    return (max(light, dark) + 0.05) / (min(light, dark) + 0.05)


def find_notice(app):
    for node in walk(app):
        if node.getRoleName() == "label" and node.name == NOTICE and showing(node):
            return node
    return None


def replace_answer(w, x, y):
    """From Y after a miss: back to X, replace both entries, Enter through to the check."""
    key("shift+Tab")
    check.expect("focus after Shift+Tab", w.focus, "X")
    key(*["BackSpace"] * 6)
    type_text(str(x))
    key("Return")
    check.expect("focus after Enter in X", w.focus, "Y")
    key(*["BackSpace"] * 6)
    type_text(str(y))
    key("Return")
    check.expect("focus after Enter in Y", w.focus, "check")
    check.expect("feedback on entering the check button", lambda: w.feedback.name, "")


def expect_announced(text):
    check.expect(f"screen reader told of the feedback {text!r}", lambda: text in announced, True)
    announced.clear()


def main():
    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")
    window_id = start_program(check, PROGRAM)
    properties = subprocess.run(["xprop", "-id", window_id, "_NET_WM_NAME", "WM_CLASS"],
                                capture_output=True, text=True).stdout
    check.expect("title the window manager shows", lambda: properties.splitlines()[0],
           '_NET_WM_NAME(UTF8_STRING) = "Vorlane - protractor and coordinates practice'
           ' - ver 3 Apr 00"')
    check.expect("window class", lambda: properties.splitlines()[1],
           'WM_CLASS(STRING) = "vorlane", "Vorlane"')
    app = check.wait_for("the program on the accessibility bus", find_app)
    w = check.wait_for("the window's controls", lambda: Window(app))

    check.expect("feedback at start", lambda: w.feedback.name, "Welcome!")
    check.expect("score at start", w.scores, ["0", "0", "0"])
    for name in ("Done", "Right", "% Right"):
        ratio = contrast_on_screen(w.entries[name])
        check.expect(f"contrast of the {name} field on screen, {ratio:.1f}:1", lambda: ratio >= 4.5,
                     True)
    check.expect("focus at start", w.focus, "X")
    bac, abd = w.angles()
    points = candidates(degrees(bac), degrees(abd))
    if not points:
        check.fail(f"no crossing point gives {bac} and {abd}")

    # A wrong answer, from the keyboard: X, Enter, Y, Enter, Enter.
    type_text("25")
    key("Return")
    check.expect("focus after Enter in X", w.focus, "Y")
    type_text("25")
    key("Return")
    check.expect("focus after Enter in Y", w.focus, "check")
    check.expect("feedback on entering the check button", lambda: w.feedback.name, "")
    key("Return")
    feedback = check.wait_for("the miss", lambda: w.feedback.name.startswith("You are within ")
                        and w.feedback.name)
    if not feedback.endswith(" of the answer"):
        check.fail(f"miss text: {feedback!r}")
    check.expect("score after a miss", w.scores, ["0", "0", "0"])
    check.expect("focus after a miss judged with Enter", w.focus, "Y")
    check.expect("X kept after a miss", lambda: w.text("X"), "25")
    expect_announced(feedback)
    distance = float(feedback.split()[3])
    points = [p for p in points if abs(math.dist(p, (25, 25)) - distance) < 0.051]
    if len(points) != 1:
        check.fail(f"the miss of {distance} leaves {points}")
    x, y = points[0]

    # Then rightly.
    replace_answer(w, x, y)
    key("Return")
    notice = check.wait_for("the notice", lambda: find_notice(app))
    box = notice
    while box.getRoleName() not in ("dialog", "alert", "frame"):
        box = box.parent
    extents = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    centre = (extents.x + extents.width / 2, extents.y + extents.height / 2)
    check.expect("the notice centred on the screen",
           lambda: abs(centre[0] - 640) <= 16 and abs(centre[1] - 512) <= 16, True)
    key("Return")
    check.wait_for("the notice to close", lambda: find_notice(app) is None)
    check.expect("feedback after a hit", lambda: w.feedback.name, "Right! Well Done!!")
    expect_announced("Right! Well Done!!")
    check.expect("score after a hit at the second attempt", w.scores, ["1", "0", "0"])
    check.expect("focus after a hit", w.focus, "next")

    # Enter on "Click for next" poses the next exercise without counting the hit again.
    key("Return")
    check.expect("focus on the next exercise", w.focus, "X")
    check.expect("feedback on the next exercise", lambda: w.feedback.name, "")
    expect_announced("")
    check.expect("score after moving on", w.scores, ["1", "0", "0"])
    check.expect("X emptied", lambda: w.text("X"), "")

    # Skipping this one counts it as done.
    key("Tab", "Tab", "Tab")
    check.expect("focus after three Tabs", w.focus, "next")
    key("Return")
    check.expect("score after a skip", w.scores, ["2", "0", "0"])
    check.expect("focus after a skip", w.focus, "X")
    if find_notice(app):
        check.fail("the notice came a second time")
    shown_angles = w.angles()

    # Enter held on the check button past the X server's repeat delay does what one tap
    # does: the check, and nothing else of the repeats on "Click for next".
    type_text("abc")
    key("Return")
    type_text("1")
    key("Return")
    check.expect("focus before holding Enter", w.focus, "check")
    xdotool("keydown", "Return")
    time.sleep(1.2)
    xdotool("keyup", "Return")
    check.expect("feedback after holding Enter", lambda: w.feedback.name,
           "Your X or Y isn't a number.")
    time.sleep(0.3)
    check.expect("score after holding Enter", w.scores, ["2", "0", "0"])
    check.expect("focus after holding Enter", w.focus, "next")
    check.expect("angles after holding Enter", w.angles, shown_angles)
    check.expect("X kept after holding Enter", lambda: w.text("X"), "abc")

    # The instructions, and "Okay".
    key("alt+h")
    check.wait_for("the instructions and Okay to be made", w.find_instructions)
    check.expect("instructions shown", lambda: showing(w.memo) and showing(w.okay), True)
    check.expect("first line of the instructions",
           lambda: w.memo.queryText().getText(0, -1).split("\n")[0],
           "  A program to help users practice protractor and coordinate skills.")
    click_on(w.okay)
    check.expect("instructions hidden", lambda: showing(w.memo) or showing(w.okay), False)
    check.expect("score after the instructions", w.scores, ["2", "0", "0"])
    check.expect("angles after the instructions", w.angles, shown_angles)
    check.expect("focus after Okay", w.focus, None)

    quit_program(check)
    check.done()


main()

