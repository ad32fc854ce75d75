"""A real screen reader for the end-to-end tests: Orca, started through orca_launcher.py on the
private desktop of desktop.sh, and what it says, read from its debug file.

Orca speaks its own words (roles, states, "Screen reader on.") in English here, whatever the
program's language: the tests check the program's texts, and Orca's own vocabulary stays fixed.
"""

import os
import re
import signal
import subprocess
import sys
import time

LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")

# Every entry of the debug file begins a line with its time of day; an utterance may hold line
# breaks of its own (a message box's text), so entries are split on these and not on lines.
_ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.MULTILINE)
_ENTRY_BYTES = re.compile(rb"^\d\d:\d\d:\d\d\.\d+ - ", re.MULTILINE)
_SPEECH = "SPEECH OUTPUT: '"
# After the closing quote Orca logs the voice: "{...}", " {...}", "[{...}]" or
# " voice=uppercase{...}".
_VOICE = re.compile(r"'(?: voice=\w+)? ?\[?\{")

START_TIMEOUT = 30.0

# The program's double-click interval, in seconds: a key on a navigation button within it after a
# page change, and any key within it after a message box appears, is taken for the rest of the
# gesture that got there. The desktop may set it (XSETTINGS) and say so here; Qt's default
# otherwise.
DOUBLE_CLICK = int(os.environ.get("PREOP_DOUBLE_CLICK_MS", "400")) / 1000.0
STOP_TIMEOUT = 5.0


class ScreenReaderError(AssertionError):
    """Orca did not say what the test waited for."""


def plain(text):
    """A text as heard: its line breaks are pauses, and the log indents the lines after the first
    of an entry; so every run of blanks and line breaks counts as one blank."""
    return " ".join(text.split())


def parse_utterances(log_text):
    """The utterances of an Orca debug log, in order, each with its blanks made plain."""
    said = []
    starts = [m.end() for m in _ENTRY.finditer(log_text)]
    ends = [m.start() for m in _ENTRY.finditer(log_text)][1:] + [len(log_text)]
    for start, end in zip(starts, ends):
        entry = log_text[start:end]
        if not entry.startswith(_SPEECH):
            continue
        body = entry[len(_SPEECH) :]
        voices = list(_VOICE.finditer(body))
        said.append(plain(body[: voices[-1].start()] if voices else body.rstrip().rstrip("'")))
    return said


class ScreenReader:
    """One run of Orca. said() is everything spoken since the start; mark() and since() follow
    what a step made it say."""

    def __init__(self, logs, name="orca"):
        self.debug_path = os.path.join(logs, f"{name}-speech.log")
        self._prefs = os.path.join(logs, f"{name}-prefs")
        os.makedirs(self._prefs, exist_ok=True)
        self._log = open(os.path.join(logs, f"{name}.log"), "ab")
        env = dict(os.environ)
        # Orca's own words in English; the settings it would store go nowhere; and the toolkit
        # bridge that desktop.sh keeps out of the driver is not Orca's concern either way.
        env.update(LANGUAGE="en", LC_MESSAGES="C.UTF-8", GSETTINGS_BACKEND="memory")
        env.pop("NO_AT_BRIDGE", None)
        self.process = subprocess.Popen(
            [sys.executable, LAUNCHER, "--debug-file", self.debug_path, "-u", self._prefs],
            stdin=subprocess.DEVNULL,
            stdout=self._log,
            stderr=subprocess.STDOUT,
            env=env,
        )
        self._mark = 0
        # The log grows by megabytes: it is read on from where the last look ended, and what was
        # said is kept.
        self._read_to = 0
        self._pending = b""
        self._said = []
        try:
            self.wait_for("Screen reader on.", timeout=START_TIMEOUT, since_mark=False)
        except Exception:
            self.stop()
            raise

    def stop(self):
        """Ends Orca as its own shutdown signal does, and kills it if it does not go."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=STOP_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()

    def said(self):
        try:
            with open(self.debug_path, "rb") as log:
                log.seek(self._read_to)
                data = log.read()
        except FileNotFoundError:
            return list(self._said)
        self._read_to += len(data)
        self._pending += data
        starts = [m.start() for m in _ENTRY_BYTES.finditer(self._pending)]
        if not starts:
            return list(self._said)
        # Every entry but the last is whole; the last one too once it is an utterance that has
        # been written up to its voice, which ends it.
        cut = starts[-1]
        last = self._pending[cut:]
        if last.split(b" - ", 1)[-1].startswith(_SPEECH.encode()) and last.endswith(b"}\n"):
            cut = len(self._pending)
        self._said += parse_utterances(self._pending[:cut].decode("utf-8", errors="replace"))
        self._pending = self._pending[cut:]
        return list(self._said)

    def mark(self):
        """From now on since() and wait_for() look only at what is said after this moment."""
        self._mark = len(self.said())

    def since(self):
        return self.said()[self._mark :]

    def wait_until(self, what, probe, timeout=15.0, since_mark=True):
        """Waits until probe, given what was said (since the mark), returns something true, and
        returns that."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.since() if since_mark else self.said()
            result = probe(said)
            if result:
                return result
            if self.process.poll() is not None:
                raise ScreenReaderError(
                    f"Orca exited with {self.process.returncode} before it said {what}"
                )
            if time.monotonic() > deadline:
                raise ScreenReaderError(
                    f"Orca did not say {what} within {timeout:.0f} s; it said {said!r}"
                )
            time.sleep(0.02)

    def wait_for(self, *expected, timeout=15.0, since_mark=True):
        """Waits until every expected text has been said (each one a whole utterance or a part of
        one, in the order given) since the mark, and returns what was said by then."""
        expected = [plain(text) for text in expected]

        def found(said):
            at = 0
            for text in expected:
                while at < len(said) and text not in said[at]:
                    at += 1
                if at == len(said):
                    return None
                at += 1
            return said

        return self.wait_until(repr(expected), found, timeout, since_mark)
