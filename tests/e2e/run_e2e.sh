#!/usr/bin/env bash
# The end-to-end test: runs one of the tests beside this script on the installed program inside a
# private desktop of its own (desktop.sh), so that any number of them run side by side.
#
#   run_e2e.sh PREFIX WORK_DIR SCRIPT [unittest arguments]
#
# SCRIPT may also be the absolute path of a test program of the build (a Qt test that needs a
# real desktop's platform), run there with the arguments after it.
#
# PREFIX is the program installed as a user gets it (cmake --install; the test e2e_install does
# it once for all). Logs of every daemon and of every run of the program stay in WORK_DIR.
#
#   PREOP_DESKTOP        the desktop to run on (desktop.sh's preop_desktop_start_KIND; openbox)
#   PREOP_E2E_SPOOLER=1  the test prints: it gets a print spooler of its own
#                        (scripts/test-services.sh) under WORK_DIR, which it alone prints to
#   PREOP_E2E_TESTS      the test classes (or Class.method) of SCRIPT to run, separated by
#                        spaces: a long script run in groups side by side; all when unset
#
# Exit status: 0 passed, 1 failed, 77 skipped: a desktop that cannot start here is a skip, except
# under CI (CI=true), where every problem fails the test.
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 PREFIX WORK_DIR SCRIPT [unittest arguments]" >&2
  exit 2
fi
prefix=$1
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

installed=$prefix/bin/preop
if [ ! -x "$installed" ]; then
  echo "FAILED: the install has no $installed"
  exit 1
fi

. "$here/desktop.sh"
. "$here/../../scripts/test-services.sh"
cleanup() {
  preop_desktop_stop
  preop_stop_test_services
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# No test prints on a spooler another test uses: one that prints has its own, the others none.
if [ "${PREOP_E2E_SPOOLER:-}" = 1 ]; then
  preop_start_test_spooler "$work/cups" >"$work/logs/spooler.log" 2>&1
  # Elsewhere the test runs without printing; under CI the printouts must be checked.
  if [ "${PREOP_TEST_CUPS:-}" != 1 ] && [ "${CI:-}" = true ]; then
    echo "FAILED: no print spooler for the test: $(cat "$work/logs/spooler.log")"
    exit 1
  fi
else
  unset PREOP_TEST_CUPS PREOP_CUPS_PDF_DIR PREOP_CUPS_PRINTER PREOP_CUPS_LOG_DIR
  export CUPS_SERVER="$work/no-spooler.sock"
fi

preop_desktop_start "$work/desktop" ||
  skip_or_fail "no desktop for the end-to-end test: $PREOP_DESKTOP_ERROR"

if [ "${script#/}" != "$script" ]; then
  "$script" "$@"
else
  read -ra picked <<<"${PREOP_E2E_TESTS:-}"
  /usr/bin/python3 "$here/$script" --program "$installed" --logs "$work/logs" "${picked[@]}" "$@"
fi
