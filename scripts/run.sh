#!/usr/bin/env bash
# Until the Windows program exists, this shows what it will show first: the
# default cover, rendered by the cover preview tool into build/preview/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
cd "$top"

bash scripts/setup.sh
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >build/native.configure.log 2>&1 ||
  { cat build/native.configure.log; exit 1; }
cmake --build build/native --target coverpreview
for cover in default graphite; do
  out="build/preview/$cover"
  mkdir -p "$out"
  build/native/tools/coverpreview/coverpreview --edge-smoothing 2 "Covers/$cover/CoverDef.xml" "$out"
done
echo "run.sh: Vemora.exe does not exist yet; the covers' pictures are in $top/build/preview/"
