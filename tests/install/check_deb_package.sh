#!/usr/bin/env bash
# Builds the Debian package from a build tree into a temporary folder and checks what it would
# put on a machine and what it asks the machine to have.
#
#   check_deb_package.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1 id=$2

. "$(dirname "$0")/checks.sh"
out=$(mktemp -d)
trap 'rm -rf -- "$out"' EXIT

if ! "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  cat "$out/cpack.log"
  echo "FAIL: expected one .deb in $out, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Contents: the installed layout under /usr, and nothing from the build machine besides.
listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $NF}' <<<"$listing")
for path in ./usr/bin/preop ./usr/libexec/preop/preop-print \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/icons/hicolor/48x48/apps/$id.png"; do
  grep -qxF -- "$path" <<<"$contents" || fail "package lacks $path"
done
stray=$(grep -vE '^\./(usr/?|usr/(bin|share)(/.*)?|usr/libexec/?|usr/libexec/preop(/preop-print)?/?)$' <<<"$contents")
[ -z "$stray" ] || fail "files outside /usr/bin, /usr/libexec/preop and /usr/share: $stray"

# Owned by root, the program executable, everything else read-only for all but root: a file
# that keeps the build machine's owner or mode would arrive so on every machine.
modes=$(awk '$6 == "./usr/bin/preop" || $6 == "./usr/libexec/preop/preop-print" {
    if ($1 != "-rwxr-xr-x") print $1, $6; next }
  $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print $1, $6; next }
  $1 != "-rw-r--r--" { print $1, $6 }' <<<"$listing")
[ -z "$modes" ] || fail "unexpected modes: $modes"
owners=$(awk '$2 != "root/root" { print $2, $6 }' <<<"$listing")
[ -z "$owners" ] || fail "not owned by root: $owners"

arch=$(dpkg-deb -f "$deb" Architecture)
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$arch'"

# Depends: what the binaries link (found by dpkg-shlibdeps: the C and C++ runtimes, Qt, and libcups,
# through which the print helper prints) plus the fonts the windows are laid out for; a package outside this list
# means the program links something it should not.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
names=$(sed -E 's/[,|]/\n/g' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
for needed in libc6 'libstdc\+\+6' 'libqt6core6(t64)?' 'libqt6gui6(t64)?' 'libqt6widgets6(t64)?' \
  'libcups2(t64)?' fonts-liberation; do
  grep -qxE -- "$needed" <<<"$names" || fail "Depends lacks ${needed//\\/}"
done
allowed='^(libc6|libstdc\+\+6|libgcc-s1|libqt6(core|gui|widgets|dbus)6(t64)?|libcups2(t64)?|fonts-liberation)$'
unexpected=$(grep -vE -- "$allowed" <<<"$names")
[ -z "$unexpected" ] || fail "unexpected dependencies: $(tr '\n' ' ' <<<"$unexpected")"
# Shared-library dependencies without a version would accept a Qt older than the one built with.
grep -qE 'libqt6widgets6(t64)? \(>= 6\.' <<<"$depends" || fail "Qt Widgets dependency has no minimum version"

checks_verdict "package valid"
