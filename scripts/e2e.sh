#!/usr/bin/env bash
# The end-to-end suite: the real Vemora.exe of the Windows build under Wine on a
# virtual display of its own, driven through XTEST (xdotool) and looked at from
# outside: window facts through the inspector (tests/e2e/inspector), the face
# through screenshots read by the face tool (tests/e2e/face) against the cover
# preview tool's pictures, and the settings file each scenario starts afresh.
#
#   bash scripts/e2e.sh [SCENARIO...]      # default: every scenario
#
# Needs build/windows (Vemora.exe, the inspector) and builds what it needs of
# build/native. Every wait polls a condition. A failed step keeps its screenshot
# in build/e2e/failed/. The last line is "N passed, N failed".
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
top=$vemora_top
cd "$top"

windows_build=${E2E_WINDOWS_BUILD:-build/windows}
# The maker's name, which names the user's folder under the application data.
vendor=$(sed -n 's/^VEMORA_VENDOR:[A-Z]*=//p' "$windows_build/CMakeCache.txt" 2>/dev/null)
native_build=${E2E_NATIVE_BUILD:-build/native}
out=${E2E_OUT:-build/e2e}
inspector="$windows_build/tests/e2e/vemora-inspector.exe"
face="$native_build/tests/e2e/vemora-face"
coverpreview="$native_build/tools/coverpreview/coverpreview"
xdnd_drop="$native_build/tests/e2e/vemora-xdnd-drop"
# The output folder holds the program with its covers, keymaps and packs.
exe="$windows_build/dist/Vemora.exe"
[ -f "$exe" ] || exe=""

if [ -z "$exe" ] || [ ! -f "$inspector" ]; then
  echo "e2e: $windows_build has no Vemora.exe or no inspector; build the Windows tree first"
  echo "0 passed, 1 failed"
  exit 1
fi
if [ -z "$vendor" ]; then
  echo "e2e: $windows_build/CMakeCache.txt names no VEMORA_VENDOR; configure the Windows tree again"
  echo "0 passed, 1 failed"
  exit 1
fi
if ! cmake --build "$native_build" --target vemora-face coverpreview vemora-xdnd-drop >"$out.native.log" 2>&1; then
  mkdir -p build && cat "$out.native.log"; echo "e2e: the native helpers do not build"
  echo "0 passed, 1 failed"
  exit 1
fi
app=$(cd "$(dirname "$exe")" && pwd)
cover="$app/Covers/default/CoverDef.xml"
rm -rf "$out"
mkdir -p "$out/failed" "$out/pictures"

# --- the display and Wine -------------------------------------------------------

# A black root: cut-out pixels then read as the preview's black background.
start_virtual_display "$out/xvfb.log" -br || { cat "$out/xvfb.log"; echo "e2e: Xvfb did not start"; exit 1; }
wine_environment "${E2E_WINEPREFIX:-}"
vemora_pid=""

cleanup() {
  [ -n "$vemora_pid" ] && kill -9 "$vemora_pid" 2>/dev/null
  # A scenario that changed the prefix's DPI and did not get to put it back.
  [ "${current_dpi:-96}" != 96 ] &&
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f </dev/null >/dev/null 2>&1
  stop_wineserver
  stop_virtual_display
}
trap cleanup EXIT

# wait_until SECONDS COMMAND...: polls the command every 50 ms until it succeeds.
wait_until() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 )); shift
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -gt "$deadline" ] && return 1
    sleep 0.05
  done
}

# A panel's 40 pixels at the top are outside the work area. Wine reads it once
# per wineserver, so it is set before the server starts.
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,40,1280,984
# One wineserver for the whole suite; when one already serves the prefix, it is used.
start_wineserver

# --- looking and acting ---------------------------------------------------------

