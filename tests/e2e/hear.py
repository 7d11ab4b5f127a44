# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives Vorlane from the keyboard with the screen reader Orca running, and checks what
Orca said, from its own debug log: the angles once per exercise, each kind of verdict (a
miss heard first, within 2 s of the key press), the score after a hit, the notice (opened
from the keyboard and by the mouse), the instructions and what follows "Okay", keypad
Enter (Orca's "where am I") moving nothing, and flat review reaching the score. Then asks
every text control's text interface for every unit at every offset, each call with a short
timeout, and checks each answer. With VORLANE_LESSON=N it then plays a lesson of N
exercises and prints its figures.
Usage: hear.py PROGRAM ORCA-DEBUG-LOG SCRATCH-FOLDER"""

import math
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import speech_time
from orca_log import Ear, day_seconds
from session import (NOTICE, Checks, candidates, degrees, find_app, focused, key, quit_program,
                     start_program, type_text, walk, xdotool)

PROGRAM, ORCA_LOG, SCRATCH = sys.argv[1], sys.argv[2], sys.argv[3]
check = Checks("screen reader")
voice = speech_time.Voice(os.path.join(SCRATCH, "voice"))
ear = Ear(check, ORCA_LOG, voice)
said, hear, log_events, listen = ear.said, ear.hear, ear.events, ear.listen
# The longest a pupil may wait, from the key press, to start hearing the verdict of a miss.
VERDICT_WITHIN = 2.0


def presses_taken():
    return ear.text().count("Dequeued mouse:button:1p")


def click_as_a_person(node):
    """Presses the mouse on the control and lets go once Orca has taken the press in, as a
    person's click lasts a moment. Orca asks which window is active only when it comes to
    a press, and the press reaches it after the program's own events: if by then the click
    has opened a box, Orca takes the box for the window it already knew of, and says
    nothing of it."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    before = presses_taken()
    xdotool("mousemove", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "mousedown", "1")
    check.wait_for("Orca to take in the mouse press", lambda: presses_taken() > before)
    xdotool("mouseup", "1")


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


class Unit:
    def __init__(self, content, start, end):
        self.content, self.startOffset, self.endOffset = content, start, end


def expected_line(text, offset):
    """The line that holds the offset, with its newline; at the end, the last line."""
    if not text:
        return 0, 0
    at = min(offset, len(text) - 1)
    start = text.rfind("\n", 0, at) + 1
    end = text.find("\n", at)
    return start, len(text) if end < 0 else end + 1


def sweep(app):
    """Every boundary at every offset of every text control, each call with a timeout, and
    each answer checked: a unit of the text where it says it is, nothing before the first
    unit or after the last, a character and a line as the text has them."""
    pyatspi.setTimeout(3000, 15000)
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                  pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
                  pyatspi.TEXT_BOUNDARY_LINE_END]
    calls = 0
    wrong = []
    for node in [n for n in walk(app) if n.getRoleName() == "text"]:
        text = node.queryText()
        whole = text.getText(0, -1)
        length = text.characterCount
        for offset in range(length + 1):
            for boundary in boundaries:
                answers = {}
                for query in (text.getTextAtOffset, text.getTextBeforeOffset,
                              text.getTextAfterOffset):
                    started = time.monotonic()
                    try:
                        answers[query.__name__] = Unit(*query(offset, boundary))
                    except GLib.Error as error:
                        check.fail(f"{node.name}: {query.__name__}({offset}, {boundary}) "
                                   f"gave no answer: {error.message}")
                    if time.monotonic() - started > 1.0:
                        check.fail(f"{node.name}: {query.__name__}({offset}, {boundary}) "
                                   f"took {time.monotonic() - started:.1f} s")
                    calls += 1
                at, before, after = (answers["getTextAtOffset"], answers["getTextBeforeOffset"],
                                     answers["getTextAfterOffset"])
                problems = []
                for name, unit in (("at", at), ("before", before), ("after", after)):
                    if not 0 <= unit.startOffset <= unit.endOffset <= length or \
                            unit.content != whole[unit.startOffset:unit.endOffset]:
                        problems.append(f"{name} gave {unit.content!r} as "
                                        f"{unit.startOffset}..{unit.endOffset}")
                if before.endOffset > at.startOffset or (at.startOffset == 0 and before.content):
                    problems.append(f"before gave {before.content!r} before {at.content!r}")
                if (after.startOffset < at.endOffset and at.endOffset < length) or \
                        (at.endOffset >= length and after.content):
                    problems.append(f"after gave {after.content!r} after {at.content!r}")
                if boundary == pyatspi.TEXT_BOUNDARY_CHAR and \
                        at.content != whole[offset:offset + 1]:
                    problems.append(f"the character is {at.content!r}")
                if boundary == pyatspi.TEXT_BOUNDARY_LINE_START and \
                        (at.startOffset, at.endOffset) != expected_line(whole, offset):
                    problems.append(f"the line is {at.content!r}")
                wrong += [f"{node.name} at {offset}, boundary {boundary}: {p}" for p in problems]
    if wrong:
        check.fail(f"{len(wrong)} wrong answers to text queries, first {wrong[:3]}")
    check.passed += 1
    print(f"screen reader: {calls} text queries answered, each rightly")


