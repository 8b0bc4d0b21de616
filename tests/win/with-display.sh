#!/usr/bin/env bash
# Runs a Windows test program under Wine on a virtual display of its own, since
# Wine creates top-level windows only on a display and CTest provides none.
# Without Xvfb the program runs without one and skips what needs it.
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/wine-run.sh"
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$run" "$@"
fi
numberFile=$(mktemp)
# Xvfb picks a free display number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$numberFile" ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.1
done
number=$(head -n 1 "$numberFile")
rm -f "$numberFile"
if [ -z "$number" ]; then
  kill $xvfb 2>/dev/null
  exec "$run" "$@"
fi
DISPLAY=":$number" "$run" "$@"
status=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
exit $status
