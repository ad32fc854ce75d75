#!/usr/bin/env bash
# The program's command line, with no display at all: --help and --version answer and exit 0,
# an unknown option gives the usage and 2, and no option without a display one line and 1, as
# with a display named that cannot be opened (X11 or Wayland) and with too few file descriptors
# free to start.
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

# The option an error names: the first one the program does not know, wherever it stands; of
# options it knows, the one that cannot come after the one before it.
while IFS='|' read -r options said; do
  # shellcheck disable=SC2086
  run 2 $options
  grep -q '^Usage: preop' "$err" || fail "preop $options: no usage on standard error"
  [ "$(head -n 1 "$err")" = "$said" ] ||
    fail "preop $options: said '$(head -n 1 "$err")', expected '$said'"
  [ -s "$out" ] && fail "preop $options wrote to standard output"
done <<'TABLE'
--bogus|preop: unknown option '--bogus'
-x|preop: unknown option '-x'
--help=1|preop: unknown option '--help=1'
--help --bogus|preop: unknown option '--bogus'
--version -h -x --help|preop: unknown option '-x'
--version --help|preop: option '--help' cannot be combined with '--version'
TABLE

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

# A limit on file descriptors set far too low: one line and 1, before the toolkit or GLib could
# abort for want of one. Under a modest limit the program starts and paints question 1 (Qt's own
# painting log says when).
painted='^qt\.widgets\.painting: Flushing .*name="FrmLeeftijd"'
for limit in 6 12 64; do
  (
    ulimit -n "$limit" &&
      exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        QT_LOGGING_RULES=qt.widgets.painting.info=true "$program"
  ) >"$out" 2>"$err" </dev/null &
  pid=$!
  for _ in $(seq 400); do
    grep -q "$painted" "$err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  started=false
  grep -q "$painted" "$err" && started=true
  kill "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  said=$(grep -v '^qt\.widgets\.painting:' "$err")
  if [ "$limit" -ge 64 ]; then
    $started || fail "ulimit -n $limit: question 1 not painted (exit status $status): $said"
    continue
  fi
  $started && fail "ulimit -n $limit: the program started"
  [ "$status" -eq 1 ] || fail "ulimit -n $limit: exit status $status, expected 1 ($said)"
  [ "$(wc -l <<<"$said")" -eq 1 ] || fail "ulimit -n $limit: expected one line, got: $said"
  grep -q "^preop: too few free file descriptors to start: .*(ulimit -n $limit)$" <<<"$said" ||
    fail "ulimit -n $limit: $said"
done

checks_verdict "command line answers without a display"
