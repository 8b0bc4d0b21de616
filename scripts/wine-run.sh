#!/usr/bin/env bash
# Runs a Windows program of the build under Wine with the project's prefix (or the
# one WINEPREFIX names) and hands back its exit code; CTest uses it as the
# cross-compiling emulator.
. "$(dirname "$0")/lib.sh"
wine_environment "${WINEPREFIX:-}"
exec wine "$@"
