#!/usr/bin/env bash
# The started program, question 1 on the screen, has mapped nothing it does not use yet:
# - nothing of printing: libcups and the libraries it pulls in (TLS, Kerberos, service discovery,
#   big numbers) load only into the print helper's process, at a print;
# - no image-format plug-in, nor libjpeg that one of them needs: every picture of the first page
#   is a PNG, which Qt reads itself;
# - no font file but Liberation Sans, the face the pages' fonts are substituted by: the default
#   font is never opened to measure a text that is shown in another.
# Starts the program on the offscreen platform, waits until question 1 is painted (Qt's own
# painting log says when its window is flushed to the screen), reads /proc/<pid>/maps and ends it.
# The program defers nothing of its start past that first paint.
#
#   maps_nothing_before_use.sh PROGRAM
set -uo pipefail
program=$1
log=$(mktemp)
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.widgets.painting.info=true "$program" >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -f -- "$log"' EXIT

painted='^qt\.widgets\.painting: Flushing .* of preop::[A-Za-z]*(0x[0-9a-f]*, name="FrmLeeftijd")'
for _ in $(seq 400); do
  grep -q "$painted" "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q "$painted" "$log" || ! grep -q libqoffscreen "/proc/$pid/maps" 2>/dev/null; then
  echo "FAIL: the program did not paint question 1 within 20 s:"
  grep -v '^qt\.widgets\.painting:' "$log"
  exit 1
fi
maps=$(cat "/proc/$pid/maps")
early=$( (
  grep -oE '/[^ ]*(lib(cups|gnutls|p11-kit|krb5|gssapi_krb5|nettle|hogweed|gmp|avahi-[a-z]+|jpeg)\.so|/imageformats/)[^ ]*' <<<"$maps"
  grep -oE '/[^ ]*\.(ttf|otf|ttc|pfb|pcf(\.gz)?)$' <<<"$maps" | grep -v '/LiberationSans-[A-Za-z]*\.ttf$'
) | sort -u)
if [ -n "$early" ]; then
  echo "FAIL: the started program has mapped:"
  echo "$early"
  exit 1
fi
echo "PASS: nothing of printing, no image-format plug-in and no other font is mapped at start"
