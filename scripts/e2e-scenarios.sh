# The scenarios of scripts/e2e.sh, sourced by it; each runs with a fresh settings
# file ($settings, not yet written) in its own folder ($dir), locale en_US.UTF-8
# unless it sets $locale. Helpers and waits are those of scripts/e2e.sh.

all_scenarios=(first_start_english first_start_japanese shape clicks keys hover topmost lock
  drag_and_restart work_area far_off_screen close_button close_menu close_alt_f4 close_from_outside
  close_minimized broken_settings missing_keymap missing_cover bad_language_file opacity gdi_menus cover_reload)

WS_EX_LAYERED=$((0x80000))
MAIN_STYLE=$((0x800A0000))
face_width=0
face_height=0
read -r face_width face_height < <("$face" size "$cover")
base_x=$(sed -n 's/.*<basePoint x="\(-\?[0-9]*\)".*/\1/p' "$cover")
base_y=$(sed -n 's/.*<basePoint x="[0-9-]*" y="\(-\?[0-9]*\)".*/\1/p' "$cover")

has_setting() { [ "$(setting "$1")" = "$2" ]; }
menu_open() { inspect windows '#32768' | grep -q 'visible=1'; }
menu_closed() { ! menu_open; }
is_topmost() { [ "$(field topmost "$(main_window)")" = "$1" ]; }
is_minimized() { [ "$(field minimized "$(main_window)")" = "$1" ]; }
left_is() { window_rect; [ "$left" = "$1" ] && [ "$top" = "$2" ]; }

# context_menu KEY: opens the context menu on the display and picks an item by
# its mnemonic, which is the same letter in both languages.
context_menu() {
  point display || return 1
  xdotool mousemove "$px" "$py" click 3
  wait_until 5 menu_open || { fail "the context menu did not open"; return 1; }
  xdotool key "$1"
  wait_until 5 menu_closed || fail "the context menu stayed open after \"$1\""
}

# drag DX DY: drags the face by the display, which is no button.
drag() {
  point display || return 1
  xdotool mousemove "$px" "$py" mousedown 1 mousemove $((px + $1 / 2)) $((py + $2 / 2)) \
    mousemove $((px + $1)) $((py + $2)) mouseup 1
}
# Drags by DX DY and waits until the window stands there.
drag_to() {
  window_rect
  local x=$((left + $1)) y=$((top + $2))
  drag "$1" "$2"
  wait_until 5 left_is "$x" "$y" || { window_rect; fail "the window is at $left,$top after a drag, not at $x,$y"; }
}

# The face after start-up in the active state, as the preview draws it.
face_shows_start() { shows decimal-active plain; }

first_start() {
  start_and_wait || return
  local line; line=$(main_window)
  check "the main window's title is Vemora" test "$(field title "$line")" = Vemora
  window_rect
  check "the window is ${face_width}x$face_height (it is $((right - left))x$((bottom - top)))" \
    test $((right - left)) = "$face_width" -a $((bottom - top)) = "$face_height"
  check "the style has WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX (it is $(field style "$line"))" \
    test $(( $(field style "$line") & MAIN_STYLE )) = $MAIN_STYLE
  check "the window is layered" test $(( $(field exstyle "$line") & WS_EX_LAYERED )) != 0
  check "the window stands at the default place less the base point" test "$left,$top" = "$((100 - base_x)),$((100 - base_y))"
  check "a settings file is written at start" grep -q '<vemoraSettings>' "$settings"
  park_pointer
  wait_until 5 face_shows_start || fail "the face differs from the preview: $(matches decimal-active plain)"
  stop
  check "keymapFile is $1 (it is \"$(setting keymapFile)\")" has_setting keymapFile "$1"
  check "languageFile matches $2 (it is \"$(setting languageFile)\")" grep -q "<languageFile>$2" "$settings"
}
scenario_first_start_english() { first_start '${AppKeymaps}/UsQWERTY.vmkxw' '.*enAM\.vmlw<'; }
scenario_first_start_japanese() { locale=ja_JP.UTF-8; first_start '${AppKeymaps}/JapaneseJIS.vmkxw' '#Built-In#<'; }

# The transparent corner is cut out of the X window: the pointer there is over
# whatever lies below, the root here.
scenario_shape() {
  start_and_wait || return
  local corner; corner=$("$face" corner "$cover") || { fail "the cover has no transparent corner"; return; }
  read -r cx cy <<<"$corner"
  window_rect
  park_pointer
  local root; root=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  point display
  local opaque; opaque=$(xdotool mousemove "$px" "$py" getmouselocation --shell | sed -n 's/^WINDOW=//p')
  local below; below=$(xdotool mousemove $((left + cx)) $((top + cy)) getmouselocation --shell | sed -n 's/^WINDOW=//p')
  check "the display is on the window's X window" test "$opaque" != "$root"
  check "the transparent corner $cx,$cy is click-through" test "$below" = "$root"
  xdotool click 1
  check "a click through the corner leaves the window where it is" left_is "$left" "$top"
  stop
}

