#!/usr/bin/env bash
# Refreshes the README's pictures in docs/pictures/: both shipped covers in the
# middle of a calculation (the default one also at 200 %), drawn by the headless
# harness as the layered window shows them, and the dialogs of the real program under Wine, taken by the
# end-to-end suite on its virtual display. Needs build/native and build/windows.
set -euo pipefail

. "$(dirname "$0")/lib.sh"
top=$vemora_top
cd "$top"

pictures=docs/pictures
work=build/pictures
rm -rf "$work"
mkdir -p "$pictures" "$work"
cmake --build build/native --target vemora-headless >/dev/null
cmake --build build/windows --target dist >/dev/null

# 355 / 113 = 3.14159...: a display that shows what the font can draw.
script="$work/calculation.txt"
for cover in default graphite default-200; do
  { case $cover in graphite) echo "cover $cover" ;; default-200) echo "zoom 200" ;; esac
    printf 'click %s\n' 3 5 5 23 1 1 3 19; } >"$script"
  build/native/tools/headless/vemora-headless --user "$work/user-$cover" --background '#FFFFFF' \
    . "$script" "$work/$cover" >"$work/$cover.log"
  cp "$work/$cover/window.png" "$pictures/cover-$cover.png"
done

E2E_PICTURES="$top/$pictures" E2E_OUT="$work/e2e" bash scripts/e2e.sh pictures pictures_japanese
echo "pictures.sh: the pictures are in $pictures"
