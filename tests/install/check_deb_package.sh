#!/usr/bin/env bash
# Builds the Debian package from a build tree into a temporary folder and checks what it would
# put on a machine and what it asks the machine to have, that lintian finds no error and no
# warning in it, and that the one version of the project is the one everything in it states.
#
#   check_deb_package.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$1 id=$2 version=$3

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
  ./usr/share/doc/preop/copyright ./usr/share/doc/preop/changelog.gz \
  ./usr/share/man/man1/preop.1.gz ./usr/lib/systemd/user/preop.service \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/icons/hicolor/48x48/apps/$id.png" \
  ./usr/share/preop/fhir/Questionnaire-preop.json ./usr/share/preop/fhir/CodeSystem-preop.json; do
  grep -qxF -- "$path" <<<"$contents" || fail "package lacks $path"
done
stray=$(grep -vE '^\./(usr/?|usr/(bin|share)(/.*)?|usr/libexec/?|usr/libexec/preop(/preop-print)?/?|usr/lib/?|usr/lib/systemd/?|usr/lib/systemd/user(/preop\.service)?/?)$' <<<"$contents")
[ -z "$stray" ] || fail "files outside /usr/bin, /usr/libexec/preop, systemd's user units and /usr/share: $stray"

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
# through which the print helper prints) plus the fonts the windows are laid out for and Qt's own
# translations of the standard buttons; a package outside this list means the program links
# something it should not.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(sed -E 's/[,|]/\n/g' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
for needed in libc6 'libstdc\+\+6' 'libqt6core6(t64)?' 'libqt6gui6(t64)?' 'libqt6widgets6(t64)?' \
  'libcups2(t64)?' fonts-liberation qt6-translations-l10n; do
  grep -qxE -- "$needed" <<<"$names" || fail "Depends lacks ${needed//\\/}"
done
allowed='^(libc6|libstdc\+\+6|libgcc-s1|libqt6(core|gui|widgets|dbus)6(t64)?|libcups2(t64)?|fonts-liberation|qt6-translations-l10n)$'
unexpected=$(grep -vE -- "$allowed" <<<"$names")
[ -z "$unexpected" ] || fail "unexpected dependencies: $(tr '\n' ' ' <<<"$unexpected")"
# Shared-library dependencies without a version would accept a Qt older than the one built with.
grep -qE 'libqt6widgets6(t64)? \(>= 6\.' <<<"$depends" || fail "Qt Widgets dependency has no minimum version"

# The maintainer can be written to.
grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<<"$(dpkg-deb -f "$deb" Maintainer)" ||
  fail "Maintainer without an address: $(dpkg-deb -f "$deb" Maintainer)"

# One version everywhere: the package's, the program's own answer, the AppStream release, the
# changelog's latest entry and the manual page.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/usr/bin/preop" --version 2>&1)
[ "$answer" = "preop $version" ] || fail "preop --version says '$answer'"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$tree/usr/share/metainfo/$id.metainfo.xml" | head -1)
[ "$release" = "$version" ] || fail "AppStream release '$release'"
latest=$(gzip -dc "$tree/usr/share/doc/preop/changelog.gz" | sed -n '1s/^preop (\([^)]*\)).*/\1/p')
[ "$latest" = "$version" ] || fail "changelog's latest entry '$latest'"
gzip -dc "$tree/usr/share/man/man1/preop.1.gz" | grep -q "^\.TH PREOP 1 .* \"preop $version\"" ||
  fail "the manual page names another version"
# The copyright file is machine-readable and names the licence the AppStream data gives.
licence=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$tree/usr/share/metainfo/$id.metainfo.xml")
copyright=$tree/usr/share/doc/preop/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "copyright is not in the machine-readable format"
grep -qxF "License: $licence" "$copyright" || fail "copyright does not give the licence '$licence'"

# As the archive would judge it: no error and no warning (informational tags are shown only).
if command -v lintian >/dev/null; then
  report=$(lintian --allow-root --display-info --tag-display-limit 0 "$deb" 2>&1)
  [ -n "$report" ] && echo "$report"
  grep -qE '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings"
else
  fail "lintian is not installed"
fi

checks_verdict "package valid"
