# Scenarios of screen readers, the keyboard and the Japanese interface, sourced
# by scripts/e2e.sh after scripts/e2e-dialogs.sh, whose helpers they use. The
# reader is tests/e2e/accessible (vemora-accessible), asking the running program
# from another process as a screen reader does.

all_scenarios+=(reader_tree reader_press reader_cover_change reader_japanese menu_key japanese_pass)

reader="$windows_build/tests/e2e/vemora-accessible.exe"
read_face() { LC_ALL=C.UTF-8 wine "$reader" "$@" 2>/dev/null; }
CO_E_OBJNOTCONNECTED=0x800401fd

# tooltip MAPID: the cover's tooltip text of a map item.
tooltip() { sed -n "s:.*<tooltip mapId=\"$1\"[^>]*>\\(.*\\)</tooltip>.*:\\1:p" "$cover" | head -n 1; }
# tree_line ID: the reader's line of that child in $dir/tree.txt.
tree_line() { grep "^id=$1 " "$dir/tree.txt"; }
# reader_ids: hit-tests the centre of every button (from the map) and fills
# button_id[NUMBER] with the child found there; $dir/hits.txt keeps the answers.
declare -A button_id
reader_ids() {
  window_rect
  local number id x y points=() numbers=()
  while read -r number id x y; do
    numbers+=("$number"); points+=("$((left + x)),$((top + y))")
  done < <("$face" buttons "$cover")
  read_face hit "${points[@]}" >"$dir/hits.txt" || { fail "the reader could not hit-test the face"; return 1; }
  local i=0 point hit
  while read -r point hit; do
    button_id[${numbers[$i]}]=$hit
    i=$((i + 1))
  done <"$dir/hits.txt"
  [ "$i" = "${#numbers[@]}" ] || { fail "the reader answered $i of ${#numbers[@]} hit tests"; return 1; }
}
display_id() { grep ' role=statictext ' "$dir/tree.txt" | sed -n 's/^id=\([0-9]*\) .*/\1/p'; }
reader_value_is() { [ "$(read_face value)" = "$1" ]; }

# The tree as a reader walks it: every button with its tooltip as its name and its
# map pixels as its place, the radix buttons as radio buttons, the display last.
scenario_reader_tree() {
  start_and_wait || return
  read_face tree >"$dir/tree.txt" || { fail "the reader found no accessible object"; return; }
  local buttons; buttons=$("$face" buttons "$cover" | wc -l)
  check "the reader counts $(head -n 1 "$dir/tree.txt"), not $((buttons + 1)) children" \
    grep -qx "children=$((buttons + 1))" "$dir/tree.txt"
  reader_ids || return
  window_rect
  local number mapid x y id line rect
  while read -r number mapid x y; do
    id=${button_id[$number]}
    line=$(tree_line "$id")
    [ -n "$line" ] || { fail "the hit test at button $number's centre found child \"$id\""; continue; }
    check "button $number ($mapid) reads as $(field name "$line"), not \"$(tooltip "$mapid")\"" \
      test "$(field name "$line")" = "$(tooltip "$mapid")"
    IFS=, read -r rl rt rr rb <<<"$(field rect "$line")"
    check "button $number's centre $((left + x)),$((top + y)) lies outside its place $rl,$rt,$rr,$rb" \
      test $((left + x)) -ge "$rl" -a $((left + x)) -lt "$rr" -a $((top + y)) -ge "$rt" -a $((top + y)) -lt "$rb"
  done < <("$face" buttons "$cover")
  line=$(tree_line "${button_id[26]}")
  check "Decimal reads \"$(field role "$line") $(field state "$line")\"" \
    test "$(field role "$line") $(field state "$line")" = "radiobutton checked"
  line=$(tree_line "${button_id[10]}")
  check "A reads as \"$(field state "$line")\" in decimal" test "$(field state "$line")" = unavailable
  line=$(tree_line "$(display_id)")
  check "the display reads \"$(field name "$line")\" \"$(field value "$line")\"" \
    test "$(field name "$line")/$(field value "$line")" = "Display/0"
  stop
}

# The default action is a click: 1 + 2 = reads 3 on the display and through the reader,
# and the reader hears each new value.
scenario_reader_press() {
  start_and_wait || return
  read_face tree >"$dir/tree.txt" && reader_ids || return
  read_face do "${button_id[1]}" "${button_id[20]}" "${button_id[2]}" "${button_id[19]}" ||
    fail "the reader could not press 1 + 2 ="
  expect_display "3."
  wait_until 5 reader_value_is 3 || fail "the reader reads \"$(read_face value)\", not 3"
  read_face events 1500 "${button_id[17]}" "${button_id[7]}" "${button_id[25]}" >"$dir/events.txt"
  local display; display=$(display_id)
  check "no value change to 7 was heard: $(tr '\n' ';' <"$dir/events.txt")" \
    grep -q "^valuechange id=$display value=\"7\"" "$dir/events.txt"
  check "the radix change raised no state change on Hex: $(tr '\n' ';' <"$dir/events.txt")" \
    grep -q "^statechange id=${button_id[25]} " "$dir/events.txt"
  expect_display "7"
  stop
}

