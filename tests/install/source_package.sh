#!/usr/bin/env bash
# The package as Debian builds it, from a copy of the sources: dpkg-buildpackage (debhelper's
# CMake build, the archive's hardening flags) makes preop_VERSION-1_amd64.deb and its debug
# symbols, lintian on the .changes finds no error and no warning, the installed binaries have no
# RUNPATH, and the print helper is compiled optimised with fortification (a call whose buffer size
# the compiler knows becomes a checked one; the helper has none such, so hardening-check finds no
# fortified function in it, which is its honest answer).
#
#   source_package.sh SOURCE_DIR VERSION
set -uo pipefail
source_dir=$1 version=$2
. "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# The files of the sources, as a clean checkout has them (no build tree).
mkdir -p "$work/preop"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -t "$work/preop")
else
  (cd "$source_dir" && tar --exclude=./build -cf - .) | tar -C "$work/preop" -xf -
fi

(cd "$work/preop" && DH_VERBOSE=1 dpkg-buildpackage -us -uc -b -j"${PREOP_JOBS:-$(nproc)}") \
  >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage failed"; checks_verdict ""; }

arch=$(dpkg --print-architecture)
deb="$work/preop_${version}-1_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"
[ -f "$work/preop-dbgsym_${version}-1_${arch}.deb" ] || fail "no debug symbols package: $(ls "$work")"

lintian --fail-on error,warning "$work/preop_${version}-1_${arch}.changes" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v '^running with root privileges' "$work/lintian.log")"

mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
for binary in usr/bin/preop usr/libexec/preop/preop-print; do
  [ -f "$work/root/$binary" ] || { fail "no /$binary in the package"; continue; }
  if readelf -d "$work/root/$binary" | grep -Eq 'RUNPATH|RPATH'; then
    fail "/$binary has a run path: $(readelf -d "$work/root/$binary" | grep -E 'RUNPATH|RPATH')"
  fi
done
compiled=$(grep -E ' -c [^ ]*platform/print_helper\.cpp' "$work/build.log")
[ -n "$compiled" ] || fail "the build log shows no compilation of the print helper"
for flag in -O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  grep -q -- "$flag" <<<"$compiled" || fail "the print helper is compiled without $flag"
done

checks_verdict "the source package builds, lintian clean"
