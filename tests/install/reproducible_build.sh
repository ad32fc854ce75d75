#!/usr/bin/env bash
# Two builds of the Debian package from the same sources, of the two kinds package_build.sh makes
# (other folders, umask, time zone and source file times; the same SOURCE_DATE_EPOCH, from
# debian/changelog), give the same bytes: the package, its debug symbols and the upstream tarball.
# Where they differ, the members that differ are shown.
#
#   reproducible_build.sh ONE_DIR TWO_DIR
set -uo pipefail
one=$1 two=$2

. "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

shopt -s nullglob
made=()
for file in "$one"/*.deb "$one"/*.orig.tar.*; do
  made+=("$(basename "$file")")
done
[ ${#made[@]} -ge 3 ] || fail "the first build made only: $(ls "$one")"
for name in "${made[@]}"; do
  if [ ! -f "$two/$name" ]; then
    fail "no $name from the second build"
  elif ! cmp -s "$one/$name" "$two/$name"; then
    fail "$name differs between the two builds"
    case $name in
    *.deb)
      # Where: the file lists (with modes, owners and dates) and the files that differ.
      diff <(dpkg-deb -c "$one/$name") <(dpkg-deb -c "$two/$name") | head -20
      for side in one two; do
        mkdir -p "$work/$side" && dpkg-deb -R "${!side}/$name" "$work/$side/$name"
      done
      diff -rq "$work/one/$name" "$work/two/$name" | head -20
      ;;
    *) diff <(tar -tvf "$one/$name" --full-time) <(tar -tvf "$two/$name" --full-time) | head -20 ;;
    esac
  fi
done
checks_verdict "two builds, the same bytes: ${made[*]}"
