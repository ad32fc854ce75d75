#!/usr/bin/env bash
# Two builds of the same sources in two folders of different names and depths give the same
# bytes: the program, its print helper and the Debian package. Each copy is configured and built
# on its own (what the package holds only), with the time of the sources as SOURCE_DATE_EPOCH.
#
#   reproducible_build.sh SOURCE_DIR
set -uo pipefail
source=$1

. "$(dirname "$0")/checks.sh"
work=$(mktemp -d /tmp/preop-repro.XXXXXX)
trap 'rm -rf -- "$work"' EXIT

# The sources as the repository holds them, without any build folder.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files() { git -C "$source" ls-files -z --cached --others --exclude-standard; }
  epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null)
else
  files() { (cd "$source" && find . -path ./build -prune -o -type f -print0); }
  epoch=
fi
export SOURCE_DATE_EPOCH=${epoch:-$(stat -c %Y "$source/CMakeLists.txt")}
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

# PREOP_JOBS cores, never more than the machine has.
jobs=$(nproc)
[ -n "${PREOP_JOBS:-}" ] && [ "$PREOP_JOBS" -lt "$jobs" ] && jobs=$PREOP_JOBS

build() {
  local src=$1
  mkdir -p "$src"
  (cd "$source" && files | xargs -0 cp --parents -t "$src") || return 1
  cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$src.log" 2>&1 &&
    cmake --build "$src/build" --target preop preop-print package_documentation \
      -j "$jobs" >>"$src.log" 2>&1 &&
    (cd "$src/build" && cpack -G DEB -B "$src/package" >>"$src.log" 2>&1)
}

one=$work/a/src
two=$work/second-place/sources/preop
for src in "$one" "$two"; do
  if ! build "$src"; then
    tail -30 "$src.log"
    echo "FAIL: the build in $src"
    exit 1
  fi
done

for file in wizard/preop libexec/preop/preop-print; do
  cmp -s "$one/build/$file" "$two/build/$file" || fail "$file differs between the two builds"
done
debs=("$one"/package/*.deb)
name=$(basename "${debs[0]}")
if [ ! -f "$two/package/$name" ]; then
  fail "no package $name from the second build"
elif ! cmp -s "$one/package/$name" "$two/package/$name"; then
  fail "$name differs between the two builds"
  # Where: the members of the two packages that differ.
  for src in "$one" "$two"; do
    mkdir -p "$src/x" && dpkg-deb -R "$src/package/$name" "$src/x"
  done
  diff -r "$one/x" "$two/x" | head -20
fi
checks_verdict "two builds, the same bytes"
