#!/usr/bin/env bash
# Benchmarks of the real program and of its window logic:
#  - start to visible window of Vemora.exe under Wine on a virtual display,
#    against Wine's own notepad.exe started the same way (target: within 1.2x);
#  - a hover fade frame and a cover change on the default cover, by Google
#    Benchmark over the software window (bench/ui; targets 2 ms and 50 ms).
#
#   bash scripts/bench-e2e.sh [STARTS]     # default 5 starts of each program
#
# Needs build/windows (Vemora.exe, the inspector); builds build/bench. Not part of
# scripts/test.sh: timings need a quiet machine.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
cd "$vemora_top"

starts=${1:-5}
windows_build=${E2E_WINDOWS_BUILD:-build/windows}
inspector="$windows_build/tests/e2e/vemora-inspector.exe"
# The output folder holds the program with its covers, keymaps and packs.
exe="$windows_build/dist/Vemora.exe"
[ -f "$exe" ] || exe=""
out=build/bench-e2e
rm -rf "$out"
mkdir -p "$out"
status=0

echo "=== window logic (bench/ui)"
if configure build/bench "${bench_build_args[@]}" >"$out/configure.log" &&
   cmake --build build/bench --target ui_bench >"$out/build.log" 2>&1 &&
   build/bench/bench/ui/ui_bench --benchmark_repetitions=3 --benchmark_out="$out/ui.csv" \
     --benchmark_out_format=csv >"$out/ui.log" 2>&1; then
  # Best real time of the repetitions, against its target.
  best_times "$out/ui.csv" | awk '
    { best[$1] = $2 / 1e6 }
    END {
      printf "  hover fade frame  %9.4f ms   target 2 ms\n", best["BM_HoverFadeFrame"]
      printf "  cover change      %9.4f ms   target 50 ms\n", best["BM_CoverChange"]
    }'
else
  cat "$out"/*.log; echo "bench-e2e: the window logic benchmark failed"; status=1
fi

echo "=== start to visible window under Wine"
if [ -z "$exe" ] || [ ! -f "$inspector" ]; then
  echo "bench-e2e: $windows_build has no Vemora.exe or no inspector"; exit 1
fi
start_virtual_display "$out/xvfb.log" || { cat "$out/xvfb.log"; echo "bench-e2e: Xvfb did not start"; exit 1; }
wine_environment
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  stop_wineserver
  stop_virtual_display
}
trap cleanup EXIT
start_wineserver

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# time_start TITLE CLASS COMMAND...: milliseconds from the start to a mapped X
# window of that title, polled every 5 ms; then closes the program and waits.
time_start() {
  local title=$1 class=$2; shift 2
  local begin; begin=$(now_ms)
  "$@" </dev/null >/dev/null 2>&1 &
  program_pid=$!
  local deadline=$((begin + 30000))
  until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    [ "$(now_ms)" -gt "$deadline" ] && { echo "timeout"; return 1; }
    sleep 0.005
  done
  echo $(( $(now_ms) - begin ))
  LC_ALL=C.UTF-8 wine "$inspector" close "$class" >/dev/null 2>&1
  for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$program_pid" 2>/dev/null
  program_pid=""
}

settings="$out/Setting.xml"
settings_win="Z:${vemora_top//\//\\}\\${settings//\//\\}"
vemora() { LC_ALL=en_US.UTF-8 wine "$exe" -f "$settings_win"; }
notepad() { LC_ALL=en_US.UTF-8 wine notepad.exe; }
# One untimed start of each, so that both read warm files and settings exist.
time_start Vemora VemoraMainWindowClass vemora >/dev/null
time_start "Untitled - Notepad" Notepad notepad >/dev/null
best_vemora=""
best_notepad=""
for _ in $(seq "$starts"); do
  v=$(time_start Vemora VemoraMainWindowClass vemora) || { echo "bench-e2e: Vemora did not show"; exit 1; }
  n=$(time_start "Untitled - Notepad" Notepad notepad) || { echo "bench-e2e: notepad did not show"; exit 1; }
  echo "  start: Vemora $v ms, notepad $n ms"
  [ -z "$best_vemora" ] || [ "$v" -lt "$best_vemora" ] && best_vemora=$v
  [ -z "$best_notepad" ] || [ "$n" -lt "$best_notepad" ] && best_notepad=$n
done
awk -v v="$best_vemora" -v n="$best_notepad" 'BEGIN {
  printf "  start to visible window (best of runs): Vemora %d ms, notepad %d ms, ratio %.2f (target 1.2)\n", v, n, v / n }'
exit $status
