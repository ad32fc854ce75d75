"""Runs the installed Orca screen reader for a test, with two changes to how /usr/bin/orca starts:

- its debug file (--debug-file), where every utterance appears as a "SPEECH OUTPUT:" line, is
  written line by line, so that a test reads what was said the moment it is said (Orca opens it
  block-buffered);
- it does not look for other Orca instances of the same user: it would refuse to start beside
  them (or with --replace kill them), and the user may well run a screen reader of his own.

No speech server is started: the utterances are logged, not spoken, and no speech daemon is left
behind. Everything else is Orca's own start-up, with the arguments given here passed on:

    python3 orca_launcher.py --debug-file FILE -u PREFS_DIR
"""

import builtins
import functools
import importlib.machinery
import sys
import types

ORCA = "/usr/bin/orca"


def load_orca_script():
    loader = importlib.machinery.SourceFileLoader("orca_start_script", ORCA)
    module = types.ModuleType(loader.name)
    module.__file__ = ORCA
    loader.exec_module(module)
    return module


def main():
    start = load_orca_script()
    # The script opens the debug file with the bare name open: a line-buffered one in its
    # namespace takes its place.
    start.open = functools.partial(builtins.open, buffering=1)
    start.otherOrcas = lambda: []

    from orca import speech

    # The speech server is what would speak aloud; without one Orca logs each utterance only.
    speech._initSpeechServer = lambda module_name, server_info: None

    sys.argv = [ORCA] + sys.argv[1:]
    return start.main()


if __name__ == "__main__":
    sys.exit(main())
