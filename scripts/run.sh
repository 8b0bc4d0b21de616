#!/usr/bin/env bash
# Builds Vemora.exe and its output folder (build/windows/dist) and starts the
# calculator under Wine: on the user's display when there is one, otherwise on a
# virtual display of its own, where a screenshot of the started window is saved.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
cd "$top"

bash scripts/setup.sh
build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw32.cmake" >build/windows.configure.log 2>&1 ||
  { cat build/windows.configure.log; exit 1; }
cmake --build "$build" --target dist -j 6
dist="$top/$build/dist"
echo "run.sh: the program folder is $dist (copy it anywhere and run Vemora.exe)"

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "run.sh: starting Vemora.exe on $DISPLAY"
  exec bash scripts/wine-run.sh "$dist/Vemora.exe" "$@"
fi

# No display: a virtual one, a fresh settings file, and a picture of the window.
shots="$top/build/run"
mkdir -p "$shots"
. scripts/virtual-display.sh
start_virtual_display "$shots/xvfb.log" || { cat "$shots/xvfb.log"; echo "run.sh: Xvfb did not start" >&2; exit 1; }
cleanup() {
  [ -n "${vemora:-}" ] && kill "$vemora" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

rm -f "$shots/Setting.xml"
bash scripts/wine-run.sh "$dist/Vemora.exe" -f "$shots/Setting.xml" "$@" >"$shots/wine.log" 2>&1 &
vemora=$!
window=
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name '^Vemora$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$vemora" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "run.sh: the Vemora window did not appear on the virtual display $DISPLAY" >&2
  exit 1
fi
# The face is drawn by a posted message after the window is shown.
sleep 1
import -window root "$shots/vemora.png"
echo "run.sh: no display here, so Vemora ran on the virtual display $DISPLAY;"
echo "run.sh: a screenshot of its window is $shots/vemora.png"
xdotool windowclose "$window" 2>/dev/null || true
for _ in $(seq 1 100); do
  kill -0 "$vemora" 2>/dev/null || break
  sleep 0.1
done
