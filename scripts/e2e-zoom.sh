# The zoomed face, sourced by scripts/e2e.sh: the Zoom submenu, and the screen
# DPI Wine reads from the prefix (HKCU\Control Panel\Desktop LogPixels, taken up
# by a wineserver started afresh) choosing an automatic zoom. The dialogs are
# pictured at 192 DPI into $out/pictures-192/.

all_scenarios+=(zoom_menu zoom_dpi_144 zoom_dpi_192)

# The DPI the running wineserver has read; cleanup puts 96 back.
current_dpi=96

# use_dpi N: the prefix's screen DPI becomes N for programs started from now on.
use_dpi() {
  [ "$current_dpi" = "$1" ] && return 0
  [ -n "$wineserver_pid" ] || { fail "another wineserver serves the prefix: the DPI cannot be changed"; return 1; }
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 ||
    { fail "the DPI cannot be written to the prefix"; return 1; }
  # The server writes the registry back as it ends, and the next one reads it.
  kill "$wineserver_pid" 2>/dev/null
  wait "$wineserver_pid" 2>/dev/null
  wineserver -f -p >/dev/null 2>&1 &
  wineserver_pid=$!
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1
  current_dpi=$1
}

# zoomed LENGTH ZOOM: the window length of a cover length, rounded up.
zoomed() { echo $(( ($1 * $2 + 99) / 100 )); }
# zpoint MAPID ZOOM: px py, the middle of the square that a pixel of the map item
# becomes on a face shown at ZOOM percent.
zpoint() {
  local at x y; at=$("$face" point "$cover" "$1") || { fail "the cover has no item $1"; return 1; }
  read -r x y <<<"$at"
  window_rect
  px=$(( left + ($(zoomed "$x" "$2") + $(zoomed $((x + 1)) "$2") - 1) / 2 ))
  py=$(( top + ($(zoomed "$y" "$2") + $(zoomed $((y + 1)) "$2") - 1) / 2 ))
}
zclick_button() {
  zpoint "$("$face" buttons "$cover" | awk -v n="$1" '$1 == n { print $2 }')" "$2" && xdotool mousemove "$px" "$py" click 1
}
window_size_is() { window_rect; [ $((right - left)) = "$1" ] && [ $((bottom - top)) = "$2" ]; }
expect_zoom() {
  local width height; width=$(zoomed "$face_width" "$1"); height=$(zoomed "$face_height" "$1")
  wait_until 5 window_size_is "$width" "$height" ||
    { window_rect; fail "at $1 % the window is $((right - left))x$((bottom - top)), not ${width}x$height"; }
}
# pick_zoom INDEX ZOOM: the INDEX-th item of the Zoom submenu (0 Auto, then the
# steps), the menu opened on the display of a face shown at ZOOM percent.
pick_zoom() {
  zpoint display "$2" || return 1
  xdotool mousemove "$px" "$py" click 3
  wait_until 5 menu_open || { fail "the context menu did not open"; return 1; }
  # The submenu opens with its first item chosen.
  xdotool key z
  sleep 0.3
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  wait_until 5 menu_closed || fail "the context menu stayed open"
}
# settled_face FILE: the window's pixels of a new screenshot, once two in a row agree.
same_face() {
  window_rect
  shot face-a && convert "$last_shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$dir/a.ppm"
  shot face-b && convert "$last_shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$dir/b.ppm"
  cmp -s "$dir/a.ppm" "$dir/b.ppm"
}
settled_face() { wait_until 5 same_face || { fail "the face does not settle"; return 1; }; cp "$dir/a.ppm" "$1"; }
# display_at ZOOM: the display text of a face shown at a whole-number zoom, read
# from the screenshot brought back to the cover's size.
display_at() {
  settled_face "$dir/zoomed.ppm" || return 1
  convert "$dir/zoomed.ppm" -sample "$((10000 / $1))%" "$dir/unzoomed.ppm"
  "$face" display "$cover" "$dir/unzoomed.ppm" 0 0 255
}
expect_display_at() {
  local shown; shown=$(display_at "$1")
  [ "$shown" = "$2" ] || fail "at $1 % the display reads \"$shown\", expected \"$2\""
}

scenario_zoom_menu() {
  use_dpi 96 || return
  write_settings lastMainWindowX 300 lastMainWindowY 200
  start_and_wait || return
  expect_zoom 100
  park_pointer
  settled_face "$dir/face-100.ppm" || return
  pick_zoom 5 100
  expect_zoom 200
  check "the zoom is saved at once, not as \"$(setting mainWindowZoom)\"" has_setting mainWindowZoom 200
  park_pointer
  settled_face "$dir/face-200.ppm" || return
  convert "$dir/face-100.ppm" -sample 200% "$dir/face-100-doubled.ppm"
  local differing
  differing=$(compare -metric AE "$dir/face-100-doubled.ppm" "$dir/face-200.ppm" null: 2>&1)
  [ "$differing" = 0 ] || fail "the 200 % face differs from the 100 % face doubled in $differing pixels"
  for button in 1 20 2 19; do zclick_button $button 200; done
  park_pointer
  expect_display_at 200 "3."
  stop
  check "the zoom is still saved after closing" has_setting mainWindowZoom 200
  start_and_wait || return
  expect_zoom 200
  pick_zoom 0 200
  expect_zoom 100
  stop
  check "Auto is saved as \"auto\", not \"$(setting mainWindowZoom)\"" has_setting mainWindowZoom auto
}

# dialog_menu KEY: context_menu, once more when the first right click after a
# dialog closed only brought the main window forward.
dialog_menu() {
  point display || return 1
  xdotool mousemove "$px" "$py" click 3
  if ! wait_until 3 menu_open; then
    xdotool click 3
    wait_until 5 menu_open || { fail "the context menu did not open"; return 1; }
  fi
  xdotool key "$1"
  wait_until 5 menu_closed || fail "the context menu stayed open after \"$1\""
}

zoom_at_dpi() {
  local dpi=$1 zoom=$2
  use_dpi "$dpi" || return
  write_settings lastMainWindowX 300 lastMainWindowY 200
  start_and_wait || { use_dpi 96; return; }
  expect_zoom "$zoom"
  for button in 1 20 2 19; do zclick_button $button "$zoom"; done
  park_pointer
  # The calculation carries over to the face at 100 %, which the face tool reads.
  pick_zoom 1 "$zoom"
  expect_zoom 100
  park_pointer
  expect_display "3."
  if [ "$dpi" = 192 ]; then
    pictures="$out/pictures-192"
    mkdir -p "$pictures"
    dialog_menu a && picture_of "About Vemora" about && close_dialog "About Vemora"
    dialog_menu t && picture_of "Cover Info" about-cover && close_dialog "Cover Info"
    dialog_menu b && picture_of "Cover Browser - Vemora" cover-browser && close_dialog "Cover Browser - Vemora"
    if dialog_menu p && picture_of "Preferences" preferences; then
      xdotool key alt+i
      picture_of "Edit Keymap" keymap-editor && close_dialog "Edit Keymap"
      close_dialog "Preferences"
    fi
  fi
  stop
  use_dpi 96
}

scenario_zoom_dpi_144() { zoom_at_dpi 144 150; }
scenario_zoom_dpi_192() { zoom_at_dpi 192 200; }
