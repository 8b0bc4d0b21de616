# Scenarios of the dialogs, copy and paste and the cover watch, sourced by
# scripts/e2e.sh after scripts/e2e-scenarios.sh, whose helpers they use; the
# dialog helpers (dialog_line, dialog_shown, close_dialog) and the control
# numbers ($KEYMAP_EDIT, $IDOK) are those of scripts/e2e.sh.

all_scenarios+=(dialogs_open keymap_duplicate_and_edit keymap_cancel_asks keymap_program_read_only
  keymap_delete_active cover_apply opacity_slider copy paste cover_watch)

# The user folder is the prefix's, shared by every scenario: each takes away the
# keymaps it made there.
user_keymaps="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/$vendor/Vemora/UserKeymaps"
user_keymaps_before=""
remember_user_keymaps() { mkdir -p "$user_keymaps"; user_keymaps_before=$(ls "$user_keymaps"); }
new_user_keymaps() { comm -13 <(echo "$user_keymaps_before") <(ls "$user_keymaps"); }
forget_new_user_keymaps() {
  local name
  for name in $(new_user_keymaps); do rm -f "$user_keymaps/$name"; done
}

# open_dialog VARIABLE TITLE: waits for the dialog and stores its window handle.
open_dialog() {
  wait_until 10 dialog_shown "$2" || { fail "the dialog \"$2\" did not appear"; return 1; }
  printf -v "$1" '%s' "$(field hwnd "$(dialog_line "$2")")"
}
# control_field WINDOW ID NAME: a field of the inspector's line of a control.
control_field() { field "$3" "$(inspect text "$1" "$2")"; }
control_is() { [ "$(control_field "$1" "$2" "$3")" = "$4" ]; }
# selected_item WINDOW ID: the text of the selected item of a list or combo box.
selected_item() { field text "$(inspect items "$1" "$2" | grep ' selected=1 ')"; }
selected_is() { [ "$(selected_item "$1" "$2")" = "$3" ]; }
# item_index WINDOW ID TEXT: the index of the item of that text.
item_index() { field index "$(inspect items "$1" "$2" | grep -F "text=\"$3\"")"; }
# click_control WINDOW ID: a real click in the middle of a control.
click_control() {
  local rect; rect=$(control_field "$1" "$2" rect)
  IFS=, read -r cleft ctop cright cbottom <<<"$rect"
  xdotool mousemove $(((cleft + cright) / 2)) $(((ctop + cbottom) / 2)) click 1
}

open_preferences() { context_menu p && open_dialog prefs Preferences; }
open_editor() {
  inspect click "$prefs" $KEYMAP_EDIT
  open_dialog editor "Edit Keymap"
}
# duplicate_and_edit: the keymap in use duplicated in the preferences, the copy
# opened in the editor.
duplicate_and_edit() {
  open_preferences || return 1
  inspect click "$prefs" $KEYMAP_DUPLICATE
  wait_until 5 selected_is "$prefs" $KEYMAP_COMBO "US keyboard (QWERTY) (Copy)" ||
    { fail "the copy is not selected after Duplicate: \"$(selected_item "$prefs" $KEYMAP_COMBO)\""; return 1; }
  open_editor
}

