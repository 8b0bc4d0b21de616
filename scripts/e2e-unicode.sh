# Scenarios of folders named in other scripts than the system's code page,
# sourced by scripts/e2e.sh after scripts/e2e-dialogs.sh, whose helpers they use.
# The program is copied into a Cyrillic and a Japanese folder and run from there
# under code page 1252 (en_US) and 932 (ja_JP): its settings file beside it, a
# cover in a folder named in the other script, a user of a Cyrillic name with a
# keymap of a Japanese name, and the built-in Japanese texts of a message box.

all_scenarios+=(unicode_folders_1252 unicode_folders_932)

# "Programmy" (programs) and "sofuto hyou" (software table), whose katakana so
# and kanji hyou end in the byte 5C in code page 932.
cyrillic_name="Программы"
japanese_name="ソフト表"
keymap_title="日本語キー配列"

# Wine stores such file names only under a Unix locale that exists; the two are
# compiled into the build folder once, as the Windows tests do for ja_JP.
unicode_locales="$top/build/e2e-locale"
make_unicode_locales() {
  local name
  for name in en_US ja_JP; do
    [ -f "$unicode_locales/$name.UTF-8/LC_CTYPE" ] && continue
    mkdir -p "$unicode_locales"
    localedef -i "$name" -f UTF-8 "$unicode_locales/$name.UTF-8" >/dev/null 2>&1
    [ -f "$unicode_locales/$name.UTF-8/LC_CTYPE" ] || { fail "localedef could not make $name.UTF-8"; return 1; }
  done
}

# The English dialogs under either locale: the pack in the copied folder,
# loaded from there by its full path.
copied_english_pack() { printf '%s\\NLS\\enAM.vmlw' "$(winpath "$(dirname "$exe")")"; }

# unicode_run FOLDER COVER-FOLDER: the program copied into $unicode_dir/FOLDER/Vemora
# with its settings file in $unicode_dir/FOLDER and the graphite cover moved to
# Covers/COVER-FOLDER; starts, counts and applies that cover from the browser.
unicode_run() {
  local folder="$unicode_dir/$1"
  local exe="$folder/Vemora/Vemora.exe" settings="$folder/Setting.xml"
  mkdir -p "$folder"
  cp -r "$app" "$folder/Vemora"
  mv "$folder/Vemora/Covers/graphite" "$folder/Vemora/Covers/$2"
  local size; size=$(graphite_size) || { fail "the graphite cover has no size"; return 1; }
  start --language-file "$(copied_english_pack)"
  wait_until 20 main_visible || { fail "the main window did not appear from the folder $1"; return 1; }
  check "no settings file was written in $1" grep -q '<vemoraSettings>' "$settings"
  point display && xdotool mousemove "$px" "$py" key 1 KP_Add 2 Return
  expect_display "3."
  context_menu b && open_dialog browser "Cover Browser - Vemora" || return 1
  # The list view's items do not cross processes; the cover is the first or the last.
  local key
  for key in Home End; do
    click_control "$browser" $COVER_LIST
    xdotool key "$key"
    inspect click "$browser" $COVER_APPLY
    wait_until 5 size_is "$size" && break
  done
  size_is "$size" || { window_rect; fail "the cover of $2 did not apply: the face is $((right - left))x$((bottom - top))"; }
  close_dialog "Cover Browser - Vemora"
  stop
  check "lastCoverDef is \"$(setting lastCoverDef)\", not the cover of $2" \
    grep -q "<lastCoverDef>Covers/$2/CoverDef.xml<" "$settings"
  start --language-file "$(copied_english_pack)"
  wait_until 20 main_visible || { fail "the program did not start again from $1"; return 1; }
  check "the cover of $2 did not come back after a restart" size_is "$size"
  stop
}

