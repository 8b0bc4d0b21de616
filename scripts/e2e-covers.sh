# Scenarios of the covers a user installs, sourced by scripts/e2e.sh after the
# dialog scenarios, whose helpers they use: packages made by the preview tool
# installed from the command line, handed over by a second start and dropped
# onto the face; a hostile package refused; the user cover in use removed.

all_scenarios+=(cover_install_command cover_install_handover cover_install_drop cover_install_hostile
  cover_remove_in_use)

COVER_REMOVE=1040
# The user folder is the prefix's, shared by every scenario: each takes away the
# covers it installed there.
user_folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Palvenor/Vemora"
user_covers="$user_folder/UserCovers"
forget_user_covers() { rm -rf "$user_covers"; }
user_covers_are() { [ "$(ls -A "$user_covers" 2>/dev/null | tr '\n' ' ')" = "$1" ]; }

# make_package NAME: a copy of the graphite cover of that folder name and title,
# packed by the preview tool into $dir/NAME.vmcover.
make_package() {
  rm -rf "$dir/$1"
  cp -r "$app/Covers/graphite" "$dir/$1"
  sed -i "s:<title id=\"title\">[^<]*<:<title>$1<:" "$dir/$1/CoverDef.xml"
  "$coverpreview" --pack "$dir/$1" "$dir/$1.vmcover" >"$dir/pack.log" 2>&1 ||
    { fail "the preview tool did not pack $1: $(cat "$dir/pack.log")"; return 1; }
}

# applied_from_browser: the browser shows the installed cover selected, so Apply
# makes it the face (the graphite copy's size).
applied_from_browser() {
  local size; size=$(graphite_size) || { fail "the graphite cover has no size"; return 1; }
  open_dialog browser "Cover Browser - Vemora" || return 1
  inspect click "$browser" $COVER_APPLY
  wait_until 10 size_is "$size" ||
    { window_rect; fail "the face is $((right - left))x$((bottom - top)) after Apply, not the new cover's $size"; return 1; }
}

scenario_cover_install_command() {
  forget_user_covers
  make_package e2eneon || return
  start_and_wait --install-cover "$(winpath "$dir/e2eneon.vmcover")" || return
  applied_from_browser || return
  check "the user's covers are \"$(ls -A "$user_covers" | tr '\n' ' ')\"" user_covers_are "e2eneon "
  stop
  check "lastCoverDef is \"$(setting lastCoverDef)\"" grep -q '<lastCoverDef>${UserCovers}/e2eneon/CoverDef.xml<' "$settings"
  start_and_wait || return
  check "the installed cover did not come back after a restart" size_is "$(graphite_size)"
  stop
  forget_user_covers
}

# A second start hands the package to the running program and ends at once.
scenario_cover_install_handover() {
  forget_user_covers
  make_package e2ehand || return
  start_and_wait || return
  local second
  LANG=$locale LC_ALL=$locale timeout 30 wine "$exe" --install-cover "$(winpath "$dir/e2ehand.vmcover")" \
    </dev/null >>"$dir/second.log" 2>&1
  second=$?
  check "the second start ended with status $second" test "$second" = 0
  applied_from_browser || return
  check "a second main window is open" test "$(inspect windows VemoraMainWindowClass | grep -c .)" = 1
  check "the user's covers are \"$(ls -A "$user_covers" | tr '\n' ' ')\"" user_covers_are "e2ehand "
  stop
  forget_user_covers
}

# Wine turns an XDND drop of a file from an X client into WM_DROPFILES.
scenario_cover_install_drop() {
  forget_user_covers
  make_package e2edrop || return
  start_and_wait || return
  point display || return
  "$xdnd_drop" "$px" "$py" "$dir/e2edrop.vmcover" >"$dir/drop.log" 2>&1 ||
    { fail "the drop did not happen: $(cat "$dir/drop.log")"; return; }
  applied_from_browser || return
  check "the user's covers are \"$(ls -A "$user_covers" | tr '\n' ' ')\"" user_covers_are "e2edrop "
  stop
  forget_user_covers
}

scenario_cover_install_hostile() {
  forget_user_covers
  rm -f "$user_folder/e2e-escape.txt" "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/e2e-escape.txt"
  # One folder holding a definition and a name that climbs out of it.
  perl -MIO::Compress::Zip=:all -e '
    my $zip = IO::Compress::Zip->new($ARGV[0], Name => "e2ebad/CoverDef.xml") or die;
    $zip->print("<coverDef version=\"1.5\"/>");
    $zip->newStream(Name => "e2ebad/../../e2e-escape.txt");
    $zip->print("escaped");
    $zip->close;' "$dir/e2ebad.vmcover" || { fail "no hostile package"; return; }
  start_and_wait --install-cover "$(winpath "$dir/e2ebad.vmcover")" || return
  message_is 'The cover package cannot be installed.
The name "e2ebad/../../e2e-escape.txt" could reach outside'
  check "the browser was shown for a refused package" dialog_gone "Cover Browser - Vemora"
  check "a file escaped next to the user's covers" test ! -e "$user_folder/e2e-escape.txt"
  check "a file escaped into the application data" \
    test ! -e "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/e2e-escape.txt"
  wait_until 5 user_covers_are "" || fail "the user's covers hold \"$(ls -A "$user_covers" 2>/dev/null | tr '\n' ' ')\""
  stop
  forget_user_covers
}

scenario_cover_remove_in_use() {
  forget_user_covers
  make_package e2egone || return
  start_and_wait --install-cover "$(winpath "$dir/e2egone.vmcover")" || return
  applied_from_browser || return
  local default_size; default_size=$("$face" size "$cover")
  inspect click "$browser" $COVER_REMOVE
  wait_until 10 message_shown || { fail "Remove did not ask"; return; }
  local text; text=$(field text "$(inspect message)")
  case "$text" in 'Are you sure you want to remove the cover \"e2egone\"?'*) ;; *) fail "Remove asked \"$text\"";; esac
  inspect press $IDYES
  wait_until 10 size_is "$default_size" || fail "the face did not fall back to the default cover"
  wait_until 10 user_covers_are "" || fail "the removed cover is left: $(ls -A "$user_covers" | tr '\n' ' ')"
  stop
  check "lastCoverDef is \"$(setting lastCoverDef)\"" grep -q '<lastCoverDef>Covers/default/CoverDef.xml<' "$settings"
  forget_user_covers
}
