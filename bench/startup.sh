#!/usr/bin/env bash
# The start-up benchmark: on a private X display with a window manager, so that activation is
# the real one, runs the program's start-up (startup_preop), a window of the same size showing one
# label (startup_label, the floor the program is held to) and a bare one (startup_bare) in turn,
# prints the medians of the time to the active window and of the peak memory, with the ratios of
# the program's to each.
#
#   bench/startup.sh [BUILD_DIR [RUNS]]      BUILD_DIR defaults to build/default, RUNS to 30
#
# Build the three programs first:
#   cmake --build --preset default --target startup_preop startup_label startup_bare startup_runner
# The X server's, the window manager's and the programs' own output go to
# BUILD_DIR/bench/startup/startup.log, the samples of every run to samples.csv beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
runs=${2:-30}
bench=$build/bench
for program in startup_preop startup_label startup_bare startup_runner; do
  [ -x "$bench/$program" ] || {
    echo "$bench/$program is missing: build it first (see the head of $0)" >&2
    exit 1
  }
done
for tool in Xvfb openbox dbus-daemon xprop; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed" >&2
    exit 1
  }
done

work=$bench/startup
mkdir -p "$work"
log=$work/startup.log
: >"$log"
pids=()
stop() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf -- "$work/config" "$work/runtime" "$work/display" "$work/bus-address"
}
trap stop EXIT

waitFor() { # tenths of a second, then the command
  local tries=$1 i
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The user's setting as the program meets it on a Dutch-speaking desktop: the Belgian Dutch
# locale (Qt's Dutch translations load), compiled into the work folder when the system lacks it.
unset LC_ALL LANGUAGE LC_MESSAGES LC_NUMERIC LC_CTYPE
lang=nl_BE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'nl_BE.utf-\?8'; then
  mkdir -p "$work/locale"
  if LANG=C localedef -i nl_BE -f UTF-8 "$work/locale/$lang" >>"$log" 2>&1; then
    export LOCPATH=$work/locale
  else
    echo "no nl_BE.UTF-8 locale: running under C.UTF-8" | tee -a "$log"
    lang=C.UTF-8
  fi
fi
export LANG=$lang
# A private runtime folder, as a desktop session has one.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"

# The X server picks a free display and writes its number once it accepts clients.
echo "== Xvfb" >>"$log"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
  3>"$work/display" </dev/null >>"$log" 2>&1 &
pids+=($!)
waitFor 100 grep -q '[0-9]' "$work/display" || {
  echo "Xvfb did not start, see $log" >&2
  exit 1
}
DISPLAY=:$(tr -dc '0-9' <"$work/display")
export DISPLAY

# A session bus as every desktop has one; without it the toolkit's bus library would start one
# of its own through the X server, and leave it running.
echo "== dbus-daemon" >>"$log"
dbus-daemon --session --nofork --nopidfile --print-address=3 \
  3>"$work/bus-address" </dev/null >>"$log" 2>&1 &
pids+=($!)
waitFor 100 grep -q 'unix:' "$work/bus-address" || {
  echo "the session bus did not start, see $log" >&2
  exit 1
}
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS

# Openbox with its system-wide settings only: new windows get the focus.
echo "== openbox" >>"$log"
mkdir -p "$work/config"
XDG_CONFIG_HOME=$work/config openbox --sm-disable </dev/null >>"$log" 2>&1 &
pids+=($!)
waitFor 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
  echo "openbox did not start, see $log" >&2
  exit 1
}

export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE \
  QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

echo "== programs" >>"$log"
echo "display $DISPLAY, locale $LANG, build $build"
"$bench/startup_runner" --runs "$runs" --warmup 3 --log "$log" --samples "$work/samples.csv" \
  "$bench/startup_preop" "$bench/startup_label" "$bench/startup_bare" | tee "$work/summary.txt"
# The measured window must be question 1 at its size, or the figures mean something else.
grep -q '^startup_preop  *FrmLeeftijd 539x402 ' "$work/summary.txt" || {
  echo "startup_preop did not end on FrmLeeftijd at 539x402" >&2
  exit 1
}