def heard_first(what, verdict):
    ear.heard_first(what, verdict, VERDICT_WITHIN)


def field_text(app, name):
    node = next(n for n in walk(app) if n.getRoleName() == "text" and n.name == name)
    return node.queryText().getText(0, -1)


def replace_entry(app, name, value):
    """Replaces what the focused entry holds, as a pupil would, until it holds the value:
    on a busy machine Qt's accessibility bridge now and then loses a key."""
    for _ in range(3):
        key("ctrl+a")
        time.sleep(0.2)
        type_text(value)
        time.sleep(0.3)
        if field_text(app, name) == value:
            return
    check.fail(f"{name} holds {field_text(app, name)!r}, not {value!r}")


def focus_of(app):
    return next((n for n in walk(app) if focused(n)), None)


def stays(what, app, node_name, keys):
    """Orca's "where am I" (keypad Enter) reads where the focus is, and moves nothing.
    Pressed once the keys before it are through: when Orca is slow to answer for a key,
    Qt's bridge hands the queued keys on, and then matches Orca's late answers to the wrong
    keys, so that it may hand on a press that Orca kept."""
    time.sleep(1.0)
    before = len(said())
    key(*keys)
    check.wait_for(f"Orca to answer {keys}", lambda: len(said()) > before)
    time.sleep(1.5)  # Qt hands on a key Orca has not answered within 100 ms
    now = focus_of(app)
    if now is None or now.name != node_name:
        check.fail(f"{what}: the focus moved to {now and now.name!r}")
    check.passed += 1


def flat_review_reaches_the_score(app):
    """From X, flat review line by line, up and then down: one line reads each score number
    with its label."""
    before = len(said())
    key("KP_Up")
    for _ in range(6):
        key("KP_Home")
        time.sleep(0.3)
    for _ in range(12):
        key("KP_Page_Up")
        time.sleep(0.3)
    key("KP_Subtract")  # back from flat review to the focus
    time.sleep(0.5)
    wanted = score(app).replace(",", "")
    lines = said()[before:]
    if not any(wanted in line for line in lines):
        check.fail(f"flat review never read {wanted!r}: {lines!r}")
    check.passed += 1


def until_heard(text, most=6):
    """Tab until Orca names the control."""
    for _ in range(most):
        before = len(said())
        key("Tab")
        try:
            check.wait_for(f"Orca to name a control", lambda: len(said()) > before, timeout=3)
        except SystemExit:
            raise
        time.sleep(0.4)
        if any(text in line for line in said()[before:]):
            return
    check.fail(f"Tab never reached {text!r}")


