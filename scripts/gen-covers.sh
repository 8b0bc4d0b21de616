#!/usr/bin/env bash
# Rebuilds the covers shipped in Covers/ (images and CoverDef.xml), the
# program's icon and about picture in win/pictures/ and the installer's pictures
# in packaging/pictures/ from the generator in tools/covergen. The output is the
# same byte for byte on every run, so a clean work tree stays clean unless the
# generator changed.
#   scripts/gen-covers.sh           regenerate them
#   scripts/gen-covers.sh --check   only compare, fail on any difference
set -euo pipefail

. "$(dirname "$0")/lib.sh"
top=$vemora_top
build="$top/build/covergen"
configure "$build" -DVEMORA_TESTS=OFF
cmake --build "$build" --target vemora_covergen >/dev/null
generator="$build/tools/covergen/vemora_covergen"
if [ "${1:-}" = "--check" ]; then
  "$generator" --check "$top/Covers"
  "$generator" --check --pictures "$top/win/pictures"
  "$generator" --check --installer "$top/packaging/pictures"
  echo "Covers/, win/pictures/ and packaging/pictures/ match the generator"
else
  "$generator" "$top/Covers"
  "$generator" --pictures "$top/win/pictures"
  "$generator" --installer "$top/packaging/pictures"
  echo "Covers/, win/pictures/ and packaging/pictures/ regenerated"
fi
