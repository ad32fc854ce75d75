#!/usr/bin/env bash
# Installs the package that package_build.sh made on a copy of this machine, with dpkg, and
# removes and purges it again, as a ward's IT would: the copy is an overlay of the machine's root
# in a private mount namespace (the machine itself stays untouched), whose changes are read after
# each step. Checks that every file of the package lands where its list says, that the kiosk's
# user unit is not started for anyone until the administrator enables it (docs/deploying.md's
# systemctl --global enable works on it), that a ward's settings file is left as the ward wrote
# it, and that removing leaves none of the package's files and purging nothing of the package.
#
#   package_install.sh PACKAGE_DIR
#
# Needs root (a mount namespace, an overlay, chroot): elsewhere skipped (exit 77), except under
# CI=true, where that is a failure.
set -uo pipefail
dir=$1

skip() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $*"
    exit 1
  fi
  echo "SKIP: $*"
  exit 77
}

if [ "${PREOP_INSTALL_NAMESPACE:-}" != 1 ]; then
  [ "$(id -u)" -eq 0 ] || skip "installing into an overlay of the machine needs root"
  unshare --mount --fork true 2>/dev/null || skip "no private mount namespace (unshare failed)"
  # The folder the namespace mounts its copy on; empty again out here once the namespace ends,
  # with all it mounted (the machine's /dev among them: never remove anything in it from within).
  work=$(mktemp -d /tmp/preop-install.XXXXXX) || exit 1
  PREOP_INSTALL_NAMESPACE=1 PREOP_INSTALL_WORK=$work unshare --mount --fork -- "$0" "$@"
  status=$?
  rmdir -- "$work"
  exit $status
fi

# Inside the namespace: whatever is mounted here goes with it.
. "$(dirname "$0")/checks.sh"
debs=("$dir"/preop_*_"$(dpkg --print-architecture)".deb)
deb=${debs[0]}
[ -f "$deb" ] || {
  echo "FAIL: no package in $dir"
  exit 1
}
work=$PREOP_INSTALL_WORK
mount -t tmpfs tmpfs "$work" || skip "no tmpfs mount"
mkdir -p "$work/upper" "$work/work" "$work/root"
mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/work" "$work/root" ||
  skip "no overlay mount of the root"
root=$work/root
mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" || {
  echo "FAIL: mounting /proc and /dev in the copy"
  exit 1
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }

# What the machine's copy has changed: new files, and files of the machine deleted (the
# overlay's whiteouts); dpkg's own records, its log and the manual page index rebuilt by
# man-db's trigger are the package manager's, not the package's.
changed() {
  (cd "$work/upper" && find . \( -type f -o -type l -o -type c \) -printf '%y %P\n') |
    grep -vE ' (var/lib/dpkg|var/log|var/cache/man|var/cache/ldconfig|tmp)/' |
    while read -r kind path; do
      if [ "$kind" = c ]; then
        echo "deleted /$path"
      elif [ ! -e "/$path" ] && [ ! -L "/$path" ]; then
        echo "new /$path"
      fi
    done | sort
}

# A machine that has the program already (a developer's) has it no more in the copy: the copy
# starts as a ward machine's first install would.
if in_root dpkg-query -W -f='${db:Status-Status}' preop 2>/dev/null | grep -qvx not-installed; then
  in_root dpkg -P preop >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log"
    echo "FAIL: dpkg -P of the machine's own preop in the copy"
    exit 1
  }
fi
# A ward that set its language before the program came.
ward=/etc/xdg/be.preop/preop.conf
mkdir -p "$root${ward%/*}"
printf 'language=fr\n' >"$root$ward"
before=$(changed)

cp -- "$deb" "$root/tmp/preop.deb"
if ! in_root dpkg -i /tmp/preop.deb >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  echo "FAIL: dpkg -i"
  exit 1
fi
# Every file and link of the package's list on disk, and dpkg's list of it the same.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
missing=$(while read -r path; do [ -e "$root$path" ] || echo "$path"; done <<<"$files")
[ -z "$missing" ] || fail "not installed: $missing"
listed=$(in_root dpkg -L preop | while read -r path; do [ -d "$root$path" ] || echo "$path"; done | sort)
[ "$listed" = "$files" ] || fail "dpkg -L preop is not the package's file list: $(diff <(echo "$files") <(echo "$listed"))"
# Installing starts nothing for any user: the unit is there, enabled by no one.
wants=$(find "$root/etc/systemd/user" -name preop.service 2>/dev/null)
[ -z "$wants" ] || fail "installing enabled the kiosk's unit for every user: $wants"
[ "$(cat "$root$ward")" = language=fr ] || fail "installing changed the ward's $ward"
# The kiosk as docs/deploying.md enables it for every user, and disables it.
link=/etc/systemd/user/graphical-session.target.wants/preop.service
if in_root systemctl --global enable preop.service >"$work/systemctl.log" 2>&1; then
  [ "$(readlink "$root$link")" = /usr/lib/systemd/user/preop.service ] ||
    fail "systemctl --global enable made no $link: $(cat "$work/systemctl.log")"
  in_root systemctl --global disable preop.service >>"$work/systemctl.log" 2>&1 &&
    [ ! -e "$root$link" ] || fail "systemctl --global disable left $link: $(cat "$work/systemctl.log")"
else
  fail "systemctl --global enable preop.service: $(cat "$work/systemctl.log")"
fi

# Removing: none of the package's files stays; purging: nothing of the package at all.
rm -f -- "$root/tmp/preop.deb"
if in_root dpkg -r preop >>"$work/dpkg.log" 2>&1; then
  left=$(while read -r path; do [ -e "$root$path" ] || [ -L "$root$path" ] && echo "$path"; done <<<"$files")
  [ -z "$left" ] || fail "dpkg -r left: $left"
else
  cat "$work/dpkg.log"
  fail "dpkg -r preop"
fi
if in_root dpkg -P preop >>"$work/dpkg.log" 2>&1; then
  left=$(diff <(echo "$before") <(changed) | sed -n 's/^[<>] //p')
  [ -z "$left" ] || fail "after dpkg -P preop the machine is not as it was: $left"
  in_root dpkg -s preop >/dev/null 2>&1 && fail "dpkg still knows preop after the purge"
else
  cat "$work/dpkg.log"
  fail "dpkg -P preop"
fi
[ "$(cat "$root$ward" 2>/dev/null)" = language=fr ] || fail "removing the package changed the ward's $ward"

checks_verdict "installed, enabled by no one, removed and purged without a trace"
