# SPDX-License-Identifier: GPL-3.0-or-later
"""When a listener hears what Orca says. Orca's debug log has when each utterance was sent,
each key press and each interruption; how long each utterance takes to speak is measured
by speaking it with espeak-ng through speech-dispatcher, at Orca's default rate, into a
file (ALSA's file device), and counting the samples."""

import calendar
import os
import re
import subprocess
import time

# Orca's default voice, as its log shows it: "SD rate 2, pitch 10, volume 100, language
# en-us", punctuation MOST.
SPD_SAY = ["spd-say", "--wait", "-r", "2", "-p", "10", "-i", "100", "-l", "en-US", "-m", "most"]

STAMP = r"(\d\d):(\d\d):(\d\d\.\d+) - "
EVENT = re.compile(
    STAMP + r"SPEECH OUTPUT: '(.*?)' ?\[?\{"
    r"|" + STAMP + r"DEFAULT: Interrupting presentation"
    r"|type=ATSPI_KEY_PRESSED_EVENT.*?keyval_name=\((.*?)\).*?time=([\d.]+)", re.S)


class Event:
    def __init__(self, at, kind, text):
        self.at, self.kind, self.text = at, kind, text

    def __repr__(self):
        return f"{self.kind}@{self.at:.3f}:{self.text!r}"


def events(log_text):
    """Utterances ("speech"), interruptions ("stop") and key presses ("key"), in order,
    each with its time in seconds of the day (UTC, as Orca's stamps are)."""
    found = []
    for m in EVENT.finditer(log_text):
        if m.group(4) is not None:
            at = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
            found.append(Event(at, "speech", " ".join(m.group(4).split())))
        elif m.group(5) is not None:
            at = int(m.group(5)) * 3600 + int(m.group(6)) * 60 + float(m.group(7))
            found.append(Event(at, "stop", ""))
        else:
            epoch = float(m.group(9))
            day = epoch - calendar.timegm(time.gmtime(epoch)[:3] + (0, 0, 0))
            found.append(Event(day, "key", m.group(8)))
    return found


class Voice:
    """Speaks texts into a file through a speech-dispatcher of its own, and tells how long
    each took."""

    def __init__(self, folder):
        self.folder = folder
        home = os.path.join(folder, "home")
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"), exist_ok=True)
        runtime = os.path.join(folder, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "alsa"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n')
        # The file's name says the samples' rate, channels and bits.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write('pcm.!default { type file; slave.pcm "null"; format "raw"; '
                    f'truncate false; file "{folder}/speech-%r-%c-%b.raw" }}\n')
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime)
        self.seconds = {}

    def _samples_file(self):
        for name in os.listdir(self.folder):
            m = re.fullmatch(r"speech-(\d+)-(\d+)-(\d+)\.raw", name)
            if m:
                rate, channels, bits = map(int, m.groups())
                return os.path.join(self.folder, name), rate * channels * bits // 8
        return None, 1

    def length(self, text):
        if text not in self.seconds:
            path, _ = self._samples_file()
            before = os.path.getsize(path) if path else 0
            subprocess.run(SPD_SAY + ["--", text], env=self.env, check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            path, per_second = self._samples_file()
            if path is None:
                raise RuntimeError("speech-dispatcher wrote no sound")
            self.seconds[text] = (os.path.getsize(path) - before) / per_second
        return self.seconds[text]


def heard(found, voice):
    """When each utterance starts to be heard, or None if it is cut off before it starts:
    speech-dispatcher speaks one after another, and an interruption drops what is playing
    and what waits."""
    starts = {}
    free_at = 0.0
    for i, event in enumerate(found):
        if event.kind == "stop":
            free_at = event.at
            for j in list(starts):
                if starts[j] is not None and starts[j] > event.at:
                    starts[j] = None
        elif event.kind == "speech":
            starts[i] = max(event.at, free_at)
            free_at = starts[i] + voice.length(event.text)
    return starts


def delay_until_heard(found, voice, index):
    """Seconds from the last key press before utterance `index` until it is heard, and
    what was heard before it since that press."""
    starts = heard(found, voice)
    press = max(i for i in range(index) if found[i].kind == "key")
    before = [found[i].text for i in range(press, index)
              if found[i].kind == "speech" and starts.get(i) is not None]
    if starts[index] is None:
        return None, before
    return starts[index] - found[press].at, before


def speech_seconds(found, voice):
    """Seconds of speech actually heard: each utterance until it ends or is cut off."""
    starts = heard(found, voice)
    total = 0.0
    spoken = sorted((s, i) for i, s in starts.items() if s is not None)
    cuts = [e.at for e in found if e.kind == "stop"]
    for n, (start, i) in enumerate(spoken):
        end = start + voice.length(found[i].text)
        later = [c for c in cuts if c > start]
        if later:
            end = min(end, later[0])
        total += max(0.0, end - start)
    return total
