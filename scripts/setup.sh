#!/usr/bin/env bash
# Prepares a Debian 12 machine for building and testing Vemora: packages for both
# builds, expat's source for the Windows build, and a Wine prefix.
# Safe to run again: every step checks whether it is already done.
set -euo pipefail

. "$(dirname "$0")/lib.sh"
here="$vemora_top/scripts"
top=$vemora_top
deps="$top/build/deps"

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

native_pkgs=(build-essential cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev
  libbenchmark-dev libexpat1-dev zlib1g-dev libminizip-dev libpng-dev libx11-dev clang dpkg-dev locales)
# IPA P Gothic stands in for "MS UI Gothic", the font of the Japanese dialogs,
# whose metrics it follows closely.
windows_pkgs=(g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev wine wine32
  xvfb xauth xdotool x11-apps x11-utils imagemagick nsis zip unzip fonts-ipafont-gothic)

missing() { for p in "$@"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || echo "$p"; done; }
install_() {
  echo "setup: installing $*"
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  need_update=1
fi
# Sources for the Windows build's libraries come from the archives this machine
# already uses, so they carry the same security fixes as the native library.
src_list=/etc/apt/sources.list.d/vemora-src.sources
src_entries=$(bash "$here/debian-src-entries.sh" "$src_list")
if [ -z "$src_entries" ]; then
  echo "setup: no Debian archive found in the APT sources to take the libraries' sources from" >&2
  exit 1
fi
if [ "$(cat "$src_list" 2>/dev/null)" != "$src_entries" ]; then
  printf '%s\n' "$src_entries" | sudo_ tee "$src_list" >/dev/null
  need_update=1
fi
mapfile -t need_install < <(missing "${native_pkgs[@]}" "${windows_pkgs[@]}")
if [ ${#need_install[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  sudo_ apt-get update -q
fi
if [ ${#need_install[@]} -gt 0 ]; then
  install_ "${need_install[@]}"
fi
# The sanitizers' and libFuzzer's runtime belongs to the installed clang's version.
clang_major=$(clang -dumpversion | cut -d. -f1)
mapfile -t need_install < <(missing "libclang-rt-$clang_major-dev")
if [ ${#need_install[@]} -gt 0 ]; then
  install_ "${need_install[@]}"
fi

# The suites start the program under an English and a Japanese locale; Wine
# takes the code page and the language from the Unix locale, which must exist.
locales_missing=0
for wanted in en_US.UTF-8 ja_JP.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qix "${wanted/UTF-8/utf8}"; then
    grep -qx "$wanted UTF-8" /etc/locale.gen 2>/dev/null || echo "$wanted UTF-8" | sudo_ tee -a /etc/locale.gen >/dev/null
    locales_missing=1
  fi
done
if [ $locales_missing -eq 1 ]; then
  echo "setup: generating the en_US.UTF-8 and ja_JP.UTF-8 locales"
  sudo_ locale-gen >/dev/null
fi

# The libraries of the Windows build (expat, zlib, minizip) come from Debian's
# source packages, of the very versions installed natively; only the unpacked
# trees are kept, and they never enter the repository.
# fetch_source SOURCE-PACKAGE NATIVE-PACKAGE: unpacks into $deps/SOURCE-src.
fetch_source() {
  local name=$1 native=$2
  local version fetched srcdir windows_version
  version=$(dpkg-query -W -f='${Version}' "$native")
  # The stamp names the native version the tree was fetched for, so a second run
  # fetches again only after the native library changed.
  local stamp="$deps/$name-src.for"
  if [ ! -d "$deps/$name-src" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$version" ]; then
    rm -rf "$deps/$name-dl" "$deps/$name-src"
    mkdir -p "$deps/$name-dl"
    [ $need_update -eq 1 ] || { sudo_ apt-get update -q; need_update=1; }
    # Where the archive lacks that version's source, the newest that downloads,
    # with a warning: the Windows build then lacks the newer fixes.
    fetched=
    for v in "$version" $(apt-cache showsrc "$name" | awk '/^Version:/ { print $2 }' | sort -rV); do
      if (cd "$deps/$name-dl" && apt-get source -q "$name=$v" >"$deps/$name-dl.log" 2>&1); then
        fetched=$v; break
      fi
    done
    if [ -z "$fetched" ]; then
      cat "$deps/$name-dl.log" >&2
      echo "setup: no source of $name could be fetched" >&2
      exit 1
    fi
    srcdir=$(find "$deps/$name-dl" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
    mv "$srcdir" "$deps/$name-src"
    rm -rf "$deps/$name-dl" "$deps/$name-dl.log"
    echo "$version" >"$stamp"
  fi
  windows_version=$(dpkg-parsechangelog -l "$deps/$name-src/debian/changelog" -S Version)
  if [ "$windows_version" != "$version" ]; then
    echo "setup: WARNING: the archives serve no source of $name $version (installed natively);" \
         "the Windows build uses $name $windows_version" >&2
  fi
}
fetch_source expat libexpat1-dev
fetch_source zlib zlib1g-dev
fetch_source minizip libminizip-dev

# A Wine prefix made without any dialog: no Mono or Gecko installer prompts.
wine_environment "${WINEPREFIX:-}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$top/build"
  echo "setup: creating the Wine prefix in $WINEPREFIX"
  if ! wineboot --init >"$top/build/wineboot.log" 2>&1; then
    cat "$top/build/wineboot.log" >&2
    echo "setup: wineboot failed; the Wine prefix is not usable" >&2
    exit 1
  fi
  wineserver -w
fi
# The Japanese dialogs name "MS UI Gothic"; without a substitute Wine falls back
# to a font whose metrics differ from Windows'.
if ! grep -q '^"MS UI Gothic"="IPAPGothic"' "$WINEPREFIX/system.reg" 2>/dev/null; then
  echo "setup: mapping \"MS UI Gothic\" to IPA P Gothic in the Wine prefix"
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v 'MS UI Gothic' /t REG_SZ /d IPAPGothic /f >/dev/null 2>&1
  wineserver -w
fi
echo "setup: done"
