# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives Vorlane from the keyboard with the screen reader Orca running, and checks what
Orca said, from its own debug log: the angles, each kind of verdict, the score after a hit,
the notice and the instructions. Then asks every text control's text interface for every
unit at every offset, each call with a short timeout, to find any that never answers.
Usage: hear.py PROGRAM ORCA-DEBUG-LOG"""

import math
import re
import sys
import time

import pyatspi
from gi.repository import GLib

from session import (NOTICE, Checks, candidates, degrees, find_app, key, quit_program,
                     start_program, type_text, walk)

PROGRAM, ORCA_LOG = sys.argv[1], sys.argv[2]
check = Checks("screen reader")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{", re.S)
heard_until = 0  # what has been checked so far, as a count of things said


def said():
    with open(ORCA_LOG, encoding="utf-8", errors="replace") as log:
        return [" ".join(text.split()) for text in SPEECH.findall(log.read())]


def hear(what, text, timeout=20, whole=False):
    """Waits until Orca has said the text, within one utterance or as the whole of one,
    since the last check."""
    global heard_until

    def found():
        spoken = said()
        for i in range(heard_until, len(spoken)):
            if spoken[i] == text if whole else text in spoken[i]:
                return i + 1
        return None

    heard_until = check.wait_for(f"Orca to say {what}: {text!r} (it said "
                                 f"{said()[heard_until:][-6:]!r})", found, timeout)
    check.passed += 1


def settle():
    """Gives the screen reader the moment a listener would wait after a focus move."""
    time.sleep(0.6)


def labels(app):
    return [n.name for n in walk(app) if n.getRoleName() == "label"]


def angles(app):
    return tuple(next(t for t in labels(app) if t.startswith(f"Draw {name} "))
                 for name in ("BAC", "ABD"))


def feedback(app):
    node = next(n for n in walk(app) if n.getRoleName() == "label" and n.description == "Feedback")
    return node.name


def score(app):
    fields = {n.name: n.queryText().getText(0, -1) for n in walk(app)
              if n.getRoleName() == "text" and n.name in ("Done", "Right", "% Right")}
    return f"Done {fields['Done']}, Right {fields['Right']}, % Right {fields['% Right']}"


def sweep(app):
    """Every boundary at every offset of every text control, each call with a timeout."""
    pyatspi.setTimeout(3000, 15000)
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                  pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
                  pyatspi.TEXT_BOUNDARY_LINE_END]
    calls = 0
    for node in [n for n in walk(app) if n.getRoleName() == "text"]:
        text = node.queryText()
        length = text.characterCount
        for offset in range(length + 1):
            for boundary in boundaries:
                for query in (text.getTextAtOffset, text.getTextBeforeOffset,
                              text.getTextAfterOffset):
                    started = time.monotonic()
                    try:
                        query(offset, boundary)
                    except GLib.Error as error:
                        check.fail(f"{node.name}: {query.__name__}({offset}, {boundary}) "
                                   f"gave no answer: {error.message}")
                    if time.monotonic() - started > 1.0:
                        check.fail(f"{node.name}: {query.__name__}({offset}, {boundary}) "
                                   f"took {time.monotonic() - started:.1f} s")
                    calls += 1
    check.passed += 1
    print(f"screen reader: {calls} text queries answered")


def main():
    start_program(check, PROGRAM)
    app = check.wait_for("the program on the accessibility bus", find_app)

    # At start: the focus on X, and with it the two angles to draw.
    bac, abd = check.wait_for("the angles", lambda: angles(app))
    hear("the angles at start", f"{bac}, {abd}. Done 0, Right 0, % Right 0")

    # A miss, from the keyboard, waiting as a listener does for each thing to be said;
    # the entry is read back whole.
    type_text("25")
    key("Return")
    hear("the focus moving on to Y", "Y text.")
    settle()
    type_text("25")
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    miss = check.wait_for("the miss", lambda: feedback(app).startswith("You are within ")
                          and feedback(app))
    hear("the Y entry read whole", "25.", whole=True)
    hear("the miss", miss)
    distance = float(miss.split()[3])
    points = [p for p in candidates(degrees(bac), degrees(abd))
              if abs(math.dist(p, (25, 25)) - distance) < 0.051]
    if len(points) != 1:
        check.fail(f"the miss of {distance} leaves {points}")
    x, y = points[0]

    # Not a number: the focus is on "Click for next" afterwards.
    key("shift+Tab")
    settle()
    key("BackSpace", "BackSpace")
    type_text("abc")
    key("Return")
    settle()
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    hear("an entry that is not a number", "Your X or Y isn't a number.")

    # Then rightly: the notice, then the verdict with the new score.
    key("shift+Tab", "shift+Tab", "shift+Tab")
    settle()
    key(*["BackSpace"] * 3)
    type_text(str(x))
    key("Return")
    settle()
    key(*["BackSpace"] * 2)
    type_text(str(y))
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    hear("the notice", NOTICE)
    key("Return")
    hear("the hit and the score", "Right! Well Done!! Done 1, Right 0, % Right 0")

    # "Click for next": the next exercise's angles, as the focus returns to X.
    key("Return")
    new_angles = check.wait_for("the next angles", lambda: angles(app))
    hear("the next angles", f"{new_angles[0]}, {new_angles[1]}. {score(app)}")

    # The greeting.
    type_text("999")
    key("Return")
    settle()
    type_text("999")
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    hear("the greeting", "Thank you Zorvan!")

    # Help reads the instructions, and again when chosen again.
    key("alt+h")
    memo = check.wait_for("the instructions to be made", lambda: next(
        n for n in walk(app) if n.getRoleName() == "text" and n.name == "Instructions"))
    lines = memo.queryText().getText(0, -1).split("\n")
    if len([line for line in lines if line.strip()]) != 10 or len(lines) != 12:
        check.fail(f"the instructions have {len(lines)} lines")
    instructions = " ".join(" ".join(lines).split())
    hear("the instructions", instructions)
    key("alt+h")
    hear("the instructions again", instructions)

    sweep(app)
    quit_program(check)
    check.done()


main()