scenario_clicks() {
  start_and_wait || return
  for button in 1 20 2 19; do click_button $button; done
  expect_display "3."
  click_button 17
  expect_display "0."
  park_pointer
  wait_until 5 face_shows_start || fail "the face after Clear differs from the preview: $(matches decimal-active plain)"
  stop
}

scenario_keys() {
  start_and_wait || return
  point display && xdotool mousemove "$px" "$py"
  xdotool key 7 KP_Multiply 6 Return
  expect_display "42."
  xdotool key Escape
  expect_display "0."
  xdotool key 1 2 3 BackSpace
  expect_display "12."
  stop
}

tooltip_shown() { inspect windows tooltips_class32 | grep -q 'visible=1'; }
# Wine learns where the pointer is only while it is over one of its windows, so
# the pointer leaves a button for the display, which is no button.
scenario_hover() {
  start_and_wait || return
  hover_on btn1
  wait_until 5 shows buttons-hot plain btn1 || fail "button 1 does not show hot: $(matches buttons-hot plain btn1)"
  # A hand on the mouse never holds it still: the tooltip starts counting from a move.
  xdotool mousemove_relative 1 1
  wait_until 5 tooltip_shown || fail "no tooltip appeared over button 1"
  hover_on display
  wait_until 5 shows face-active plain btn1 || fail "button 1 stays hot after the pointer left: $(matches face-active plain btn1)"
  check "the tooltip goes when the pointer leaves button 1" wait_until 5 eval '! tooltip_shown'
  stop
}

# Always on top and the lock, both from the context menu, both kept by a restart.
scenario_topmost() {
  start_and_wait || return
  check "the window does not start topmost" is_topmost 0
  context_menu o
  wait_until 5 is_topmost 1 || fail "Always on top did not make the window topmost"
  stop
  check "mainWindowAlwaysOnTop is saved as true" has_setting mainWindowAlwaysOnTop true
  start_and_wait || return
  check "the window is topmost after a restart" is_topmost 1
  context_menu o
  wait_until 5 is_topmost 0 || fail "Always on top did not turn off"
  stop
}

scenario_lock() {
  start_and_wait || return
  context_menu l
  window_rect
  local x=$left y=$top
  drag 60 40
  check "the locked window stays at $x,$y (it is at $(window_rect; echo "$left,$top"))" left_is "$x" "$y"
  stop
  check "mainWindowLocked is saved as true" has_setting mainWindowLocked true
  start_and_wait || return
  drag 60 40
  check "the window is locked after a restart" left_is "$x" "$y"
  context_menu l
  drag_to 60 40
  stop
}

scenario_drag_and_restart() {
  start_and_wait || return
  drag_to 60 40
  window_rect
  local x=$left y=$top
  context_menu c
  wait_ended
  check "lastMainWindowX is $((x + base_x)) (it is $(setting lastMainWindowX))" has_setting lastMainWindowX $((x + base_x))
  check "lastMainWindowY is $((y + base_y)) (it is $(setting lastMainWindowY))" has_setting lastMainWindowY $((y + base_y))
  start_and_wait || return
  check "the window comes back at $x,$y (it is at $(window_rect; echo "$left,$top"))" left_is "$x" "$y"
  stop
}

# The suite's work area starts 40 pixels down (a panel above). A window whose
# face would be out of reach comes back with the face wholly inside it.
scenario_work_area() {
  check "Wine reports the work area 0,40,1280,1024 (it reports $(field workarea "$(inspect locale)"))" \
    test "$(field workarea "$(inspect locale)")" = "0,40,1280,1024"
  write_settings lastMainWindowX 300 lastMainWindowY -2000
  start_and_wait || return
  window_rect
  check "the window stands at the work area's top 40 (it is at y $top)" test "$top" = 40
  check "x stays $((300 - base_x)) (it is $left)" test "$left" = $((300 - base_x))
  stop
}

scenario_far_off_screen() {
  write_settings lastMainWindowX 50000 lastMainWindowY 40000
  start_and_wait || return
  window_rect
  check "the window at $left,$top is within reach" test "$left" -lt $((1280 - 32)) -a "$top" -lt $((1024 - 32))
  check "the window at $left,$top is near the corner it was sent to" test "$right" -gt 1248 -a "$bottom" -gt 992
  stop
}

# Every road of closing saves the window's place: each scenario drags first.
close_and_check() {
  start_and_wait || return
  drag_to 30 20
  window_rect
  local x=$left y=$top
  "$@"
  wait_ended
  check "lastMainWindowX is $((x + base_x)) (it is $(setting lastMainWindowX))" has_setting lastMainWindowX $((x + base_x))
  check "lastMainWindowY is $((y + base_y)) (it is $(setting lastMainWindowY))" has_setting lastMainWindowY $((y + base_y))
}
scenario_close_button() { close_and_check click_button 30; }
scenario_close_menu() { close_and_check context_menu c; }
alt_f4() { point display && xdotool mousemove "$px" "$py" key alt+F4; }
scenario_close_alt_f4() { close_and_check alt_f4; }
scenario_close_from_outside() { close_and_check inspect close VemoraMainWindowClass; }
minimize_and_close() {
  context_menu m
  wait_until 5 is_minimized 1 || fail "Minimize did not minimize the window"
  inspect close VemoraMainWindowClass
}
scenario_close_minimized() { close_and_check minimize_and_close; }

