# The dialogs' pictures for the README, sourced by scripts/e2e.sh and run by
# scripts/pictures.sh: each dialog opened from the context menu by its mnemonic
# (the keymap editor from the preferences), cut from a screenshot of the display
# into $E2E_PICTURES (default $out/pictures-readme), in English and in Japanese.

# picture_of TITLE FILE: waits for the dialog and saves its X window as FILE.png.
# Without a window manager the X window is the client area: there is no frame to draw.
picture_of() {
  wait_until 10 dialog_shown "$1" || { fail "the dialog \"$1\" did not appear"; return 1; }
  local window
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || { fail "the dialog \"$1\" has no X window"; return 1; }
  # Controls paint after the window shows; the pointer rests on the dialog for focus.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 3))
  sleep 1
  import -window "$window" "$pictures/$2.png" || fail "no screenshot of \"$1\""
}

# dialog_pictures SUFFIX ABOUT COVER-INFO BROWSER PREFERENCES EDITOR: every dialog
# by the captions of the language in use, saved as NAME$SUFFIX.png.
dialog_pictures() {
  local suffix=$1
  pictures=${E2E_PICTURES:-$out/pictures-readme}
  mkdir -p "$pictures"
  start_and_wait || return
  context_menu a && picture_of "$2" "about$suffix" && close_dialog "$2"
  context_menu t && picture_of "$3" "about-cover$suffix" && close_dialog "$3"
  context_menu b && picture_of "$4" "cover-browser$suffix" && close_dialog "$4"
  context_menu p && picture_of "$5" "preferences$suffix" || return
  xdotool key alt+i
  picture_of "$6" "keymap-editor$suffix" && close_dialog "$6"
  close_dialog "$5"
  stop
}
scenario_pictures() {
  dialog_pictures "" "About Vemora" "Cover Info" "Cover Browser - Vemora" Preferences "Edit Keymap"
}
# The built-in Japanese interface, as a first start on a Japanese system shows it.
scenario_pictures_japanese() {
  locale=ja_JP.UTF-8
  dialog_pictures -ja "About Vemora" "カバーの情報" "カバーブラウザ - Vemora" "設定" "キーマップの編集"
}
