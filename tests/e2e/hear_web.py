# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens the web edition in Debian's Chromium with the screen reader Orca running, plays a
short lesson from the real keyboard (xdotool: keys that Chromium gets from the X server, as
Orca does), and checks what Orca said, from its debug log: the page opening in X with the
angles, the Enter chain to the check button, a miss (told once, as the focus comes back to
X), the notice (read once), the hit with the score, "Click for next" and the next angles,
Help with the instructions, "Okay" and Tab back to X.
Prints what Orca said at each step, and when the pupil starts to hear each verdict.
Usage: hear_web.py PAGE-URL ORCA-DEBUG-LOG SCRATCH-FOLDER"""

import os
import subprocess
import sys
import time

import pyatspi

import speech_time
from orca_log import Ear
from session import NOTICE, Checks, candidates, degrees, key, type_text, walk, xdotool

PAGE, ORCA_LOG, SCRATCH = sys.argv[1], sys.argv[2], sys.argv[3]
TITLE = "Vorlane - protractor and coordinates practice - ver 3 Apr 00"
INSTRUCTIONS_START = "A program to help users practice protractor and coordinate skills."
check = Checks("web screen reader")
ear = Ear(check, ORCA_LOG, speech_time.Voice(os.path.join(SCRATCH, "voice")))
shown_until = 0  # what has been printed of what Orca said


def start_browser():
    """Chromium with a fresh profile, its page's accessibility on, in English (the decimal
    point), opening the page as a pupil's link would."""
    arguments = ["--force-renderer-accessibility", "--no-first-run", "--no-default-browser-check",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--password-store=basic", "--ozone-platform=x11",
                 "--accept-lang=en-US", f"--user-data-dir={os.path.join(SCRATCH, 'chromium')}",
                 "--window-position=0,0", "--window-size=1000,800"]
    if os.getuid() == 0:
        arguments.append("--no-sandbox")  # Chromium's sandbox cannot start as root
    with open(os.path.join(SCRATCH, "chromium.log"), "w") as log:
        check.process = subprocess.Popen(["chromium", *arguments, PAGE], stdout=log,
                                         stderr=subprocess.STDOUT)


def stop_browser():
    check.process.terminate()
    try:
        check.process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        check.process.kill()
        check.process.wait()


def find_page():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Chromium":
            return next((n for n in walk(app) if n.getRoleName() == "document web"
                         and n.name == TITLE), None)
    return None


class Page:
    """The page's controls as Chromium shows them to Orca, each by its element's id."""

    def __init__(self, document):
        self.document = document

    def node(self, element):
        for node in walk(self.document):
            if f"id:{element}" in node.getAttributes():
                return node
        raise LookupError(element)

    def text(self, element):
        return self.node(element).queryText().getText(0, -1)

    def angles(self):
        return self.text("lBAC"), self.text("lABD")

    def score(self):
        return (f"Done {self.text('eDone')}, Right {self.text('eRight')}, "
                f"% Right {self.text('ePercentRt')}")

    def focused(self):
        return next((node.getAttributes() for node in walk(self.document)
                     if pyatspi.STATE_FOCUSED in node.getState().getStates()
                     and node is not self.document), None)


def step(what):
    """Prints what Orca has said since the last step."""
    global shown_until
    spoken = ear.said()
    print(f"web screen reader: {what}:")
    for text in spoken[shown_until:]:
        print(f"    {text!r}")
    shown_until = len(spoken)


def press_as_a_person(name):
    """A key held down for a tenth of a second or so, as a person's press lasts: the program
    moves the focus on its press and again on its release, and Orca reads a field the focus
    comes to only if the focus is still there when Orca takes the move in."""
    xdotool("keydown", name)
    time.sleep(0.12)
    xdotool("keyup", name)
    time.sleep(0.05)


def replace_entry(page, element, value):
    """Replaces what the focused entry holds, as a pupil would."""
    key("ctrl+a")
    time.sleep(0.2)
    type_text(value)
    check.expect(f"{element} to hold {value!r}", lambda: page.text(element), value)


def when_heard(what, verdict):
    """When the pupil starts to hear the verdict (its last reading, if Orca reads it more
    than once), from the key press, and what Orca has said before it."""
    found = ear.events()
    index = max(i for i, e in enumerate(found) if e.kind == "speech" and verdict in e.text)
    delay, before = speech_time.delay_until_heard(found, ear.voice, index)
    shown = "cut off" if delay is None else f"{delay:.2f} s"
    print(f"web screen reader: {what} heard {shown} after the key press, after {before!r}")
    press = max(i for i in range(index) if found[i].kind == "key")
    sent = [f"{e.text!r} at {e.at - found[press].at:.3f} s ({ear.voice.length(e.text):.2f} s long)"
            for e in found[press:index + 1] if e.kind == "speech"]
    print(f"web screen reader: sent by Orca after the key press: {', '.join(sent)}")
    return before


