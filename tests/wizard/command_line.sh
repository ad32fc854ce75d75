#!/usr/bin/env bash
# The program's command line, with no display at all: --help and --version answer and exit 0,
# an unknown option gives the usage and 2, and no option without a display one line and 1, as
# with a display named that cannot be opened (X11 or Wayland).
#
#   command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
. "$(dirname "$0")/../install/checks.sh"
out=$(mktemp) err=$(mktemp)
trap 'rm -f -- "$out" "$err"' EXIT

# run EXPECTED_STATUS ARGS...: the program without any display variable.
run() {
  local expected=$1 status
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err" </dev/null
  status=$?
  [ "$status" -eq "$expected" ] || fail "preop $*: exit status $status, expected $expected ($(cat "$err"))"
}

run 0 --help
grep -q '^Usage: preop \[--help | --version\]$' "$out" || fail "--help: no usage on standard output: $(cat "$out")"
[ -s "$err" ] && fail "--help wrote to standard error: $(cat "$err")"

run 0 --version
[ "$(cat "$out")" = "preop $version" ] || fail "--version printed '$(cat "$out")', expected 'preop $version'"

for option in --bogus -x --help=1 "--version --help"; do
  # shellcheck disable=SC2086
  run 2 $option
  grep -q '^Usage: preop' "$err" || fail "preop $option: no usage on standard error"
  [ -s "$out" ] && fail "preop $option wrote to standard output"
done

run 1
[ "$(wc -l <"$err")" -eq 1 ] || fail "without a display: expected one line, got: $(cat "$err")"
grep -q 'no display' "$err" || fail "without a display: $(cat "$err")"

# A display that is named but not there: one line and 1, not the toolkit's abort.
for display in "DISPLAY=:$((9000 + $$ % 900))" "WAYLAND_DISPLAY=preop-nowhere-$$ QT_QPA_PLATFORM=wayland"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$(dirname "$out")" $display \
    "$program" >"$out" 2>"$err" </dev/null
  status=$?
  [ "$status" -eq 1 ] || fail "$display: exit status $status, expected 1 ($(cat "$err"))"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "$display: expected one line, got: $(cat "$err")"
  grep -q 'cannot open the display' "$err" || fail "$display: $(cat "$err")"
done

checks_verdict "command line answers without a display"
