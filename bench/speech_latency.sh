#!/usr/bin/env bash
# The speech-latency benchmark: on the private accessibility desktop of the end-to-end tests,
# with Orca running, a key press on Next or Previous to the first word Orca says of the new page,
# for the installed wizard and for a bare pair of Qt windows with the same labels
# (bench_speech_bare), side by side in one run (speech_latency.py prints the medians and their
# ratio).
#
#   bench/speech_latency.sh [BUILD_DIR [ROUNDS]]   BUILD_DIR defaults to build/default, ROUNDS to 20
#   (a start every two rounds: ROUNDS / 2 first showings of each program)
#
# Build it first: cmake --build --preset default --target preop bench_speech_bare
# Every daemon's output, Orca's speech log and the programs' output go to
# BUILD_DIR/bench/speech_latency/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
rounds=${2:-20}
work=$build/bench/speech_latency
for program in "$build/app/preop" "$build/bench/bench_speech_bare"; do
  [ -x "$program" ] || {
    echo "$program is missing: build it first (see the head of $0)" >&2
    exit 1
  }
done
rm -rf -- "$work"
mkdir -p "$work"
. tests/e2e/desktop.sh
preop_desktop_for_script "$work/desktop"
echo "display $DISPLAY, locale $LANG, build $build"
/usr/bin/python3 bench/speech_latency.py --wizard "$build/app/preop" \
  --bare "$build/bench/bench_speech_bare" --logs "$work" --rounds "$rounds" |
  tee "$work/summary.txt"