def lesson(app, exercises):
    """A lesson as a pupil plays it by ear, listening to the end of what is said before
    each key: each exercise missed once, then answered rightly, then "Click for next"."""
    for _ in range(exercises):
        bac, abd = check.wait_for("the angles", lambda: angles(app))
        x, y = candidates(degrees(bac), degrees(abd))[0]
        listen()
        replace_entry(app, "X", str(x + 1))
        key("Return")
        listen()
        replace_entry(app, "Y", str(y))
        key("Return")
        listen()
        key("Return")
        hear("a miss", "You are within ")
        listen()
        key("shift+Tab")
        listen()
        replace_entry(app, "X", str(x))
        key("Return")
        listen()
        replace_entry(app, "Y", str(y))
        key("Return")
        listen()
        key("Return")
        hear("the hit", "Right! Well Done!!")
        listen()
        key("Return")  # Click for next
        # The entries emptied: the next exercise may draw the same two angles again.
        check.wait_for("the next exercise",
                       lambda: field_text(app, "X") == "" and field_text(app, "Y") == "")


VERDICTS = ("You are within ", "Right! Well Done!!", "Your X or Y isn't a number.",
            "Thank you Zorvan!")


def figures(started_at, ended_at):
    """Each verdict's delay until heard, and the seconds of speech heard against the time
    on screen."""
    found = log_events()
    window = [i for i, e in enumerate(found) if started_at <= e.at <= ended_at]
    delays = {}
    for i in window:
        text = found[i].text
        kind = next((v for v in VERDICTS if found[i].kind == "speech" and v in text), None)
        if kind:
            delays.setdefault(kind.strip(), []).append(
                speech_time.delay_until_heard(found, voice, i)[0])
    for kind, values in delays.items():
        shown = ", ".join("cut off" if v is None else f"{v:.2f}" for v in values)
        print(f"screen reader: verdict {kind!r}: heard {shown} s after the key press")
    part = [found[i] for i in window]
    speech = speech_time.speech_seconds(part, voice)
    told = sum(1 for e in part if e.kind == "speech" and "Draw BAC" in e.text)
    print(f"screen reader: {speech:.1f} s of speech in {ended_at - started_at:.1f} s on screen; "
          f"the angles read {told} times")


