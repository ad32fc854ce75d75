#!/usr/bin/env bash
# The start-up benchmark: on a private X display with a window manager, so that activation is
# the real one, runs the program's start-up (startup_preop), a window of the same size showing one
# label (startup_label, the floor the program is held to) and a bare one (startup_bare) in turn,
# prints the medians of the time to the active window and of the peak memory, with the ratios of
# the program's to each.
#
#   bench/startup.sh [BUILD_DIR [RUNS]]      BUILD_DIR defaults to build/default, RUNS to 100
#
# Build the three programs first:
#   cmake --build --preset default --target startup_preop startup_label startup_bare startup_runner
# The programs' own output goes to BUILD_DIR/bench/startup/startup.log, the samples of every run
# to samples.csv beside it, the desktop's daemons' to desktop/*.log there.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/e2e/desktop.sh
build=$(realpath "${1:-build/default}")
runs=${2:-100}
bench=$build/bench
for program in startup_preop startup_label startup_bare startup_runner; do
  [ -x "$bench/$program" ] || {
    echo "$bench/$program is missing: build it first (see the head of $0)" >&2
    exit 1
  }
done
work=$bench/startup
mkdir -p "$work"
log=$work/startup.log
: >"$log"
# The end-to-end tests' openbox desktop, without accessibility.
PREOP_DESKTOP_ACCESSIBILITY=0 preop_desktop_for_script "$work/desktop" openbox

echo "== programs" >>"$log"
echo "display $DISPLAY, locale $LANG, build $build"
"$bench/startup_runner" --runs "$runs" --warmup 3 --log "$log" --samples "$work/samples.csv" \
  "$bench/startup_preop" "$bench/startup_label" "$bench/startup_bare" | tee "$work/summary.txt"
# The measured window must be question 1 at its size, or the figures mean something else.
grep -q '^startup_preop  *FrmLeeftijd 539x402 ' "$work/summary.txt" || {
  echo "startup_preop did not end on FrmLeeftijd at 539x402" >&2
  exit 1
}
