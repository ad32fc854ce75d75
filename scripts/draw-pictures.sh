#!/usr/bin/env bash
# Draws the button pictures in resources/ (needs ImageMagick): each at its size in logical pixels
# and, as name@2x.png and name@3x.png beside it, at twice and three times that many pixels, which
# Qt picks by itself on a screen scaled to more than one device pixel per logical pixel. The PNGs
# are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/../resources"
fill='#8ecbf0' edge='#3c82b4'

# Every picture is drawn in the coordinates of its 1x size. A stroked shape is scaled by an affine
# transform (the stroke with it) whose offset keeps pixel centres on pixel centres; a shape that is
# only filled covers whole 1x pixels, so it is drawn as the block of scale x scale device pixels
# for each of them: scaled like the stroked ones, it would lose half a device pixel at every edge.
# block X1 Y1 X2 Y2: the 1x pixels X1..X2, Y1..Y2 at $scale.
block() {
  echo "rectangle $(($1 * scale)),$(($2 * scale)) $((($3 + 1) * scale - 1)),$((($4 + 1) * scale - 1))"
}

draw() {
  local scale=$1 suffix=$2 t
  t=$(awk -v s="$scale" 'BEGIN { print (s - 1) / 2 }')
  local affine="affine $scale,0,0,$scale,$t,$t"
  # No date chunks: the same drawing gives the same file.
  local png=(-define 'png:exclude-chunk=date,time')

  # Arrows, 80 x 40: a shaft and a head, pointing right; the left one is its mirror image.
  convert -size $((80 * scale))x$((40 * scale)) xc:none -fill "$fill" -stroke "$edge" \
    -strokewidth 2 -draw "$affine polygon 6,13 50,13 50,4 76,20 50,36 50,27 6,27" \
    "${png[@]}" "arrow-right$suffix.png"
  convert "arrow-right$suffix.png" -flop "${png[@]}" "arrow-left$suffix.png"

  # Printer, 51 x 38: paper on top, the body, the paper tray with a printed sheet.
  convert -size $((51 * scale))x$((38 * scale)) xc:none -stroke '#303030' -strokewidth 1 \
    -fill white -draw "$affine rectangle 13,1 37,14" \
    -fill '#a0a0a0' -draw "$affine roundrectangle 2,12 48,28 3,3" \
    -fill '#606060' -draw "$affine rectangle 8,24 42,30" \
    -fill white -draw "$affine rectangle 12,27 38,37" \
    -stroke '#808080' -draw "$affine line 15,31 35,31" -draw "$affine line 15,34 31,34" \
    -stroke none -fill '#40c040' -draw "$affine circle 42,17 43,18" \
    "${png[@]}" "printer$suffix.png"

  # Calculator, 32 x 22: a body with a display and two rows of keys.
  convert -size $((32 * scale))x$((22 * scale)) xc:none -stroke '#303030' -fill '#d8d8d8' \
    -draw "$affine roundrectangle 1,0 30,21 2,2" \
    -fill '#c8e8c8' -draw "$affine rectangle 4,2 27,7" \
    -stroke none -fill '#505050' \
    -draw "$(block 4 10 8 13)" -draw "$(block 11 10 15 13)" -draw "$(block 18 10 22 13)" \
    -fill '#d05030' -draw "$(block 24 10 27 18)" -fill '#505050' \
    -draw "$(block 4 16 8 19)" -draw "$(block 11 16 15 19)" -draw "$(block 18 16 22 19)" \
    "${png[@]}" "calculator$suffix.png"
}

draw 1 ''
draw 2 '@2x'
draw 3 '@3x'
