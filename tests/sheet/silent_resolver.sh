#!/usr/bin/env bash
# Runs a test program where no name server ever answers: in a mount and network namespace of its
# own, with only the loopback interface, whose name server takes every query and never answers,
# and with resolver, hosts and name-service files that send every name but localhost to it. The
# machine's files are only covered inside the namespace, never changed.
#
#   silent_resolver.sh PROGRAM [ARGS...]
#
# The program gets PREOP_SILENT_RESOLVER_LOG, the file the name server writes each query it took
# to; where no namespace can be made it runs without it, with PREOP_SILENT_RESOLVER_MISSING saying
# why. The name server's own output goes to a log beside that file.
set -uo pipefail

if [ "${PREOP_SILENT_NAMESPACE:-}" != 1 ]; then
  work=$(mktemp -d /tmp/preop-dns.XXXXXX) || exit 1
  trap 'rm -rf -- "$work"' EXIT
  if ! unshare --mount --net --fork true 2>/dev/null; then
    PREOP_SILENT_RESOLVER_MISSING="no private mount and network namespace (unshare failed; not root?)" "$@"
    exit $?
  fi
  PREOP_SILENT_NAMESPACE=1 PREOP_SILENT_WORK=$work unshare --mount --net --fork -- "$0" "$@"
  exit $?
fi

# Inside the namespace.
work=$PREOP_SILENT_WORK
unset PREOP_SILENT_NAMESPACE PREOP_SILENT_WORK
ip link set lo up || exit 1
printf 'nameserver 127.0.0.1\noptions timeout:30 attempts:1\n' >"$work/resolv.conf"
printf '127.0.0.1 localhost\n::1 localhost\n' >"$work/hosts"
printf 'hosts: files dns\n' >"$work/nsswitch.conf"
for file in resolv.conf hosts nsswitch.conf; do
  mount --bind "$work/$file" "/etc/$file" || exit 1
done

cat >"$work/name_server.py" <<'PY'
import socket, sys
log = open(sys.argv[1], "a", buffering=1)
udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
udp.bind(("127.0.0.1", 53))
tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
tcp.bind(("127.0.0.1", 53))
tcp.listen()  # taken by the kernel, never read
print("listening", flush=True)
while True:
    data, _ = udp.recvfrom(4096)
    log.write(f"query {len(data)} bytes\n")
PY
: >"$work/queries.log"
python3 "$work/name_server.py" "$work/queries.log" >"$work/name_server.out" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null' EXIT
for _ in $(seq 100); do
  grep -q listening "$work/name_server.out" && break
  sleep 0.05
done
grep -q listening "$work/name_server.out" || {
  echo "the silent name server did not start:"
  cat "$work/name_server.out"
  exit 1
}
PREOP_SILENT_RESOLVER_LOG=$work/queries.log "$@"
