#!/usr/bin/env bash
# Checks the Debian package that package_build.sh made (scripts/build-package.sh: source and
# binaries, dpkg-buildpackage with debhelper's CMake build): what it would put on a machine and
# what it asks the machine to have, that lintian finds no error and no warning in the source
# package and the binaries, that the binaries carry the archive's hardening and no run path, that
# every file's date is the changelog's, and that the one version of the project is the one
# everything in it states.
#
#   check_deb_package.sh PACKAGE_DIR APP_ID VERSION MAINTAINER UPSTREAM_COPYRIGHT
#
# UPSTREAM_COPYRIGHT is the copyright file that cmake --install installs, which the package's
# (debian/copyright) must not contradict.
set -uo pipefail
dir=$1 id=$2 version=$3 maintainer=$4 upstream_copyright=$5

here=$(dirname "$0")
. "$here/checks.sh"
out=$(mktemp -d)
trap 'rm -rf -- "$out"' EXIT

arch=$(dpkg --print-architecture)
debs=("$dir"/preop_"$version"-*_"$arch".deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one preop_${version}-REVISION_$arch.deb in $dir, found: $(ls "$dir")"
  exit 1
fi
deb=${debs[0]}
full_version=$(dpkg-deb -f "$deb" Version)
dbgsym=$dir/preop-dbgsym_${full_version}_$arch.deb
changes=$dir/preop_${full_version}_$arch.changes
echo "package: $(basename "$deb")"
[ -f "$dbgsym" ] || fail "no debug symbols package $(basename "$dbgsym")"
[ -f "$changes" ] || fail "no $(basename "$changes")"
[ -f "$dir/preop_${full_version}.dsc" ] || fail "no source package preop_${full_version}.dsc"

# Contents: the installed layout under /usr, and nothing from the build machine besides. Nothing
# in /etc either: a ward's settings (/etc/xdg/be.preop/preop.conf) are the ward's, never the
# package's to ship, replace or remove.
listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $NF}' <<<"$listing")
for path in ./usr/bin/preop ./usr/libexec/preop/preop-print \
  ./usr/share/doc/preop/copyright ./usr/share/doc/preop/changelog.gz \
  ./usr/share/doc/preop/changelog.Debian.gz \
  ./usr/share/man/man1/preop.1.gz ./usr/lib/systemd/user/preop.service \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/icons/hicolor/48x48/apps/$id.png" \
  ./usr/share/preop/fhir/Questionnaire-preop.json ./usr/share/preop/fhir/CodeSystem-preop.json; do
  grep -qxF -- "$path" <<<"$contents" || fail "package lacks $path"
done
stray=$(grep -vE '^\./(|usr/?|usr/(bin|share)(/.*)?|usr/libexec/?|usr/libexec/preop(/preop-print)?/?|usr/lib/?|usr/lib/systemd/?|usr/lib/systemd/user(/preop\.service)?/?)$' <<<"$contents")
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

arch_field=$(dpkg-deb -f "$deb" Architecture)
[ "$arch_field" = "$arch" ] || fail "Architecture is '$arch_field'"

# Depends: what the binaries link (found by dpkg-shlibdeps: the C and C++ runtimes, Qt, libcups,
# through which the print helper prints, and libxcb, through which the program asks an X window
# manager which window is active), the fonts the windows are laid out for and Qt's own
# translations of the standard buttons, and the helper debhelper's scripts for the user unit
# call; a package outside this list means the program links something it should not.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(sed -E 's/[,|]/\n/g' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
for needed in libc6 'libstdc\+\+6' 'libqt6core6(t64)?' 'libqt6gui6(t64)?' 'libqt6widgets6(t64)?' \
  'libcups2(t64)?' fonts-liberation qt6-translations-l10n; do
  grep -qxE -- "$needed" <<<"$names" || fail "Depends lacks ${needed//\\/}"
done
allowed='^(libc6|libstdc\+\+6|libgcc-s1|libqt6(core|gui|widgets|dbus)6(t64)?|libcups2(t64)?|libxcb1|fonts-liberation|qt6-translations-l10n|init-system-helpers)$'
unexpected=$(grep -vE -- "$allowed" <<<"$names")
[ -z "$unexpected" ] || fail "unexpected dependencies: $(tr '\n' ' ' <<<"$unexpected")"
# Qt's Wayland platform, recommended (installed with the package by default): without it a
# Wayland desktop runs the program through Xwayland.
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = qt6-wayland ] || fail "Recommends is '$recommends', not qt6-wayland"
# Shared-library dependencies without a version would accept a Qt older than the one built with.
grep -qE 'libqt6widgets6(t64)? \(>= 6\.' <<<"$depends" || fail "Qt Widgets dependency has no minimum version"

# The maintainer can be written to, and is the one the project names.
grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<<"$(dpkg-deb -f "$deb" Maintainer)" ||
  fail "Maintainer without an address: $(dpkg-deb -f "$deb" Maintainer)"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "Maintainer '$(dpkg-deb -f "$deb" Maintainer)', the project's is '$maintainer'"

