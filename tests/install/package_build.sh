#!/usr/bin/env bash
# Builds the Debian package, source and binaries, with scripts/build-package.sh from a copy of the
# sources (the files a clean checkout has, no build tree), and keeps what it made in OUT: the
# .deb, its debug symbols, the source package, the .buildinfo, the .changes and build.log. The
# package checks read them there; two builds of different kinds are compared byte for byte.
#
#   package_build.sh SOURCE_DIR OUT one|two
#
# The two kinds differ in what a build must not depend on: the folder (its name and depth), the
# umask, the time zone and the times of the source files (two's are a year older than the
# changelog's latest entry, as sources unpacked from an older tarball have them). The second time
# zone, 14 hours ahead of UTC (the Line Islands'), is written the POSIX way, which needs no time
# zone data. Both take SOURCE_DATE_EPOCH from debian/changelog, as dpkg-buildpackage does when it
# is not set.
set -uo pipefail
source_dir=$1 out=$2 kind=$3

case $kind in
one) place=preop mask=022 zone=UTC older=false ;;
two) place=a/longer/path/preop-1.0.0 mask=002 zone=LINT-14 older=true ;;
*)
  echo "package_build.sh: no build kind '$kind'" >&2
  exit 2
  ;;
esac

umask "$mask"
# PREOP_JOBS cores, never more than the machine has.
jobs=$(nproc)
[ -n "${PREOP_JOBS:-}" ] && [ "$PREOP_JOBS" -lt "$jobs" ] && jobs=$PREOP_JOBS

work=$(mktemp -d /tmp/preop-package.XXXXXX)
trap 'rm -rf -- "$work"' EXIT
rm -rf -- "$out"
mkdir -p "$out" "$work/$place"
src=$work/$place

if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -P -t "$src")
else
  (cd "$source_dir" && tar --exclude=./build -cf - .) | tar -C "$src" -xf -
fi || {
  echo "FAIL: copying the sources"
  exit 1
}
if "$older"; then
  epoch=$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp)
  find "$src" -exec touch -h -d "@$((epoch - 366 * 86400))" {} +
fi

start=$(date +%s)
(
  cd "$src" &&
    env -u SOURCE_DATE_EPOCH -u DEB_BUILD_OPTIONS TZ="$zone" DH_VERBOSE=1 \
      scripts/build-package.sh -j"$jobs"
) >"$out/build.log" 2>&1
status=$?
echo "dpkg-buildpackage in $src (umask $mask, TZ=$zone, -j$jobs): $(($(date +%s) - start)) s"
if [ $status -ne 0 ]; then
  tail -n 40 "$out/build.log"
  echo "FAIL: the package build"
  exit 1
fi
# What dpkg-buildpackage made, beside the sources.
find "$(dirname "$src")" -maxdepth 1 -type f -exec mv -t "$out" {} +
ls "$out"
