#!/usr/bin/env bash
# Installs a build tree into a temporary root, or takes a root that holds the files of the
# package, and checks what a desktop sees of the program: the binary, the desktop entry, the icon
# at each size, the AppStream metadata and the kiosk's user unit, each where the desktop looks for
# it, valid, and naming one another correctly.
#
#   validate_install.sh BUILD_DIR APP_ID
#   validate_install.sh --root ROOT APP_ID
#
# Errors and warnings of desktop-file-validate and appstreamcli fail; their hints, infos and
# pedantic remarks are printed only.
set -uo pipefail

. "$(dirname "$0")/checks.sh"
if [ "$1" = --root ]; then
  root=$2 id=$3
  work=$(mktemp -d)
  trap 'rm -rf -- "$work"' EXIT
else
  build=$1 id=$2
  root=$(mktemp -d)
  work=$root
  trap 'rm -rf -- "$root"' EXIT
  if ! DESTDIR=$root "${CMAKE:-cmake}" --install "$build" --prefix /usr >"$root.install.log" 2>&1; then
    cat "$root.install.log"
    rm -f "$root.install.log"
    echo "FAIL: cmake --install"
    exit 1
  fi
  rm -f "$root.install.log"
fi
usr=$root/usr
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
icons=$usr/share/icons/hicolor

[ -x "$usr/bin/preop" ] || fail "no executable usr/bin/preop"
# The print helper where the program looks for it, from its own folder; libcups only in the
# helper, so that the program loads nothing of printing before its first print.
helper=$usr/libexec/preop/preop-print
[ -x "$helper" ] || fail "no executable usr/libexec/preop/preop-print beside the program"
needed() { readelf -d "$1" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if [ -x "$usr/bin/preop" ] && [ -x "$helper" ]; then
  needed "$usr/bin/preop" | grep -q '^libcups' && fail "the program itself links libcups"
  needed "$helper" | grep -q '^libcups' || fail "the print helper does not link libcups"
  needed "$helper" | grep -q '^libQt' && fail "the print helper links Qt"
fi
[ -f "$desktop" ] || fail "no desktop entry usr/share/applications/$id.desktop"
[ -f "$metainfo" ] || fail "no metadata usr/share/metainfo/$id.metainfo.xml"
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
# 48 x 48 is the size every desktop can count on in hicolor.
[ -f "$icons/48x48/apps/$id.png" ] || fail "no 48x48 icon"

# A PNG's own size must be the one its folder promises, or desktops draw it blurred or cut.
for png in "$icons"/*/apps/"$id".png; do
  [ -e "$png" ] || continue
  folder=$(basename "$(dirname "$(dirname "$png")")")
  want=${folder/x/ x }
  file -b "$png" | grep -q "^PNG image data, $want," ||
    fail "$folder icon is $(file -b "$png" | cut -d, -f2)"
done
# Nothing but the program's own icon goes into the shared theme.
others=$(find "$icons" -type f ! -name "$id.png" ! -name "$id.svg")
[ -z "$others" ] || fail "foreign files in the icon theme: $others"

# The desktop entry: valid, and its Exec and Icon name what was installed.
if [ -f "$desktop" ]; then
  report=$(desktop-file-validate "$desktop" 2>&1)
  status=$?
  [ -n "$report" ] && echo "desktop-file-validate: $report"
  { [ $status -ne 0 ] || grep -qE ': (error|warning): ' <<<"$report"; } &&
    fail "desktop-file-validate reports errors or warnings"
  key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
  exec_line=$(key Exec)
  [ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
  [ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon), not $id"
  grep -q '^Categories=.*MedicalSoftware;' "$desktop" || fail "Categories lack MedicalSoftware"
  # A French-speaking desktop shows the program under its French name.
  for field in 'Name[fr]' 'Comment[fr]' 'Keywords[fr]'; do
    grep -qF "$field=" "$desktop" || fail "the desktop entry has no $field"
  done
fi

# The metadata: valid alone and as part of the installed tree (launchable, desktop entry).
if [ -f "$metainfo" ]; then
  for check in "validate --no-net --pedantic $metainfo" "validate-tree --no-net --pedantic $usr"; do
    # shellcheck disable=SC2086 # the words of the check are meant to split
    report=$(appstreamcli $check --no-color 2>&1)
    status=$?
    echo "appstreamcli ${check%% *}: $report"
    # appstreamcli fails on errors and warnings; infos and pedantic hints pass.
    [ $status -eq 0 ] || fail "appstreamcli ${check%% *} reports errors or warnings"
  done
  grep -q "<id>$id</id>" "$metainfo" || fail "metadata id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metadata does not launch $id.desktop"
  grep -q '<name xml:lang="fr">' "$metainfo" || fail "metadata has no French name"
  grep -q '<summary xml:lang="fr">' "$metainfo" || fail "metadata has no French summary"
  # A French software centre shows the description and the release notes in French: a French
  # paragraph for every Dutch one.
  [ "$(grep -c '<p xml:lang="fr">' "$metainfo")" -eq "$(grep -c '<p>' "$metainfo")" ] ||
    fail "metadata lacks a French paragraph of its description or release notes"
fi

# The FHIR resources the copies for the patient record answer to: JSON of the resource named,
# at the canonical URL the copies name.
for resource in Questionnaire CodeSystem; do
  file=$usr/share/preop/fhir/$resource-preop.json
  if [ ! -f "$file" ]; then
    fail "no usr/share/preop/fhir/$resource-preop.json"
    continue
  fi
  said=$(python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))
want = "https://preop.be/fhir/%s/preop" % sys.argv[2]
if r.get("resourceType") != sys.argv[2] or r.get("url") != want:
    sys.exit("%s at %s, not %s at %s" % (r.get("resourceType"), r.get("url"), sys.argv[2], want))' \
    "$file" "$resource" 2>&1) || fail "usr/share/preop/fhir/$resource-preop.json: $said"
done

# The kiosk's user unit: valid to systemd (the program it starts taken from the temporary root,
# where systemd could not find it), its restart policy read back.
unit=$usr/lib/systemd/user/preop.service
if [ -f "$unit" ]; then
  grep -qx 'ExecStart=preop' "$unit" || fail "the unit starts $(grep ExecStart "$unit")"
  for line in Restart=always PartOf=graphical-session.target StartLimitBurst=5 \
    StartLimitIntervalSec=60 WantedBy=graphical-session.target; do
    grep -qx "$line" "$unit" || fail "the unit has no $line"
  done
  mkdir -p "$work/verify"
  sed "s|^ExecStart=preop$|ExecStart=$usr/bin/preop|" "$unit" >"$work/verify/preop.service"
  said=$(cd "$work/verify" && systemd-analyze verify --man=no ./preop.service 2>&1) ||
    fail "systemd-analyze verify: $said"
  [ -z "$said" ] || fail "systemd-analyze verify: $said"
else
  fail "no systemd user unit usr/lib/systemd/user/preop.service"
fi

checks_verdict "installation valid"