# One version everywhere: the package's upstream part, the program's own answer, the AppStream
# release, the upstream changelog's and Debian's latest entries and the manual page.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
[ "${full_version%-*}" = "$version" ] || fail "package version $full_version"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/usr/bin/preop" --version 2>&1)
[ "$answer" = "preop $version" ] || fail "preop --version says '$answer'"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$tree/usr/share/metainfo/$id.metainfo.xml" | head -1)
[ "$release" = "$version" ] || fail "AppStream release '$release'"
doc=$tree/usr/share/doc/preop
latest=$(gzip -dc "$doc/changelog.gz" | sed -n '1s/^preop (\([^)]*\)).*/\1/p')
[ "$latest" = "$version" ] || fail "the upstream changelog's latest entry '$latest'"
gzip -dc "$doc/changelog.Debian.gz" >"$out/changelog.Debian"
latest=$(dpkg-parsechangelog -l "$out/changelog.Debian" -SVersion)
[ "$latest" = "$full_version" ] || fail "Debian's changelog's latest entry '$latest'"
gzip -dc "$tree/usr/share/man/man1/preop.1.gz" | grep -q "^\.TH PREOP 1 .* \"preop $version\"" ||
  fail "the manual page names another version"
# The copyright file is machine-readable, names the licence the AppStream data gives, and is
# the one a cmake --install installs.
licence=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$tree/usr/share/metainfo/$id.metainfo.xml")
copyright=$doc/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "copyright is not in the machine-readable format"
grep -qxF "License: $licence" "$copyright" || fail "copyright does not give the licence '$licence'"
cmp -s "$copyright" "$upstream_copyright" ||
  fail "the package's copyright differs from $upstream_copyright: $(diff "$upstream_copyright" "$copyright")"

# Every file of both packages dated at the changelog's latest entry (SOURCE_DATE_EPOCH), whatever
# the times of the files it was built from.
epoch=$(dpkg-parsechangelog -l "$out/changelog.Debian" -STimestamp)
when=$(TZ=UTC date -d "@$epoch" '+%F %T')
for package in "$deb" "$dbgsym"; do
  [ -f "$package" ] || continue
  dated=$(dpkg-deb --fsys-tarfile "$package" | TZ=UTC tar -tv --full-time |
    awk -v when="$when" '$4 " " $5 != when { print $4, $5, $6 }')
  [ -z "$dated" ] || fail "$(basename "$package"): files not dated $when UTC: $dated"
done

# The binaries: no run path (Debian's policy: the system's libraries from the system's
# folders), position-independent, relocations read-only and bound at start.
for binary in usr/bin/preop usr/libexec/preop/preop-print; do
  file=$tree/$binary
  [ -f "$file" ] || continue
  dynamic=$(readelf -dW "$file")
  grep -Eq 'RUNPATH|RPATH' <<<"$dynamic" &&
    fail "/$binary has a run path: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic")"
  grep -Eq '\(FLAGS_1\).* PIE' <<<"$dynamic" || fail "/$binary is not position-independent"
  grep -Eq '\(FLAGS\).*BIND_NOW' <<<"$dynamic" || fail "/$binary does not bind at start"
  readelf -lW "$file" | grep -q GNU_RELRO || fail "/$binary has no read-only relocations"
done
# Compiled optimised, fortified (a call whose buffer size the compiler knows becomes a checked
# one) and with the stack protector: the program's main() and the print helper. The package
# builds the program alone: nothing of the tests or the benchmarks, whose libraries (Qt Test,
# Google Benchmark) are not among its Build-Depends.
log=$dir/build.log
for unit in app/main.cpp platform/print_helper.cpp; do
  compiled=$(grep -E " -c [^ ]*${unit//./\\.}\$" "$log")
  [ -n "$compiled" ] || fail "the build log shows no compilation of $unit"
  for flag in -O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security; do
    grep -q -- " $flag " <<<"$compiled" || fail "$unit is compiled without $flag"
  done
done
others=$(grep -oE " -c [^ ]*/(tests|bench)/[^ ]*\.cpp\$" "$log" | head -5)
[ -z "$others" ] || fail "the package build compiles tests or benchmarks:$others"

# As the archive would judge them, the source package and both binaries: no error and no
# warning (informational tags are shown only).
if command -v lintian >/dev/null; then
  grep -qE '^Architecture: .*\bsource\b' "$changes" || fail "$(basename "$changes") holds no source package"
  report=$(lintian --display-info --tag-display-limit 0 "$changes" 2>&1 |
    grep -v '^running with root privileges is not recommended!$')
  [ -n "$report" ] && echo "$report"
  grep -qE '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings"
else
  fail "lintian is not installed"
fi

# What a desktop sees of the package's files: the same checks as a cmake --install's.
"$here/validate_install.sh" --root "$tree" "$id" || fail "the package's files do not validate"

checks_verdict "package valid"