# message_is TEXT: the visible message box says TEXT (in full or as its start).
message_is() {
  wait_until 20 message_shown || { fail "no message box appeared (expected \"$1\")"; return 1; }
  local text; text=$(field text "$(inspect message)")
  text=${text//\\n/$'\n'}
  text=${text//\\\"/\"}
  case "$text" in "$1"*) ;; *) fail "the message says \"$text\", expected \"$1\"";; esac
  check "the message box has an OK button" inspect press 1
}

# The settings are read before any pack of the settings is chosen: the pack named
# on the command line gives the message in English, which any code page shows.
english_pack() { winpath "$app/NLS/enAM.vmlw"; }
scenario_broken_settings() {
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<vemoraSettings><lastMainWindowX>12' >"$settings"
  cp "$settings" "$dir/before.xml"
  start --language-file "$(english_pack)"
  message_is "Failed to load settings."
  wait_ended
  check "the broken settings file is left as it was" cmp -s "$settings" "$dir/before.xml"
}

scenario_missing_keymap() {
  write_settings keymapFile '${AppKeymaps}/Missing.vmkxw'
  start
  message_is "Failed to load keymap."
  wait_until 20 main_visible || fail "the program did not go on without a keymap"
  stop
}

scenario_missing_cover() {
  write_settings lastCoverDef Covers/missing/CoverDef.xml
  start
  message_is ""
  wait_until 20 main_visible || fail "the program did not fall back to the default cover"
  window_rect
  check "the fallback window is the default cover's size" test $((right - left)) = "$face_width"
  stop
  check "lastCoverDef names the default cover (it is $(setting lastCoverDef))" grep -q '<lastCoverDef>Covers/default/CoverDef.xml<' "$settings"
}

scenario_bad_language_file() {
  locale=ja_JP.UTF-8
  start --language-file 'Z:\nowhere\missing.vmlw'
  message_is "Failed to load a language file which is specified
in the command-line parameter."
  wait_until 20 main_visible || fail "the program did not go on after the language pack failed"
  stop
}

scenario_opacity() {
  preview half --opacity 128
  write_settings mainWindowOpacity 128
  start_and_wait || return
  park_pointer
  wait_until 5 shows decimal-active half || fail "the half-transparent face differs: $(matches decimal-active half)"
  opacity=128
  for button in 4 20 5 19; do click_button $button; done
  expect_display "9."
  stop
}

# The live GDI object count after each round comes back to where it stood after
# the first round.
gdi_count() { grep -a -o '[0-9]*/65536' "$stderr_log" | tail -n 1 | cut -d/ -f1; }
gdi_settled() {
  local before; before=$(gdi_count)
  inspect windows VemoraMainWindowClass >/dev/null
  [ "$(gdi_count)" = "$before" ]
}
# gdi_rounds ACTION: six rounds of the action, each followed by a settled count.
gdi_rounds() {
  counts=()
  for round in 1 2 3 4 5 6; do
    "$1" "$round" || break
    wait_until 10 gdi_settled
    counts+=("$(gdi_count)")
  done
  echo "    live GDI objects after each round: ${counts[*]}"
  check "the GDI objects do not grow with each round: ${counts[*]}" test "${counts[1]:-x}" = "${counts[5]:-y}"
}
menu_round() {
  point display && xdotool mousemove "$px" "$py" click 3
  wait_until 5 menu_open || { fail "the context menu did not open in round $1"; return 1; }
  xdotool key Escape
  wait_until 5 menu_closed || fail "the context menu did not close in round $1"
}
is_layered() { [ $(( $(field exstyle "$(main_window)") & WS_EX_LAYERED )) != 0 ]; }
reload_round() {
  inspect post VemoraMainWindowClass 1125
  wait_until 5 is_layered || { fail "the window is no longer layered after cover reload $1"; return 1; }
  menu_round "$1"
}
scenario_gdi_menus() {
  stderr_log="$dir/gdi.log"
  WINEDEBUG=+gdi start_and_wait || return
  gdi_rounds menu_round
  stop
}
# The preferences dialog asks for this reload after its settings were accepted.
scenario_cover_reload() {
  stderr_log="$dir/gdi.log"
  WINEDEBUG=+gdi start_and_wait || return
  gdi_rounds reload_round
  park_pointer
  wait_until 5 face_shows_start || fail "the face after reloads differs: $(matches decimal-active plain)"
  stop
}
