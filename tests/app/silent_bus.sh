#!/usr/bin/env bash
# A session bus that takes the connection and never speaks: a stopped bus daemon, and a socket
# that a process listens on and never reads. The program shows its first page all the same,
# within a few seconds, and says in one line on standard error that it runs without the bus; on
# a bus that answers it says nothing of it.
#
#   silent_bus.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/../install/checks.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -CONT "$pid" 2>/dev/null
    kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf -- "$work"
}
trap cleanup EXIT

# An X display of its own, the first free one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; checks_verdict ""; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# A bus daemon of the test's own, its address in $address and its process in $daemon.
start_daemon() {
  dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 \
    4>"$work/address" 5>"$work/daemon.pid" 2>>"$work/daemon.log"
  address=$(head -n 1 "$work/address") daemon=$(cat "$work/daemon.pid")
  pids+=("$daemon")
}

# run NAME ADDRESS SILENT: the program on the bus at ADDRESS; its first page must be mapped
# within 10 s, and its line said when SILENT is 1, not said otherwise.
run() {
  local name=$1 bus=$2 silent=$3 started shown=""
  started=$(date +%s%N)
  DBUS_SESSION_BUS_ADDRESS=$bus "$program" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"preoperatief onderzoek"'; then
      shown=$((($(date +%s%N) - started) / 1000000))
      break
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$name: first page after ${shown:-no} ms"
  [ -n "$shown" ] || fail "$name: no first page within 10 s ($(cat "$work/$name.err"))"
  if [ "$silent" = 1 ]; then
    grep -q '^preop: the session bus (.*) did not answer within 2 s: the program runs without it$' \
      "$work/$name.err" || fail "$name: no line of the silent bus: $(cat "$work/$name.err")"
  elif grep -q 'session bus' "$work/$name.err"; then
    fail "$name: a bus that answers taken for a silent one: $(cat "$work/$name.err")"
  fi
}

start_daemon
run "a bus that answers" "$address" 0
kill -STOP "$daemon"
run "a stopped bus daemon" "$address" 1
kill -CONT "$daemon"

python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
sys.stdout.close()
held = []
while True:
    held.append(s.accept()[0])
' "$work/silent" >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/silent" ] && break; sleep 0.1; done
run "a socket that never speaks" "unix:path=$work/silent" 1

checks_verdict "the program starts beside a silent session bus"
