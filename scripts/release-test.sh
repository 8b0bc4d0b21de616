#!/usr/bin/env bash
# Tests the release files of scripts/package.sh under Wine, on a copy of the
# Wine prefix so the installation touches nothing else: the zip's files, the
# silent installation, the installed program's window, the silent uninstallation.
# The last line is "N passed, N failed", as the end-to-end suite prints it.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
top=$vemora_top
cd "$top"

prefix=build/release-test/prefix
rm -rf build/release-test
mkdir -p build/release-test
cp -a build/wineprefix "$prefix" || exit 1
E2E_WINEPREFIX="$top/$prefix" E2E_OUT=build/release-test/e2e bash scripts/e2e.sh release_zip release_install
status=$?
# The prefix's wineserver writes the registry as it ends.
WINEPREFIX="$top/$prefix" wineserver -w 2>/dev/null || true
rm -rf "$prefix"
exit $status
