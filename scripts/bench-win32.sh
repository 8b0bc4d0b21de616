#!/usr/bin/env bash
# The Windows build's layered-window benchmark under Wine on a virtual display:
# at each zoom (default 100 and 200 %), a hover fade frame on the default cover
# (the window logic's blend and scale, then the screen update the layered
# appearance sends: the drawn part where the system allows it), the same frame
# with the whole window sent, the system's least update, and a cover change with
# its update, best and mean of FRAMES frames. Prints the figures
# beside their goals (1 ms a frame, 20 ms a cover change); judges nothing.
#
#   bash scripts/bench-win32.sh [FRAMES [ZOOM...]]    # default 200 frames, 100 200
#
# Needs build/windows (scripts/test.sh or the Windows build of the read-me).
# Not part of scripts/test.sh: timings need a quiet machine.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
cd "$vemora_top"

frames=${1:-200}
shift || true
zooms=("$@")
[ ${#zooms[@]} -eq 0 ] && zooms=(100 200)
case "$frames" in *[!0-9]*|0) echo "usage: bash scripts/bench-win32.sh [FRAMES [ZOOM...]]" >&2; exit 2 ;; esac
exe=${E2E_WINDOWS_BUILD:-build/windows}/vemora-layered-bench.exe
[ -f "$exe" ] || { echo "bench-win32: no $exe; build the Windows build first"; exit 1; }
out=build/bench-win32
mkdir -p "$out"

start_virtual_display "$out/xvfb.log" || { cat "$out/xvfb.log"; echo "bench-win32: Xvfb did not start"; exit 1; }
wine_environment
trap 'stop_wineserver; stop_virtual_display' EXIT
start_wineserver

status=0
echo "=== layered window under Wine (Windows build, i686)"
for zoom in "${zooms[@]}"; do
  if ! wine "$exe" "Z:${vemora_top//\//\\}\\Covers\\default\\CoverDef.xml" "$zoom" "$frames" </dev/null 2>"$out/stderr-$zoom.log" | tr -d '\r'; then
    cat "$out/stderr-$zoom.log"; echo "bench-win32: the benchmark failed at $zoom %"; status=1
  fi
done
exit $status
