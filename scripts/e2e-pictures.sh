# The dialogs' pictures for the README, sourced by scripts/e2e.sh and run by
# scripts/pictures.sh: each dialog opened from the context menu by its mnemonic
# (the keymap editor from the preferences), cut from a screenshot of the display
# into $E2E_PICTURES (default $out/pictures-readme).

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

scenario_pictures() {
  pictures=${E2E_PICTURES:-$out/pictures-readme}
  mkdir -p "$pictures"
  start_and_wait || return
  context_menu a && picture_of "About Vemora" about && close_dialog "About Vemora"
  context_menu t && picture_of "Cover Info" about-cover && close_dialog "Cover Info"
  context_menu b && picture_of "Cover Browser - Vemora" cover-browser && close_dialog "Cover Browser - Vemora"
  context_menu p && picture_of "Preferences" preferences || return
  xdotool key alt+i
  picture_of "Edit Keymap" keymap-editor && close_dialog "Edit Keymap"
  close_dialog "Preferences"
  stop
}
