# SPDX-License-Identifier: GPL-3.0-or-later
"""When a pupil hears a miss's verdict on the web page with Orca: from Orca's debug logs of
runs of tests/e2e/run-web-screen-reader (kept with VORLANE_KEEP_ORCA_LOG), the time from the
check's Enter press to the moment the verdict starts to be heard, as the desktop's lesson by
ear times it (tests/e2e/speech_time.py). Each utterance's length is measured here, outside
the test's session: measured inside it, beside Orca's own speech, most lengths came out as
no sound at all.
Usage: python3 bench/web/miss_heard.py [--text=VERDICT] ORCA-LOG...   (see docs/screen-reader.md)
--text times another verdict instead, such as "Right! Well Done!!"."""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
import speech_time  # noqa: E402

MISS = "You are within 1.0 of the answer"


def miss_heard(found, voice, verdict):
    """The verdict's first delay, what was heard before it, and how often it was read
    before the next key press."""
    index = next(i for i, e in enumerate(found) if e.kind == "speech" and verdict in e.text)
    # The test presses its next key once Orca has sent everything, not once it has been
    # spoken at these lengths: what came after does not cut this short for a listener.
    delay, before = speech_time.delay_until_heard(found[:index + 1], voice, index)
    press = max(i for i in range(index) if found[i].kind == "key")
    following = next((i for i in range(index, len(found)) if found[i].kind == "key"), len(found))
    readings = sum(1 for e in found[press:following] if e.kind == "speech" and verdict in e.text)
    return delay, before, readings


def main():
    logs = [a for a in sys.argv[1:] if not a.startswith("--text=")]
    verdict = next((a[7:] for a in sys.argv[1:] if a.startswith("--text=")), MISS)
    with tempfile.TemporaryDirectory() as folder:
        voice = speech_time.Voice(folder)
        delays = []
        for log in logs:
            with open(log, encoding="utf-8", errors="replace") as f:
                delay, before, readings = miss_heard(speech_time.events(f.read()), voice, verdict)
            shown = "cut off" if delay is None else f"{delay:.2f} s"
            print(f"{log}: heard {shown} after the key press, read {readings} time(s), "
                  f"after {before!r}")
            if delay is not None:
                delays.append(delay)
        if delays:
            print(f"median {statistics.median(delays):.2f} s, range {min(delays):.2f} to "
                  f"{max(delays):.2f} s, over {len(delays)} runs")


main()
