#!/usr/bin/env bash
# Builds Vemora.exe and its output folder (build/windows/dist) and starts the
# calculator under Wine: on the user's display when there is one, otherwise on a
# virtual display of its own, where a screenshot of the started window is saved.
set -euo pipefail

. "$(dirname "$0")/lib.sh"
cd "$vemora_top"

bash scripts/setup.sh
build=build/windows
configure "$build" "${windows_build_args[@]}" || exit 1
cmake --build "$build" --target dist -j 6
dist="$vemora_top/$build/dist"
echo "run.sh: the program folder is $dist (copy it anywhere and run Vemora.exe)"

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "run.sh: starting Vemora.exe on $DISPLAY"
  exec bash scripts/wine-run.sh "$dist/Vemora.exe" "$@"
fi

# No display: a virtual one, a fresh settings file, and a picture of the window.
shots="$vemora_top/build/run"
mkdir -p "$shots"
start_virtual_display "$shots/xvfb.log" || { cat "$shots/xvfb.log"; echo "run.sh: Xvfb did not start" >&2; exit 1; }
cleanup() {
  [ -n "${vemora:-}" ] && kill "$vemora" 2>/dev/null || true
  stop_virtual_display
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
