#!/usr/bin/env bash
# The page-change benchmark: on a private X display with a window manager, real clicks change the
# wizard's page and switch a bare pair of Qt windows, alternately in one program
# (bench_page_change), which prints the medians and their ratio.
#
#   bench/page_change.sh [BUILD_DIR [ROUNDS]]   BUILD_DIR defaults to build/default, ROUNDS to 40
#
# Build it first: cmake --build --preset default --target bench_page_change
# The program's own output goes to BUILD_DIR/bench/page_change/page_change.log, the desktop's
# daemons' to desktop/*.log beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/e2e/desktop.sh
build=$(realpath "${1:-build/default}")
rounds=${2:-40}
bench=$build/bench
[ -x "$bench/bench_page_change" ] || {
  echo "$bench/bench_page_change is missing: build it first (see the head of $0)" >&2
  exit 1
}
command -v xdotool >/dev/null || {
  echo "xdotool is not installed" >&2
  exit 1
}
work=$bench/page_change
mkdir -p "$work"
log=$work/page_change.log
: >"$log"
# The end-to-end tests' openbox desktop, without accessibility.
PREOP_DESKTOP_ACCESSIBILITY=0 preop_desktop_for_script "$work/desktop" openbox

echo "display $DISPLAY, locale $LANG, build $build"
"$bench/bench_page_change" --rounds "$rounds" 2>>"$log" | tee "$work/summary.txt"
