#!/usr/bin/env bash
# Builds the Debian package from these sources, source and binaries, the way the archive builds
# one: the upstream tarball preop_VERSION.orig.tar.xz from the sources without debian/, then
# dpkg-buildpackage, unsigned. Everything it makes lands in the folder above the sources:
# preop_VERSION-REVISION.dsc and its tarballs, preop_VERSION-REVISION_ARCH.deb, the debug symbols
# package preop-dbgsym_..., the .buildinfo and the .changes.
#
#   scripts/build-package.sh [DPKG-BUILDPACKAGE OPTIONS...]     e.g. -j4, or -b for binaries only
#
# The files are those git tracks and the untracked ones it does not ignore (outside a git
# checkout every file but build/ and .git/); each is written into the tarball with the time of
# debian/changelog's latest entry, owned by root and without group or other write permission, so
# that the same sources give the same tarball whatever their checkout's times, owner or umask.
set -euo pipefail
cd "$(dirname "$0")/.."

name=$(dpkg-parsechangelog -SSource)
version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -STimestamp)
orig=../${name}_${upstream}.orig.tar.xz
trap 'rm -f -- "$orig.tmp"' EXIT

# A copy of the sources inside another checkout (a build tree's folder) is not that checkout.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  # Deleted but not yet committed files are still in the index: only those on disk.
  files() {
    git ls-files -z --cached --others --exclude-standard -- . ':!:debian' ':!:obj-*' |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
  }
else
  files() {
    find . \( -path ./build -o -path ./.git -o -path ./debian -o -path './obj-*' \) -prune \
      -o \( -type f -o -type l \) -printf '%P\0'
  }
fi
files | LC_ALL=C sort -z |
  tar --create --format=gnu --transform="s|^|${name}-${upstream}/|" --mtime="@$epoch" \
    --owner=0 --group=0 --numeric-owner --mode='u+rw,go-w,a+rX' \
    --no-recursion --null --files-from=- |
  xz -9 -T1 >"$orig.tmp"
mv -- "$orig.tmp" "$orig"

dpkg-buildpackage -us -uc "$@"
