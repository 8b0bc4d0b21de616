#!/usr/bin/env bash
# Runs a Windows program of the build under Wine with the project's prefix and
# hands back its exit code; CTest uses it as the cross-compiling emulator.
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$here/../build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
