#!/usr/bin/env bash
# The started program, question 1 on the screen, has mapped nothing it does not use yet:
# - nothing of printing: libcups and the libraries it pulls in (TLS, Kerberos, service discovery,
#   big numbers) load only into the print helper's process, at a print;
# - no image-format plug-in, nor libjpeg that one of them needs: every picture of the first page
#   is a PNG, which Qt reads itself;
# - no font file but Liberation Sans, the face the pages' fonts are substituted by: the default
#   font is never opened to measure a text that is shown in another.
# Starts the program on the offscreen platform, waits until question 1 is up, reads
# /proc/<pid>/maps and ends it.
#
#   maps_nothing_before_use.sh PROGRAM
set -uo pipefail
program=$1
log=$(mktemp)
QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -f -- "$log"' EXIT

# Up once the platform plugin is mapped and the event loop has had time to show the first page.
for _ in $(seq 100); do
  grep -q libqoffscreen "/proc/$pid/maps" 2>/dev/null && break
  sleep 0.05
done
sleep 1
if ! grep -q libqoffscreen "/proc/$pid/maps" 2>/dev/null; then
  echo "FAIL: the program did not start:"
  cat "$log"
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