# unicode_keymap: a copy of the keymap in use named in Japanese, saved, and
# shown by that name after a restart.
unicode_keymap() {
  local exe="$unicode_dir/$japanese_name/Vemora/Vemora.exe" settings="$unicode_dir/$japanese_name/Setting.xml"
  write_settings keymapFile '${AppKeymaps}/UsQWERTY.vmkxw'
  start --language-file "$(copied_english_pack)"
  wait_until 20 main_visible || { fail "the main window did not appear"; return 1; }
  duplicate_and_edit || return 1
  inspect settext "$editor" $KEYMAP_NAME "$keymap_title"
  inspect click "$editor" $IDOK
  wait_until 5 dialog_gone "Edit Keymap" || fail "the editor stayed open after OK"
  inspect click "$prefs" $IDOK
  wait_until 5 dialog_gone Preferences || fail "the preferences stayed open after OK"
  stop
  local saved; saved=$(new_user_keymaps)
  check "the keymap was not saved with its Japanese name (new: \"$saved\")" \
    grep -q "<title>$keymap_title</title>" "$user_keymaps/$saved"
  start --language-file "$(copied_english_pack)"
  wait_until 20 main_visible || { fail "the program did not start again"; return 1; }
  open_preferences || return 1
  check "the keymap in use reads \"$(selected_item "$prefs" $KEYMAP_COMBO)\", not its Japanese name" \
    selected_is "$prefs" $KEYMAP_COMBO "$keymap_title"
  close_dialog Preferences
  stop
}

# The built-in texts of a failed start-up step are English and Japanese; the
# Japanese paragraph reads whole whatever the system's code page.
unicode_message() {
  local exe="$unicode_dir/$cyrillic_name/Vemora/Vemora.exe" settings="$unicode_dir/$cyrillic_name/Setting.xml"
  start --language-file 'Z:\nowhere\missing.vmlw'
  # Kept for a look: the box as the user sees it.
  wait_until 20 message_shown && shot message-box
  message_is "Failed to load a language file which is specified
in the command-line parameter.
This parameter is ignored.

コマンドラインパラメータで指定された言語ファイルが
読み込めませんでした。"
  wait_until 20 main_visible || fail "the program did not go on after the language pack failed"
  stop
}

# A user whose profile folder is named in Cyrillic ("Pyotr"): the prefix's
# application-data folder points there while the program keeps its settings and
# keymaps in it, then points back.
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
set_app_data() { LC_ALL=C.UTF-8 wine reg add "$shell_folders" /v AppData /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1; }
unicode_user() {
  local roaming="$unicode_dir/Пётр/AppData/Roaming"
  local user_keymaps="$roaming/Palvenor/Vemora/UserKeymaps" user_keymaps_before=""
  mkdir -p "$roaming"
  set_app_data "$(winpath "$roaming")" || { fail "the application-data folder could not be set"; return 1; }
  unicode_user_steps
  set_app_data '%USERPROFILE%\AppData\Roaming' || fail "the application-data folder could not be set back"
}
unicode_user_steps() {
  local exe="$unicode_dir/$japanese_name/Vemora/Vemora.exe"
  # Without -f: the settings file of the user's own folder.
  LANG=$locale LC_ALL=$locale wine "$exe" --language-file "$(copied_english_pack)" </dev/null >>"$dir/vemora.log" 2>&1 &
  vemora_pid=$!
  wait_until 20 main_visible || { fail "the main window did not appear for the user Пётр"; return 1; }
  stop
  check "no settings file in the user folder of Пётр" grep -q '<vemoraSettings>' "$roaming/Palvenor/Vemora/Setting.xml"
  remember_user_keymaps
  unicode_keymap
}

unicode_folders() {
  make_unicode_locales || return
  local -x LOCPATH="$unicode_locales"
  local unicode_dir; unicode_dir=$(cd "$dir" && pwd)
  unicode_run "$cyrillic_name" "$japanese_name" || return
  unicode_run "$japanese_name" "$cyrillic_name" || return
  unicode_user
  unicode_message
}
scenario_unicode_folders_1252() { unicode_folders; }
scenario_unicode_folders_932() { locale=ja_JP.UTF-8; unicode_folders; }