def read_once(what, text):
    """Since the last key press, Orca has said the text in one utterance only."""
    found = ear.events()
    press = max(i for i, e in enumerate(found) if e.kind == "key")
    readings = [e.text for e in found[press:] if e.kind == "speech" and text in e.text]
    if len(readings) != 1:
        check.fail(f"{what} read {len(readings)} times: {readings!r}")
    check.passed += 1


def main():
    start_browser()
    document = check.wait_for("the page on the accessibility bus", find_page, timeout=60)
    page = Page(document)
    check.wait_for("the focus in X", lambda: "id:eGuessX" in (page.focused() or []))

    # The page opens in X, and Orca reads the angles with it: a score of nothing yet is not told.
    bac, abd = check.wait_for("the angles", lambda: all(page.angles()) and page.angles())
    ear.hear("X", "X entry.", whole=True)
    ear.hear("the angles with X", f"{bac}, {abd}.", whole=True)
    ear.listen()
    step("the page opening")
    x, y = candidates(degrees(bac), degrees(abd))[0]

    # A miss, by the Enter chain.
    type_text(str(x + 1))
    ear.hear("the last digit typed", f"{(x + 1) % 10}", whole=True)
    key("Return")
    ear.hear("Y taking the focus", "Y entry.", whole=True)
    ear.listen()
    step("typing a miss in X, Enter")
    type_text(str(y))
    key("Return")
    ear.hear("the check button", "Click here when you have entered X and Y values push button.")
    ear.listen()
    step(f"typing {y} in Y, Enter")
    press_as_a_person("Return")
    ear.hear("the miss", "You are within 1.0 of the answer")
    before = when_heard("the miss", "You are within 1.0 of the answer")
    # Told with the focus's arrival in X, as its description, before Orca goes on to Y.
    check.expect("what is heard before the miss", lambda: before,
                 ["return", "Your answer panel.", f"X entry {x + 1}."])
    check.expect("the focus after a miss", lambda: "id:eGuessY" in (page.focused() or []), True)
    ear.listen()
    read_once("the miss", "You are within 1.0 of the answer")
    step("Enter on the check button: the miss")

    # Then rightly: the notice, then the hit with the score.
    key("shift+Tab")
    ear.hear("back in X", f"X entry {x + 1}.")
    ear.listen()
    replace_entry(page, "eGuessX", str(x))
    key("Return")
    ear.hear("Y", f"Y entry {y}.")
    ear.listen()
    key("Return")
    ear.hear("the check button", "Click here when you have entered X and Y values push button.")
    ear.listen()
    step("Shift+Tab to X, the right X, Enter, Enter")
    key("Return")
    ear.hear("the notice", NOTICE)
    ear.listen()
    read_once("the notice", NOTICE)
    when_heard("the notice", NOTICE)
    step("Enter on the check button: the notice")
    key("Return")
    ear.hear("the hit and the score", "Right! Well Done!! Done 1, Right 0, % Right 0")
    ear.heard_first("the hit", "Right! Well Done!!", 1.0)
    ear.listen()
    step("Enter on OK: the hit")

    # "Click for next": the next angles with X.
    key("Return")
    # The entries emptied: the next exercise may draw the same two angles again.
    check.wait_for("the next exercise", lambda: page.text("eGuessX") == "")
    new_bac, new_abd = page.angles()
    # The score was told with the hit, so only the angles are news.
    ear.hear("the next angles", f"{new_bac}, {new_abd}.", whole=True)
    ear.listen()
    step("Enter on Click for next")

    # Help reads the instructions; "Okay" hides them, and Tab goes back to X.
    key("alt+h")
    ear.hear("the instructions", INSTRUCTIONS_START)
    ear.listen()
    step("Alt+H")
    for _ in range(6):
        if "id:buAboutOK" in (page.focused() or []):
            break
        key("Tab")
        time.sleep(0.5)
    ear.hear("Okay", "Okay push button")
    ear.listen()
    step("Tab to Okay")
    key("Return")
    ear.hear("where the keyboard goes", "Instructions closed. Press Tab to go back to X.")
    ear.listen()
    step("Enter on Okay")
    key("Tab")
    ear.hear("X again", "X entry.")
    ear.listen()
    step("Tab")
    told = sum(1 for text in ear.said() if text.startswith("Draw BAC"))
    print(f"web screen reader: the angles read {told} times in two exercises")
    stop_browser()
    check.done()


main()
