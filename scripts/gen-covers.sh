#!/usr/bin/env bash
# Rebuilds the covers shipped in Covers/ (images and CoverDef.xml) and the
# program's icon and about picture in win/pictures/ from the generator in
# tools/covergen. The output is the same byte for byte on every
# run, so a clean work tree stays clean unless the generator changed.
#   scripts/gen-covers.sh           regenerate Covers/
#   scripts/gen-covers.sh --check   only compare, fail on any difference
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/covergen"
cmake -S "$top" -B "$build" -G Ninja -DVEMORA_TESTS=OFF >/dev/null
cmake --build "$build" --target vemora_covergen >/dev/null
if [ "${1:-}" = "--check" ]; then
  "$build/tools/covergen/vemora_covergen" --check "$top/Covers"
  "$build/tools/covergen/vemora_covergen" --check --pictures "$top/win/pictures"
  echo "Covers/ and win/pictures/ match the generator"
else
  "$build/tools/covergen/vemora_covergen" "$top/Covers"
  "$build/tools/covergen/vemora_covergen" --pictures "$top/win/pictures"
  echo "Covers/ and win/pictures/ regenerated"
fi
