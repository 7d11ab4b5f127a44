# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca has said, read from its debug log as it is written, and when a listener hears
it (with the lengths that speech_time measures)."""

import re
import time

import speech_time

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{", re.S)


def day_seconds():
    now = time.time()
    return now - (now // 86400) * 86400


class Ear:
    def __init__(self, check, log_path, voice):
        self.check, self.log_path, self.voice = check, log_path, voice
        self.heard_until = 0  # what has been checked so far, as a count of things said

    def text(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def said(self):
        return [" ".join(text.split()) for text in SPEECH.findall(self.text())]

    def events(self):
        return speech_time.events(self.text())

    def hear(self, what, text, timeout=20, whole=False):
        """Waits until Orca has said the text, within one utterance or as the whole of one,
        since the last check."""

        def found():
            spoken = self.said()
            for i in range(self.heard_until, len(spoken)):
                if spoken[i] == text if whole else text in spoken[i]:
                    return i + 1
            return None

        self.heard_until = self.check.wait_for(
            f"Orca to say {what}: {text!r} (it said {self.said()[self.heard_until:][-6:]!r})",
            found, timeout)
        self.check.passed += 1

    def heard_first(self, what, verdict, within):
        """The verdict is the first thing heard after the key press (past Orca's echo of the
        key), within `within` seconds of it."""
        found = self.events()
        index = max(i for i, e in enumerate(found) if e.kind == "speech" and verdict in e.text)
        delay, before = speech_time.delay_until_heard(found, self.voice, index)
        key_name = found[max(i for i in range(index) if found[i].kind == "key")].text
        echoes = {"return", "enter", key_name.lower()}
        if delay is None:
            self.check.fail(f"{what}: cut off before it was heard")
        if [b for b in before if b.strip().lower() not in echoes]:
            self.check.fail(f"{what}: heard after {before!r}")
        if delay > within:
            self.check.fail(f"{what}: heard {delay:.2f} s after the key press, after {before!r}")
        self.check.passed += 1
        print(f"{self.check.name}: {what} heard {delay:.2f} s after the key press")

    def listen(self):
        """Waits, as a listener does, until what Orca has said so far has been spoken."""
        found = self.events()
        starts = speech_time.heard(found, self.voice)
        ends = [start + self.voice.length(found[i].text) for i, start in starts.items()
                if start is not None]
        wait = max(ends, default=0.0) - day_seconds()
        time.sleep(min(max(wait, 0.0), 60.0) + 0.3)