inspect() { LC_ALL=C.UTF-8 wine "$inspector" "$@" 2>/dev/null; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The main window's line of the inspector, empty when there is none.
main_window() { inspect windows VemoraMainWindowClass | head -n 1; }
# field NAME LINE: a field of an inspector line, a text without its quotes.
field() {
  NAME=$1 perl -ne 'print defined $1 ? $1 : $2 if /(?:^| )\Q$ENV{NAME}\E=(?:"((?:[^"\\]|\\.)*)"|(\S*))/' <<<"$2"
}
main_visible() { [ "$(field visible "$(main_window)")" = 1 ]; }
main_gone() { [ -z "$(main_window)" ]; }
# window_rect: sets left top right bottom from the main window.
window_rect() {
  local rect; rect=$(field rect "$(main_window)")
  IFS=, read -r left top right bottom <<<"$rect"
}
message_shown() { inspect message | grep -q .; }
process_ended() { ! kill -0 "$vemora_pid" 2>/dev/null; }

# dialog_line TITLE: the inspector's line of the visible dialog of that title.
dialog_line() { inspect windows '#32770' | grep -F "title=\"$1\"" | grep 'visible=1' | head -n 1; }
dialog_shown() { [ -n "$(dialog_line "$1")" ]; }
dialog_gone() { [ -z "$(dialog_line "$1")" ]; }
# close_dialog TITLE: closes the dialog from outside and waits until it is gone.
close_dialog() {
  inspect close "$(field hwnd "$(dialog_line "$1")")"
  wait_until 10 dialog_gone "$1" || fail "the dialog \"$1\" stayed open"
}

# The numbers of core/ResourceID.h under their names, a control's also without
# its "IDC_": $IDC_KEYMAP_EDIT and $KEYMAP_EDIT are both the Edit button's number.
while read -r name number; do
  printf -v "$name" '%s' "$number"
  [ "${name#IDC_}" = "$name" ] || printf -v "${name#IDC_}" '%s' "$number"
done < <(sed -n 's/^#define \(ID[A-Z]*_[A-Z0-9_]*\) \([0-9][0-9]*\)$/\1 \2/p' "$top/core/ResourceID.h")
[ -n "${IDC_KEYMAP_EDIT:-}" ] || { echo "e2e: no control numbers read from core/ResourceID.h"; echo "0 passed, 1 failed"; exit 1; }
# The system's numbers of the message boxes' buttons.
IDOK=1
IDCANCEL=2
IDYES=6
IDNO=7

# setting NAME: a value of the scenario's settings file.
setting() { tr -d '\r' <"$settings" | sed -n "s:.*<$1>\\(.*\\)</$1>.*:\\1:p" | head -n 1; }
# write_settings NAME VALUE...: a settings file holding just these values.
write_settings() {
  { echo '<?xml version="1.0" encoding="UTF-8"?>'; echo '<vemoraSettings>'
    while [ $# -ge 2 ]; do echo "  <$1>$2</$1>"; shift 2; done
    echo '</vemoraSettings>'; } >"$settings"
}

# start [ARGS...]: Vemora with the scenario's settings file and the locale of
# $locale; does not wait.
start() {
  LANG=$locale LC_ALL=$locale wine "$exe" -f "$(winpath "$settings")" "$@" </dev/null \
    >>"$dir/vemora.log" 2>>"${stderr_log:-$dir/vemora.log}" &
  vemora_pid=$!
}
start_and_wait() { start "$@"; wait_until 20 main_visible || fail "the main window did not appear"; }
# stop: closes the window from outside and waits for the process to end.
stop() {
  [ -n "$vemora_pid" ] || return 0
  inspect close VemoraMainWindowClass
  wait_until 10 process_ended || { fail "the program did not end after WM_CLOSE"; kill -9 "$vemora_pid"; }
  vemora_pid=""
}
wait_ended() {
  wait_until 10 process_ended || { fail "the program did not end"; kill -9 "$vemora_pid"; }
  vemora_pid=""
}

# point MAPID: sets px py, the screen point of a map item of the running window.
point() {
  local at; at=$("$face" point "$cover" "$1") || { fail "the cover has no item $1"; return 1; }
  window_rect
  read -r px py <<<"$at"
  px=$((left + px)); py=$((top + py))
}
button_point() { point "$("$face" buttons "$cover" | awk -v n="$1" '$1 == n { print $2 }')"; }
click_button() { button_point "$1" && xdotool mousemove "$px" "$py" click 1; }
# Parks the pointer on the root, away from the window. Wine learns where the
# pointer is only over its own windows, so it first crosses the display (no
# button), or the button it left would stay under the pointer for Wine.
park_pointer() {
  [ -n "$vemora_pid" ] && point display 2>/dev/null && xdotool mousemove "$px" "$py"
  xdotool mousemove 1279 1023
}
hover_on() { point "$1" && xdotool mousemove "$px" "$py"; }

shot() { import -window root -depth 8 "ppm:$dir/$1.ppm"; last_shot="$dir/$1.ppm"; }
# display_reads TEXT: the display of the last shot shows TEXT.
display_text() { window_rect; "$face" display "$cover" "$last_shot" "$left" "$top" "${opacity:-255}"; }
display_is() { shot display && [ "$(display_text)" = "$1" ]; }
expect_display() {
  wait_until 5 display_is "$1" || fail "the display reads \"$(display_text)\", expected \"$1\""
}

# preview NAME ARGS...: the preview tool's pictures of the cover over black and
# over white, as PPM files in $out/pictures/NAME-{black,white}/.
preview() {
  local name=$1; shift
  for background in black white; do
    local folder="$out/pictures/$name-$background" color='#000000'
    [ "$background" = white ] && color='#FFFFFF'
    [ -d "$folder" ] && continue
    "$coverpreview" --edge-smoothing 0 --background "$color" "$@" "$cover" "$folder" >/dev/null || return 1
    for picture in "$folder"/*.png; do convert "$picture" -depth 8 "ppm:${picture%.png}.ppm"; done
    # The face as the program starts: decimal checked, the hexadecimal digits grayed.
    local parts=("$folder/buttons-checked.ppm" btnDec)
    for digit in A B C D E F; do parts+=("$folder/buttons-grayed.ppm" "btn$digit"); done
    "$face" compose "$cover" "$folder/face-active.ppm" "$folder/decimal-active.ppm" "${parts[@]}" || return 1
  done
}
# matches PICTURE EXPECTED-SET [MAPID]: the last shot against a preview picture;
# the opaque pixels come from the full-opacity set "plain".
matches() {
  window_rect
  local expected="$out/pictures/$2-black/$1.ppm"
  local mask="$out/pictures/plain"
  "$face" compare "$last_shot" "$left" "$top" "$expected" "$mask-black/$1.ppm" "$mask-white/$1.ppm" \
    ${3:+"$cover" "$3"}
}
shows() { shot face && matches "$@"; }

# --- scenarios ------------------------------------------------------------------

passed=0
failed=0
failures=""

# fail TEXT: the running scenario failed; its last screenshot is kept.
fail() {
  scenario_ok=0
  echo "    FAIL: $*"
  [ -n "${last_shot:-}" ] && [ -f "$last_shot" ] &&
    convert "$last_shot" "$out/failed/$scenario-$(basename "${last_shot%.ppm}").png" 2>/dev/null
  shot "failed-$scenario" 2>/dev/null && convert "$last_shot" "$out/failed/$scenario.png" 2>/dev/null
  return 1
}
# check CLAIM COMMAND...: the command succeeds, or the scenario fails saying
# that the claim does not hold.
check() { local claim=$1; shift; "$@" >/dev/null 2>&1 || fail "expected: $claim"; }

run_scenario() {
  scenario=$1
  dir="$out/$scenario"
  mkdir -p "$dir"
  settings="$dir/Setting.xml"
  locale=en_US.UTF-8
  last_shot=""
  opacity=""
  stderr_log=""
  scenario_ok=1
  echo "--- $scenario"
  "scenario_$scenario"
  if [ -n "$vemora_pid" ]; then kill -9 "$vemora_pid" 2>/dev/null; vemora_pid=""; fi
  wait_until 10 main_gone || true
  park_pointer
  if [ $scenario_ok -eq 1 ]; then
    echo "    ok"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=" $scenario"
  fi
}

. "$here/e2e-scenarios.sh"
. "$here/e2e-dialogs.sh"
. "$here/e2e-accessible.sh"
. "$here/e2e-covers.sh"
. "$here/e2e-zoom.sh"
. "$here/e2e-unicode.sh"
# Run only when named: the README's pictures and the release files.
. "$here/e2e-pictures.sh"
. "$here/e2e-release.sh"

preview plain || { echo "e2e: the preview tool cannot draw $cover"; echo "0 passed, 1 failed"; exit 1; }
park_pointer
if [ $# -gt 0 ]; then chosen=("$@"); else chosen=("${all_scenarios[@]}"); fi
for name in "${chosen[@]}"; do run_scenario "$name"; done

[ -n "$failures" ] && echo "failed:$failures (screenshots in $out/failed/)"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
