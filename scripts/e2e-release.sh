# The release files under Wine, sourced by scripts/e2e.sh and run by
# scripts/release-test.sh on a prefix of their own: the zip holds exactly the
# program's files, the silent installer puts them in place and the installed
# program starts, the silent uninstaller takes back what it installed and
# nothing of the user's.

release_dir=${E2E_RELEASE_DIR:-$windows_build/release}
# cached_fact NAME: a fact of the top CMakeLists.txt as the Windows build has it.
cached_fact() { sed -n "s/^$1:[A-Z]*=//p" "$windows_build/CMakeCache.txt" 2>/dev/null; }
release_version=$(cached_fact CMAKE_PROJECT_VERSION)
release_vendor=$(cached_fact VEMORA_VENDOR)
release_copyright=$(cached_fact VEMORA_COPYRIGHT)
release_name=Vemora-$release_version
installed="$WINEPREFIX/drive_c/Program Files/Vemora"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vemora.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vemora'
# Shortcuts made under Wine would otherwise turn into menu entries of the Linux desktop.
release_overrides="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

# The files a release carries, relative to its folder, sorted: the program, the
# English pack, every shipped cover and keymap, the read-me and the licences.
release_files() {
  { printf '%s\n' Vemora.exe NLS/enAM.vmlw ReadMe.txt Licenses/expat.txt Licenses/mingw-w64-runtime.txt \
      Licenses/zlib.txt Licenses/minizip.txt
    (cd "$vemora_top" && git ls-files Covers Keymaps); } | LC_ALL=C sort
}
registered() { WINEDLLOVERRIDES=$release_overrides wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | grep -q "$2"; }
unregistered() { ! WINEDLLOVERRIDES=$release_overrides wine reg query "$uninstall_key" >/dev/null 2>&1; }
package_class_key='HKCU\Software\Classes\Vemora.CoverPackage'
package_opens() {
  WINEDLLOVERRIDES=$release_overrides wine reg query "$package_class_key\shell\open\command" /ve 2>/dev/null |
    tr -d '\r' | grep -qF 'Vemora.exe" --install-cover "%1"'
}
package_unregistered() {
  ! WINEDLLOVERRIDES=$release_overrides wine reg query 'HKCU\Software\Classes\.vmcover' >/dev/null 2>&1 &&
    ! WINEDLLOVERRIDES=$release_overrides wine reg query "$package_class_key" >/dev/null 2>&1
}
user_data() { find "$WINEPREFIX/drive_c/users" -path "*/$vendor/Vemora/$1" 2>/dev/null | head -n 1; }

scenario_release_zip() {
  local zip="$release_dir/$release_name-win32.zip" listed
  [ -f "$zip" ] || { fail "no $zip: run scripts/package.sh first"; return; }
  check "the zip tests sound" unzip -tq "$zip"
  listed=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
  [ "$listed" = "$(release_files | sed "s:^:$release_name/:")" ] ||
    fail "the zip holds other files: $(diff <(release_files | sed "s:^:$release_name/:") - <<<"$listed" | grep '^[<>]' | tr '\n' ' ')"
  unzip -q -o "$zip" -d "$dir" || { fail "the zip does not unpack"; return; }
  local file
  while read -r file; do
    case $file in Vemora.exe|Licenses/*|ReadMe.txt) continue ;; esac
    check "$file is the output folder's" cmp "$dir/$release_name/$file" "$windows_build/dist/$file"
  done < <(release_files)
  check "ReadMe.txt names version $release_version" grep -q "Vemora $release_version" "$dir/$release_name/ReadMe.txt"
  check "ReadMe.txt carries the line \"$release_copyright\"" grep -qxF "$release_copyright"$'\r' "$dir/$release_name/ReadMe.txt"
  check "the zip's expat licence is expat's" grep -q 'Permission is hereby granted' "$dir/$release_name/Licenses/expat.txt"
  check "the zip's zlib licence is zlib's" grep -q 'Jean-loup Gailly' "$dir/$release_name/Licenses/zlib.txt"
  check "the zip's minizip licence is minizip's" grep -q 'Gilles Vollant' "$dir/$release_name/Licenses/minizip.txt"
}

# The installed program with the user's own settings, where an installed copy keeps them.
start_installed() {
  LANG=$locale LC_ALL=$locale WINEDLLOVERRIDES=$release_overrides \
    wine 'C:\Program Files\Vemora\Vemora.exe' </dev/null >>"$dir/vemora.log" 2>&1 &
  vemora_pid=$!
  wait_until 20 main_visible || fail "the installed program's window did not appear"
}

scenario_release_install() {
  local setup="$release_dir/$release_name-setup.exe" file
  [ -f "$setup" ] || { fail "no $setup: run scripts/package.sh first"; return; }
  [ ! -e "$installed" ] || { fail "$installed exists before the installation"; return; }
  WINEDLLOVERRIDES=$release_overrides wine "$setup" /S </dev/null >"$dir/setup.log" 2>&1 ||
    { fail "the silent installer failed"; return; }
  while read -r file; do
    check "$file is installed" test -f "$installed/$file"
  done < <(release_files)
  check "the installed Vemora.exe is the zip's" cmp "$installed/Vemora.exe" "$release_dir/stage/$release_name/Vemora.exe"
  check "the uninstaller is installed" test -f "$installed/Uninstall.exe"
  check "the Start-menu entry is made" test -f "$start_menu"
  check "the uninstaller is registered" registered UninstallString 'Program Files\\Vemora\\Uninstall.exe'
  check "the registration names version $release_version" registered DisplayVersion "$release_version"
  check "the registration names the publisher $release_vendor" registered Publisher "$release_vendor"
  check ".vmcover files open with --install-cover" package_opens

  start_installed || return
  check "the installed program's title is Vemora (it is \"$(field title "$(main_window)")\")" test "$(field title "$(main_window)")" = Vemora
  stop
  local settings_file; settings_file=$(user_data Setting.xml)
  [ -n "$settings_file" ] || { fail "the installed program saved no settings in the user's folder"; return; }
  # A keymap of the user's own, which the uninstaller must leave alone.
  mkdir -p "$(dirname "$settings_file")/UserKeymaps"
  cp "$installed/Keymaps/UsQWERTY.vmkxw" "$(dirname "$settings_file")/UserKeymaps/Mine.vmkxw"
  cp "$settings_file" "$dir/Setting-before.xml"

  # The uninstaller copies itself away and returns at once, so its work is waited for.
  WINEDLLOVERRIDES=$release_overrides wine 'C:\Program Files\Vemora\Uninstall.exe' /S </dev/null >"$dir/uninstall.log" 2>&1 ||
    fail "the silent uninstaller failed"
  # The copy removes the folder, the shortcut and the registration one after
  # the other, so each is waited for: a slow machine may be between them.
  wait_until 30 test ! -e "$installed" || fail "the program folder is left: $(cd "$installed" 2>/dev/null && find . -type f | tr '\n' ' ')"
  wait_until 30 test ! -e "$start_menu" || fail "the Start-menu entry is left"
  wait_until 30 unregistered || fail "the uninstaller is still registered"
  wait_until 30 package_unregistered || fail ".vmcover is still registered"
  check "the user's settings are kept unchanged" cmp "$settings_file" "$dir/Setting-before.xml"
  check "the user's keymap is kept" test -f "$(dirname "$settings_file")/UserKeymaps/Mine.vmkxw"
}
