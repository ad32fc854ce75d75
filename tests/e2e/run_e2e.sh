#!/usr/bin/env bash
# The end-to-end test: installs the program from the build tree into a folder of its own, starts
# a private desktop (desktop.sh) and runs one of the tests beside this script on the installed
# program (test_wizard.py: the walks through the accessibility bus; test_desktop_input.py: real
# mouse input and the window manager; test_side_windows.py: placement, Escape, windows destroyed
# from outside; test_french.py: the program in French, and in Dutch under other locales).
#
#   run_e2e.sh BUILD_DIR WORK_DIR SCRIPT [unittest arguments]
#
# BUILD_DIR is installed with cmake --install. Logs of the install, of every daemon and of every run
# of the program stay in WORK_DIR.
#
# Exit status: 0 passed, 1 failed, 77 skipped: a desktop that cannot start here is a skip, except
# under CI (CI=true), where every problem fails the test.
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 BUILD_DIR WORK_DIR SCRIPT [unittest arguments]" >&2
  exit 2
fi
build_dir=$1
work=$2
script=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)

skip_or_fail() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $1"
    exit 1
  fi
  echo "SKIPPED: $1"
  exit 77
}

rm -rf -- "$work"
mkdir -p "$work/logs"

# The installed layout, as a user gets it.
prefix=$work/prefix
if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/logs/install.log" 2>&1; then
  echo "FAILED: cmake --install $build_dir (see $work/logs/install.log)"
  exit 1
fi
installed=$prefix/bin/preop
if [ ! -x "$installed" ]; then
  echo "FAILED: the install has no $installed"
  exit 1
fi

. "$here/desktop.sh"
trap preop_desktop_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
preop_desktop_start "$work/desktop" ||
  skip_or_fail "no desktop for the end-to-end test: $PREOP_DESKTOP_ERROR"

/usr/bin/python3 "$here/$script" --program "$installed" --logs "$work/logs" "$@"
