#!/usr/bin/env bash
# Prepares a Debian 12 machine for building and testing Vemora: packages for both
# builds, expat's source for the Windows build, and a Wine prefix.
# Safe to run again: every step checks whether it is already done.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
deps="$top/build/deps"

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

native_pkgs=(build-essential cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev
  libbenchmark-dev libexpat1-dev libpng-dev clang libclang-rt-14-dev dpkg-dev locales)
windows_pkgs=(g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev wine wine32
  xvfb xauth xdotool x11-apps imagemagick)

need_install=()
for p in "${native_pkgs[@]}" "${windows_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || need_install+=("$p")
done

src_list=/etc/apt/sources.list.d/vemora-src.sources
need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  need_update=1
fi
if [ ! -f "$src_list" ]; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  sudo_ tee "$src_list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi
if [ ! -d "$deps/expat-src" ]; then need_update=1; fi
if [ ${#need_install[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  sudo_ apt-get update -q
fi
if [ ${#need_install[@]} -gt 0 ]; then
  echo "setup: installing ${need_install[*]}"
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need_install[@]}"
fi

# expat for the Windows build comes from Debian's source package; only the
# unpacked tree is kept, and it never enters the repository.
if [ ! -d "$deps/expat-src" ]; then
  mkdir -p "$deps/expat-dl"
  (cd "$deps/expat-dl" && apt-get source -q expat)
  srcdir=$(find "$deps/expat-dl" -mindepth 1 -maxdepth 1 -type d -name 'expat-*' | head -n 1)
  mv "$srcdir" "$deps/expat-src"
  rm -rf "$deps/expat-dl"
fi

# A Wine prefix made without any dialog: no Mono or Gecko installer prompts.
export WINEPREFIX="${WINEPREFIX:-$top/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: creating the Wine prefix in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi
echo "setup: done"