# A reader holding the object while the cover is loaded again is told it is gone,
# and a fresh one reads the new face.
scenario_reader_cover_change() {
  start_and_wait || return
  read_face stale 6000 >"$dir/stale.txt" &
  local holder=$!
  wait_until 10 grep -q '^before=0x00000000' "$dir/stale.txt" || fail "the holding reader found no object"
  # What the preferences post once they were accepted: the cover is loaded again.
  inspect post VemoraMainWindowClass 1125
  wait "$holder"
  check "the held object answered \"$(tail -n 1 "$dir/stale.txt")\" after the cover went" \
    grep -q "^after=$CO_E_OBJNOTCONNECTED name=$CO_E_OBJNOTCONNECTED" "$dir/stale.txt"
  read_face tree >"$dir/tree.txt"
  check "a fresh reader finds no children after the reload" grep -q '^children=[1-9]' "$dir/tree.txt"
  stop
}

scenario_reader_japanese() {
  locale=ja_JP.UTF-8
  start_and_wait || return
  read_face tree >"$dir/tree.txt" && reader_ids || return
  local line; line=$(tree_line "$(display_id)")
  check "the display reads \"$(field name "$line")\" in Japanese" test "$(field name "$line")" = "表示部"
  line=$(tree_line "${button_id[1]}")
  check "button 1's action reads \"$(field action "$line")\" in Japanese" test "$(field action "$line")" = "押す"
  read_face do "${button_id[7]}" "${button_id[23]}" "${button_id[0]}" "${button_id[19]}"
  wait_until 5 reader_value_is "エラー" || fail "the error reads \"$(read_face value)\", not エラー"
  stop
}

# Shift+F10 and the menu key open the context menu at the window's top-left corner
# (the system keeps a menu inside the work area, whose top the suite sets to 40).
menu_line() { inspect windows '#32768' | grep 'visible=1' | head -n 1; }
scenario_menu_key() {
  start_and_wait || return
  window_rect
  local key line corner_x=$left corner_y=$top
  [ "$corner_y" -ge 40 ] || corner_y=40
  for key in shift+F10 Menu; do
    point display && xdotool mousemove "$px" "$py" key "$key"
    wait_until 5 menu_open || { fail "$key did not open the context menu"; continue; }
    line=$(menu_line)
    IFS=, read -r ml mt _ <<<"$(field rect "$line")"
    check "$key opened the menu at $ml,$mt, not at the window's corner $corner_x,$corner_y" \
      test "$ml,$mt" = "$corner_x,$corner_y"
    xdotool key Escape
    wait_until 5 menu_closed || fail "Esc did not close the menu opened by $key"
  done
  # The menu works from the keyboard alone: the radix submenu by its mnemonics.
  xdotool key shift+F10
  wait_until 5 menu_open && xdotool key r h
  wait_until 5 menu_closed || fail "the radix submenu did not take R H"
  read_face tree >"$dir/tree.txt"
  check "Hex is not checked after the menu's R H" grep -q 'name="Hexadecimal (F5)" role=radiobutton state=checked' "$dir/tree.txt"
  stop
}

# The Japanese interface end to end: the first start, the context menu and every
# dialog with their Japanese captions, and a start-up message read back in Japanese.
scenario_japanese_pass() {
  locale=ja_JP.UTF-8
  start_and_wait || return
  check "the first start in Japanese chose \"$(setting languageFile)\"" eval '[ -z "$(setting languageFile)" ] || has_setting languageFile "#Built-In#"'
  local pick title
  for pick in "a:About Vemora" "t:カバーの情報" "b:カバーブラウザ - Vemora"; do
    title=${pick#*:}
    context_menu "${pick%%:*}" && open_dialog shown "$title" && close_dialog "$title"
  done
  context_menu p && open_dialog prefs "設定" || return
  check "the keymap of a Japanese first start is \"$(selected_item "$prefs" $KEYMAP_COMBO)\"" \
    selected_is "$prefs" $KEYMAP_COMBO "Japanese keyboard (JIS)"
  inspect click "$prefs" $KEYMAP_EDIT
  open_dialog editor "キーマップの編集" && close_dialog "キーマップの編集"
  close_dialog "設定"
  stop
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<vemoraSettings><lastMainWindowX>12' >"$settings"
  start
  message_is "設定の読み込みに失敗しました。"
  wait_ended
}