scenario_dialogs_open() {
  start_and_wait || return
  local title
  for pick in "a:About Vemora" "t:Cover Info" "b:Cover Browser - Vemora"; do
    title=${pick#*:}
    context_menu "${pick%%:*}" && open_dialog shown "$title" && close_dialog "$title"
  done
  open_preferences || return
  open_editor && close_dialog "Edit Keymap"
  close_dialog Preferences
  stop
}

scenario_keymap_duplicate_and_edit() { remember_user_keymaps; keymap_duplicate_and_edit; forget_new_user_keymaps; }
keymap_duplicate_and_edit() {
  start_and_wait || return
  duplicate_and_edit || return
  check "the copy's name is editable" control_is "$editor" $KEYMAP_NAME readonly 0
  inspect settext "$editor" $KEYMAP_NAME "E2E keys"
  local nine; nine=$(item_index "$editor" $FUNCTION_LIST "9 Button")
  [ -n "$nine" ] || { fail "the function list has no \"9 Button\""; return; }
  inspect select "$editor" $FUNCTION_LIST "$nine"
  click_control "$editor" $KEY_CAPTURE
  xdotool key q
  wait_until 5 eval '[ -n "$(control_field "$editor" $KEY_CAPTURE text)" ]' || fail "the key field took no key"
  local key; key=$(control_field "$editor" $KEY_CAPTURE text)
  inspect click "$editor" $ASSIGN_KEY
  wait_until 5 eval '[ -n "$(item_index "$editor" $CURRENT_KEY_LIST "$key")" ]' || fail "Assign did not list \"$key\" for \"9 Button\""
  inspect click "$editor" $IDOK
  wait_until 5 dialog_gone "Edit Keymap" || fail "the editor stayed open after OK"
  inspect click "$prefs" $IDOK
  wait_until 5 dialog_gone Preferences || fail "the preferences stayed open after OK"
  point display && xdotool mousemove "$px" "$py" key q
  expect_display "9."
  local saved; saved=$(new_user_keymaps)
  check "the copy is saved under UserKeymaps (new there: \"$saved\")" grep -q '<title>E2E keys</title>' "$user_keymaps/$saved"
  check "keymapFile names the copy (it is \"$(setting keymapFile)\")" has_setting keymapFile "\${UserKeymaps}/$saved"
  stop
}

scenario_keymap_cancel_asks() { remember_user_keymaps; keymap_cancel_asks; forget_new_user_keymaps; }
keymap_cancel_asks() {
  start_and_wait || return
  duplicate_and_edit || return
  inspect settext "$editor" $KEYMAP_NAME "E2E changed"
  inspect click "$editor" $IDCANCEL
  wait_until 5 message_shown || { fail "Cancel after a change did not ask"; return; }
  check "the question asks about discarding the changes (it says \"$(field text "$(inspect message)")\")" \
    test "$(field text "$(inspect message)")" = "Are you sure you want to discard all your changes?"
  inspect press $IDNO
  wait_until 5 eval '! message_shown' || fail "the question stayed after No"
  check "No leaves the editor open" dialog_shown "Edit Keymap"
  # A close from outside is put to the editor as Cancel is: the question comes
  # first, and after No the editor and the program go on.
  inspect close VemoraMainWindowClass
  wait_until 5 message_shown || { fail "a close from outside did not ask about the changes"; return; }
  inspect press $IDNO
  wait_until 5 eval '! message_shown' || fail "the question stayed after No"
  check "No to the close's question leaves the editor open" dialog_shown "Edit Keymap"
  check "No to the close's question leaves the program running" eval '! process_ended'
  inspect click "$editor" $IDCANCEL
  wait_until 5 message_shown && inspect press $IDYES
  wait_until 5 dialog_gone "Edit Keymap" || fail "the editor stayed open after Yes"
  check "the discarded name is saved nowhere" eval '! grep -q "E2E changed" "$user_keymaps"/*'
  # The close that waited for the editor is carried out once it has ended.
  wait_ended
}

scenario_keymap_program_read_only() {
  start_and_wait || return
  open_preferences || return
  check "the program keymap is the one selected" selected_is "$prefs" $KEYMAP_COMBO "US keyboard (QWERTY)"
  open_editor || return
  check "OK is disabled for a program keymap" control_is "$editor" $IDOK enabled 0
  check "the name of a program keymap is read-only" control_is "$editor" $KEYMAP_NAME readonly 1
  inspect click "$editor" $IDCANCEL
  wait_until 5 dialog_gone "Edit Keymap" || fail "Cancel did not close the untouched editor"
  check "Cancel without changes asks nothing" eval '! message_shown'
  close_dialog Preferences
  stop
}

scenario_keymap_delete_active() { remember_user_keymaps; keymap_delete_active; forget_new_user_keymaps; }
keymap_delete_active() {
  local name=E2EActive.vmkxw
  sed 's:<title>.*</title>:<title>E2E active</title>:' "$app/Keymaps/UsQWERTY.vmkxw" >"$user_keymaps/$name"
  user_keymaps_before=$(echo "$user_keymaps_before" | grep -v "^$name\$")
  write_settings keymapFile "\${UserKeymaps}/$name"
  start_and_wait || return
  open_preferences || return
  check "the active user keymap is selected" selected_is "$prefs" $KEYMAP_COMBO "E2E active"
  check "Delete is enabled for a user keymap" control_is "$prefs" $KEYMAP_DELETE enabled 1
  inspect click "$prefs" $KEYMAP_DELETE
  message_is 'Active keymap: "E2E active"'
  check "the active keymap is kept" test -f "$user_keymaps/$name"
  close_dialog Preferences
  stop
}

graphite_size() { "$face" size "$app/Covers/graphite/CoverDef.xml"; }
size_is() { window_rect; [ "$((right - left)) $((bottom - top))" = "$1" ]; }
scenario_cover_apply() {
  local size; size=$(graphite_size) || { fail "the graphite cover has no size"; return; }
  start_and_wait || return
  context_menu b && open_dialog browser "Cover Browser - Vemora" || return
  # The list view's items do not cross processes: the graphite cover, first of the
  # list (the browser lists the covers in reverse order), is picked by keys.
  click_control "$browser" $COVER_LIST
  xdotool key Home
  inspect click "$browser" $COVER_APPLY
  wait_until 10 size_is "$size" || { window_rect; fail "the face is $((right - left))x$((bottom - top)) after Apply, not $size"; }
  # Esc closes the modeless browser as its Close button does.
  click_control "$browser" $COVER_LIST
  xdotool key Escape
  wait_until 10 dialog_gone "Cover Browser - Vemora" ||
    { fail "Esc did not close the cover browser"; close_dialog "Cover Browser - Vemora"; }
  stop
  check "lastCoverDef names the graphite cover (it is \"$(setting lastCoverDef)\")" grep -q '<lastCoverDef>Covers/graphite/CoverDef.xml<' "$settings"
  start_and_wait || return
  check "the graphite cover comes back after a restart" size_is "$size"
  stop
}

scenario_opacity_slider() {
  preview half --opacity 128
  start_and_wait || return
  open_preferences || return
  inspect slider "$prefs" $OPACITY_SLIDER 128 >/dev/null
  inspect click "$prefs" $IDOK
  wait_until 5 dialog_gone Preferences || fail "the preferences stayed open after OK"
  park_pointer
  wait_until 5 shows decimal-active half || fail "the face at opacity 128 differs: $(matches decimal-active half)"
  stop
  check "mainWindowOpacity is 128 (it is \"$(setting mainWindowOpacity)\")" has_setting mainWindowOpacity 128
}

clipboard_is() { [ "$(inspect clipboard)" = "$1" ]; }
scenario_copy() {
  start_and_wait || return
  point display && xdotool mousemove "$px" "$py"
  xdotool key 1 2 period 5 ctrl+c
  wait_until 5 clipboard_is 12.5 || fail "the clipboard holds \"$(inspect clipboard)\", not 12.5"
  xdotool key Escape 4 2 ctrl+c
  wait_until 5 clipboard_is 42 || fail "the clipboard holds \"$(inspect clipboard)\", not 42"
  stop
}

# hold_clipboard TEXT: the inspector keeps TEXT on the clipboard (under Wine it
# goes with its owner) until release_clipboard; started without the shell
# function, so that its pid is the inspector's own.
hold_clipboard() {
  LC_ALL=C.UTF-8 wine "$inspector" clipboard-set "$1" 10000 >/dev/null 2>&1 </dev/null &
  holder=$!
  wait_until 5 clipboard_is "$1" || fail "the inspector could not put \"$1\" on the clipboard"
}
release_clipboard() { kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null; }
# paste TEXT DISPLAY: Ctrl+V of TEXT and the display it should show.
paste() {
  hold_clipboard "$1" && point display && xdotool mousemove "$px" "$py" key ctrl+v && expect_display "$2"
  release_clipboard
}
scenario_paste() {
  start_and_wait || return
  point display && xdotool mousemove "$px" "$py" key F5
  paste 0xff "FF"
  xdotool key F6 Escape
  paste 1,234 "1234."
  # The 5 typed after it shows whether the refused paste changed what was typed.
  hold_clipboard abc && xdotool key ctrl+v 5 && expect_display "12345."
  release_clipboard
  stop
}

# face_crop NAME: the window's part of the last shot, as NAME.ppm in the scenario folder.
face_crop() {
  window_rect
  convert "$last_shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$dir/$1.ppm"
}
face_is_crop() { shot face && face_crop now && [ "$(compare -metric AE "$dir/now.ppm" "$dir/$1.ppm" null: 2>&1)" = 0 ]; }
scenario_cover_watch() {
  local folder="$dir/cover"
  cp -r "$app/Covers/default" "$folder"
  write_settings baseFolder "$(winpath "$(cd "$dir" && pwd)")" lastCoverDef cover/CoverDef.xml
  start_and_wait --watch-cover || return
  park_pointer
  wait_until 5 face_shows_start || { fail "the copied cover does not show as the default: $(matches decimal-active plain)"; return; }
  mv "$folder/active.bmp" "$dir/active.bmp"
  cp "$folder/pressed.bmp" "$folder/active.bmp"
  wait_until 10 eval '! face_shows_start' || { fail "the face did not change after its image changed"; return; }
  wait_until 5 eval 'shot face && face_crop changed && face_is_crop changed' ||
    fail "the changed face does not settle"
  rm "$folder/active.bmp"
  message_is "Failed to load the bitmap file."
  # The face shows inactive while the box has the focus.
  wait_until 5 eval '! message_shown' || fail "the message box stayed after OK"
  wait_until 5 face_is_crop changed || fail "the face changed after a failed reload"
  touch "$folder/CoverDef.xml"
  # Silence cannot be waited on: the watch reloads half a second after a change.
  check "the same fault is reported once" eval '! wait_until 3 message_shown'
  cp "$dir/active.bmp" "$folder/active.bmp"
  wait_until 10 face_shows_start || fail "the face did not come back with its image: $(matches decimal-active plain)"
  stop
}