def main():
    shown_at = day_seconds()
    start_program(check, PROGRAM)
    app = check.wait_for("the program on the accessibility bus", find_app)

    # At start: the focus on X, and with it the two angles to draw.
    bac, abd = check.wait_for("the angles", lambda: angles(app))
    hear("the angles at start", f"{bac}, {abd}.")

    # Keypad Enter is Orca's "where am I": it reads X, and moves nothing.
    type_text("25")
    stays("keypad Enter in X", app, "X", ["KP_Enter"])

    # A miss, from the keyboard, waiting as a listener does for each thing to be said; the
    # angles are not read again in this exercise.
    landed = len(said())
    key("Return")
    hear("the focus moving on to Y", "Y text.")
    settle()
    type_text("25")
    stays("keypad Enter in Y", app, "Y", ["KP_Enter"])
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    miss = check.wait_for("the miss", lambda: feedback(app).startswith("You are within ")
                          and feedback(app))
    hear("the miss", miss)
    heard_first("the miss", miss)
    hear("the Y entry read whole", "25.", whole=True)
    again = [line for line in said()[landed:] if line.startswith("Draw BAC")]
    if again:
        check.fail(f"the angles were read again in the same exercise: {again!r}")
    distance = float(miss.split()[3])
    points = [p for p in candidates(degrees(bac), degrees(abd))
              if abs(math.dist(p, (25, 25)) - distance) < 0.051]
    if len(points) != 1:
        check.fail(f"the miss of {distance} leaves {points}")
    x, y = points[0]

    # Flat review from X reaches the score, each number with its label.
    key("shift+Tab")
    hear("X after the miss", "X text.")
    settle()
    flat_review_reaches_the_score(app)

    # Not a number: the focus is on "Click for next" afterwards.
    replace_entry(app, "X", "abc")
    key("Return")
    settle()
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    hear("an entry that is not a number", "Your X or Y isn't a number.")

    # Then rightly: the notice, then the verdict with the new score.
    key("shift+Tab", "shift+Tab", "shift+Tab")
    hear("back in X", "X text.")
    settle()
    replace_entry(app, "X", str(x))
    key("Return")
    hear("Y", "Y text.")
    settle()
    replace_entry(app, "Y", str(y))
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    hear("the notice", NOTICE)
    key("Return")
    hear("the hit and the score", "Right! Well Done!! Done 1, Right 0, % Right 0")

    # "Click for next": the next exercise's angles, as the focus returns to X, without the
    # score, which has been told.
    key("Return")
    new_angles = check.wait_for("the next angles", lambda: angles(app))
    hear("the next angles", f"{new_angles[0]}, {new_angles[1]}.")
    if "Done" in said()[ear.heard_until - 1]:
        check.fail(f"the score was read again: {said()[ear.heard_until - 1]!r}")

    # The greeting.
    type_text("999")
    key("Return")
    settle()
    type_text("999")
    key("Return")
    hear("the check button taking the focus", "Click here when you have entered X and Y values")
    key("Return")
    hear("the greeting", "Thank you Zorvan!")
    heard_first("the greeting", "Thank you Zorvan!")

    # Help reads the instructions, and again when chosen again; the focus stays where it
    # was, also with Alt held on after the H.
    key("alt+h")
    memo = check.wait_for("the instructions to be made", lambda: next(
        n for n in walk(app) if n.getRoleName() == "text" and n.name == "Instructions"))
    lines = memo.queryText().getText(0, -1).split("\n")
    if len([line for line in lines if line.strip()]) != 10 or len(lines) != 12:
        check.fail(f"the instructions have {len(lines)} lines")
    instructions = " ".join(" ".join(lines).split())
    hear("the instructions", instructions)
    xdotool("keydown", "alt")
    xdotool("key", "h")
    time.sleep(1.0)
    xdotool("keyup", "alt")
    hear("the instructions again", instructions)
    time.sleep(0.5)
    type_text("5")
    check.expect("a digit typed after Alt+H", lambda: field_text(app, "Y"), "9995")
    key("BackSpace")

    # "Okay": nothing has the focus, and the pupil is told where Tab goes.
    until_heard("Okay push button")
    key("Return")
    hear("where the keyboard goes", "Instructions closed. Press Tab to go back to X.")
    type_text("7")
    hear("where the keyboard goes, on typing", "Press Tab to go back to X.")
    key("Tab")
    hear("X again", "X text.")

    sweep(app)
    exercises = int(os.environ.get("VORLANE_LESSON", "0"))
    if exercises:
        key("Tab", "Tab", "Tab")  # to "Click for next"
        listen()
        key("Return")
        lesson_at = day_seconds()
        lesson(app, exercises)
        print(f"screen reader: the lesson of {exercises} exercises, listened to the end:")
        figures(lesson_at, day_seconds())
    print("screen reader: the whole session:")
    figures(shown_at, day_seconds())
    quit_program(check)

    # A notice opened by a mouse click is read in full: a fresh start, "Click for next"
    # clicked at once, which counts the first exercise as done.
    start_program(check, PROGRAM)
    app = check.wait_for("the program on the accessibility bus", find_app)
    check.wait_for("the angles", lambda: angles(app))
    time.sleep(1.0)
    button = check.wait_for("the button", lambda: next(
        n for n in walk(app) if n.getRoleName() == "push button" and n.name == "Click for next"))
    click_as_a_person(button)
    hear("the notice's title, opened by the mouse", "alert vorlane.")
    hear("the notice, opened by the mouse", NOTICE)
    key("Return")
    hear("the score after skipping", "Done 1, Right 0, % Right 0")
    quit_program(check)
    check.done()


main()
