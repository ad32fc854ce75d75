#!/usr/bin/env bash
# Runs a test program with a folder of its own in place of /etc/cups and no network at all: in a
# mount and network namespace of its own (only the loopback interface), where an empty folder is
# mounted over /etc/cups. What the program writes there (lpoptions, client.conf) is seen by every
# CUPS client it starts and by nothing outside; the machine's /etc/cups is never changed, and the
# folder goes when the program ends.
#
#   private_etc_cups.sh PROGRAM [ARGS...]
#
# The program gets PREOP_PRIVATE_ETC_CUPS=/etc/cups once the folder is in place; where no
# namespace can be made it runs without it, with PREOP_PRIVATE_ETC_CUPS_MISSING saying why.
set -uo pipefail

if [ "${PREOP_ETC_CUPS_NAMESPACE:-}" != 1 ]; then
  if [ ! -d /etc/cups ]; then
    PREOP_PRIVATE_ETC_CUPS_MISSING="this machine has no /etc/cups to cover" "$@"
    exit $?
  fi
  if ! unshare --mount --net --fork true 2>/dev/null; then
    PREOP_PRIVATE_ETC_CUPS_MISSING="no private mount and network namespace (unshare failed; not root?)" "$@"
    exit $?
  fi
  work=$(mktemp -d /tmp/preop-etc-cups.XXXXXX) || exit 1
  trap 'rm -rf -- "$work"' EXIT
  PREOP_ETC_CUPS_NAMESPACE=1 PREOP_ETC_CUPS_WORK=$work unshare --mount --propagation private --net --fork -- "$0" "$@"
  exit $?
fi

# Inside the namespace.
work=$PREOP_ETC_CUPS_WORK
unset PREOP_ETC_CUPS_NAMESPACE PREOP_ETC_CUPS_WORK
ip link set lo up || exit 1
mkdir -p "$work/etc-cups" && mount --bind "$work/etc-cups" /etc/cups || exit 1
PREOP_PRIVATE_ETC_CUPS=/etc/cups "$@"
