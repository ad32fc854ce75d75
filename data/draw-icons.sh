#!/usr/bin/env bash
# Renders the program's icon at the usual hicolor sizes from the scalable one (needs rsvg-convert,
# Debian librsvg2-bin). The PNGs are committed; run this only after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/icons/hicolor"
svg=scalable/apps/be.preop.Preop.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/be.preop.Preop.png"
done
