#!/usr/bin/env bash
# Regenerates docs/screenshots/: every wizard page, a message box, the BMI calculator with a
# computed index, the four reference windows and the explanation of the result (alone, and with
# the result page as the whole screen), taken from the installed program on a private virtual
# display with a window manager, driven through the accessibility bus (the same driver as the
# end-to-end test, tests/e2e/).
#
#   scripts/screenshots.sh [--lang fr] [--scale FACTOR] [BUILD_DIR]
#
# BUILD_DIR defaults to build/default; it is configured when it does not exist yet, and the
# program is built in it. The shots replace docs/screenshots/*.png only when all were taken.
# --scale FACTOR (1.25, 1.5, 2, ...) runs the program at that display scale, on a screen with
# FACTOR times the pixels, and names the shots scale-FACTORx-*.png. --lang fr runs the program in
# French (fr_BE.UTF-8) and names the shots fr-*.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scale=
lang=
if [ "${1:-}" = --lang ]; then
  lang=${2:?--lang needs a language}
  shift 2
fi
if [ "${1:-}" = --scale ]; then
  scale=${2:?--scale needs a factor}
  shift 2
  if ! [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    echo "Not a scale factor: $scale" >&2
    exit 2
  fi
fi
build=${1:-$root/build/default}
out=$root/docs/screenshots

. "$root/scripts/packages.sh"
preop_install_packages build run test

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target preop

work=$(mktemp -d /tmp/preop-screenshots.XXXXXX)
. "$root/tests/e2e/desktop.sh"
cleanup() {
  preop_desktop_stop
  rm -rf -- "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
program=$(find "$prefix" -type f -name preop -perm -u+x | head -n 1)
if [ -z "$program" ]; then
  program=$prefix/bin/preop
  install -D -m 0755 "$build/app/preop" "$program"
fi

shot_options=()
[ -n "$lang" ] && shot_options+=(--lang "$lang")
if [ -n "$scale" ]; then
  shot_options+=(--scale "$scale")
  PREOP_DESKTOP_SCREEN=$(awk -v s="$scale" 'BEGIN { printf "%dx%dx24", 1280 * s, 1024 * s }')
  export PREOP_DESKTOP_SCREEN
fi
if ! preop_desktop_start "$work/desktop"; then
  echo "No desktop for the screenshots: $PREOP_DESKTOP_ERROR" >&2
  exit 1
fi

if ! /usr/bin/python3 "$root/tests/e2e/take_screenshots.py" \
  --program "$program" --out "$work/shots" --log "$work/preop.log" "${shot_options[@]}"; then
  echo "Screenshots failed; the program's output:" >&2
  cat "$work/preop.log" >&2
  exit 1
fi

mkdir -p "$out"
cp "$work"/shots/*.png "$out"/
echo "Screenshots in $out"
