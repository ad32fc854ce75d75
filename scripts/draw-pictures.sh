#!/usr/bin/env bash
# Draws the button pictures in resources/ (needs ImageMagick). The PNGs are committed; run this
# only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources"
fill='#8ecbf0' edge='#3c82b4'
# Arrows, 80 x 40: a shaft and a head, pointing right; the left one is its mirror image.
convert -size 80x40 xc:none -fill "$fill" -stroke "$edge" -strokewidth 2 \
  -draw "polygon 6,13 50,13 50,4 76,20 50,36 50,27 6,27" arrow-right.png
convert arrow-right.png -flop arrow-left.png
# Printer, 51 x 38: paper on top, the body, the paper tray with a printed sheet.
convert -size 51x38 xc:none -stroke '#303030' -strokewidth 1 \
  -fill white -draw "rectangle 13,1 37,14" \
  -fill '#a0a0a0' -draw "roundrectangle 2,12 48,28 3,3" \
  -fill '#606060' -draw "rectangle 8,24 42,30" \
  -fill white -draw "rectangle 12,27 38,37" \
  -stroke '#808080' -draw "line 15,31 35,31" -draw "line 15,34 31,34" \
  -stroke none -fill '#40c040' -draw "circle 42,17 43,18" printer.png
# Calculator, 32 x 22: a body with a display and two rows of keys.
convert -size 32x22 xc:none -stroke '#303030' -fill '#d8d8d8' -draw "roundrectangle 1,0 30,21 2,2" \
  -fill '#c8e8c8' -draw "rectangle 4,2 27,7" \
  -stroke none -fill '#505050' \
  -draw "rectangle 4,10 8,13" -draw "rectangle 11,10 15,13" -draw "rectangle 18,10 22,13" \
  -fill '#d05030' -draw "rectangle 24,10 27,18" -fill '#505050' \
  -draw "rectangle 4,16 8,19" -draw "rectangle 11,16 15,19" -draw "rectangle 18,16 22,19" \
  calculator.png
