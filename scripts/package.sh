#!/usr/bin/env bash
# Makes the release files from the Windows build, named after the version in the
# top CMakeLists.txt, into build/windows/release/:
#   Vemora-<version>-win32.zip   the portable program folder
#   Vemora-<version>-setup.exe   the installer (silent with /S)
#
#   bash scripts/package.sh [--quick]     # --quick: a faster, larger installer (zlib)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
cd "$vemora_top"

compressor=lzma
case "${1:-}" in
  "") ;;
  --quick) compressor=zlib ;;
  *) echo "usage: bash scripts/package.sh [--quick]" >&2; exit 2 ;;
esac

bash scripts/setup.sh >/dev/null
build=build/windows
configure "$build" "${windows_build_args[@]}" -DVEMORA_RELEASE_COMPRESSOR=$compressor || exit 1
cmake --build "$build" --target release -j 6 ||
  { echo "package.sh: the release files were not made" >&2; exit 1; }
echo "package.sh: the release files are in $vemora_top/$build/release"
