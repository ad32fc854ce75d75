#!/usr/bin/env bash
# The side windows and pages under a real X server and window manager (test_side_windows.py):
# placement frame included, Escape, and windows destroyed by another X client.
#
#   run_side_windows.sh PROGRAM WORK_DIR [unittest arguments]
#
# Logs of every daemon and of every run of the program stay in WORK_DIR.
# Exit status: 0 passed, 1 failed, 77 skipped: a desktop that cannot start here, or a missing
# xdotool, is a skip, except under CI (CI=true), where every problem fails the test.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM WORK_DIR [unittest arguments]" >&2
  exit 2
fi
program=$1
work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

skip_or_fail() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $1"
    exit 1
  fi
  echo "SKIPPED: $1"
  exit 77
}

command -v xdotool >/dev/null || skip_or_fail "xdotool is not installed"

rm -rf -- "$work"
mkdir -p "$work/logs"

. "$here/desktop.sh"
trap preop_desktop_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
preop_desktop_start "$work/desktop" ||
  skip_or_fail "no desktop for the side-window test: $PREOP_DESKTOP_ERROR"

/usr/bin/python3 "$here/test_side_windows.py" --program "$program" --logs "$work/logs" "$@"
