#!/usr/bin/env bash
# Runs a Windows test program under Wine on a virtual display of its own, since
# Wine creates top-level windows only on a display and CTest provides none.
# Without Xvfb the program runs without one and skips what needs it.
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/wine-run.sh"
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$run" "$@"
fi
. "$here/../../scripts/lib.sh"
start_virtual_display /dev/null || exec "$run" "$@"
"$run" "$@"
status=$?
stop_virtual_display
exit $status
