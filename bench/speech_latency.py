"""What a blind user waits for at a page change: from the key press on Next (and on Previous) to
the first word Orca says of the new page, taken from the times of Orca's speech log. The wizard
against a bare pair of Qt windows with the same labels (bench_speech_bare), under the same Orca,
in alternating blocks of rounds, so that drift of the machine falls on both alike. Each block
starts the program afresh: its first Next is the second page's first showing (the wizard creates
the page then), every other change shows a page shown before; the two are reported apart.

Run by speech_latency.sh on the private accessibility desktop of tests/e2e/desktop.sh:
    python3 speech_latency.py --wizard PATH --bare PATH --logs DIR [--rounds N]
Prints the median and quartiles of each, first showings and pages shown before, and the wizard's
medians over the bare one's.
"""

import argparse
import datetime
import os
import re
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import screen_reader  # noqa: E402

_STAMP = re.compile(rb"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'", re.MULTILINE)
# Rounds a start: one first showing and 2 * BLOCK - 1 changes to pages shown before.
BLOCK = 2
PAUSE = 0.6  # past the double-click interval: a deliberate key, not the rest of a gesture


def spoken_since(path, offset):
    """(seconds since midnight, text) of every utterance after offset in Orca's log."""
    with open(path, "rb") as log:
        log.seek(offset)
        data = log.read()
    return [
        (int(h) * 3600 + int(m) * 60 + float(s), text.decode("utf-8", "replace"))
        for h, m, s, text in _STAMP.findall(data)
    ]


def now_of_day():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def key_to_word(orca, key, first_words, timeout=15.0):
    """Presses key and returns the seconds until Orca said one of first_words (the new page's
    first utterance), or None."""
    offset = os.path.getsize(orca.debug_path)
    pressed = now_of_day()
    subprocess.run(["xdotool", "key", key], check=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for at, text in spoken_since(orca.debug_path, offset):
            if any(text.startswith(word) for word in first_words):
                return at - pressed
        time.sleep(0.005)
    return None


def wait_said(orca, text, timeout=15.0):
    orca.wait_for(text, timeout=timeout)


def block(orca, executable, log, rounds, answer_first):
    """Starts the program, takes rounds of Next and Previous by Space, and ends it. Returns the
    first change (the second page's first showing) and the others."""
    times = []
    orca.mark()
    program = subprocess.Popen([executable], stdout=log, stderr=subprocess.STDOUT)
    try:
        wait_said(orca, "Volgende push button.", timeout=30.0)
        if answer_first:
            # The wizard's question 1 needs an answer: Tab to "< 16", Down to "16 - 50", Space.
            for key in ("Tab", "Down"):
                subprocess.run(["xdotool", "key", key], check=True)
                time.sleep(0.3)
            subprocess.run(["xdotool", "key", "space"], check=True)
            time.sleep(0.3)
            subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
            wait_said(orca, "Volgende push button.")
        for _ in range(rounds):
            time.sleep(PAUSE)
            orca.mark()
            times.append(key_to_word(orca, "space", ["preoperatief onderzoek"]))
            # The second page comes back with the focus where it was left: on Previous after
            # the first round.
            focused = orca.wait_until(
                "the second page's focus",
                lambda said: any(t.endswith(" push button.") for t in said) and said,
            )
            if not any(t == "Vorige push button." for t in focused):
                time.sleep(PAUSE)
                orca.mark()
                subprocess.run(["xdotool", "key", "Tab"], check=True)
                wait_said(orca, "Vorige push button.")
            time.sleep(PAUSE)
            times.append(key_to_word(orca, "space", ["preoperatief onderzoek"]))
            wait_said(orca, "Volgende push button.")
    finally:
        program.kill()
        program.wait()
    return times[:1], times[1:]


def summary(name, times):
    good = sorted(t for t in times if t is not None)
    q = statistics.quantiles(good, n=4) if len(good) > 1 else good * 3
    missed = len(times) - len(good)
    print(
        f"{name:22s} median {q[1] * 1000:6.1f} ms  quartiles {q[0] * 1000:6.1f} .. "
        f"{q[2] * 1000:6.1f} ms  ({len(good)} changes{f', {missed} unheard' if missed else ''})"
    )
    return q[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wizard", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--logs", required=True)
    parser.add_argument("--rounds", type=int, default=20)
    args = parser.parse_args()
    os.makedirs(args.logs, exist_ok=True)
    orca = screen_reader.ScreenReader(args.logs, "bench")
    # Per program: first showings, pages shown before.
    wizard, bare = ([], []), ([], [])
    try:
        with open(os.path.join(args.logs, "programs.log"), "ab") as log:
            done = 0
            while done < args.rounds:
                n = min(BLOCK, args.rounds - done)
                order = [(wizard, args.wizard, True), (bare, args.bare, False)]
                if (done // BLOCK) % 2:
                    order.reverse()
                for (first, again), executable, answer in order:
                    new_first, new_again = block(orca, executable, log, n, answer)
                    first += new_first
                    again += new_again
                done += n
    finally:
        orca.stop()
    wf = summary("wizard, first showing", wizard[0])
    bf = summary("bare, first showing", bare[0])
    wa = summary("wizard, shown before", wizard[1])
    ba = summary("bare, shown before", bare[1])
    print(f"wizard / bare: first showing {wf / bf:.2f}, shown before {wa / ba:.2f}")


if __name__ == "__main__":
    main()
