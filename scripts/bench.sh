#!/usr/bin/env bash
# Builds the Google Benchmark programs (native, Release, build/bench) and runs
# every one of them. For each benchmark it prints the best time of a few
# repetitions and its ratio to the reference measured in the same run: expat
# alone for XML, memcpy of the same bytes for surfaces and drawing. A kernel
# BM_X that also has a BM_MemcpyTouchedX (a memcpy of every byte it reads and
# writes) gets that ratio too, as "touched".
#
#   bash scripts/bench.sh [REPETITIONS]    # default 3
#   bash scripts/bench.sh --once           # each benchmark one iteration, no timing
#
# Timings need a quiet machine, so scripts/test.sh runs only the second form: it
# shows that every benchmark still builds and runs to its end without an error.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
cd "$vemora_top"

once=0
case "${1:-3}" in
  --once) once=1 ;;
  *[!0-9]*|0) echo "usage: bash scripts/bench.sh [REPETITIONS | --once]" >&2; exit 2 ;;
  *) repetitions=${1:-3} ;;
esac
dir=${BENCH_BUILD_DIR:-build/bench}
echo "=== benchmark build"
configure "$dir" "${bench_build_args[@]}" || { echo "bench: configure failed"; exit 1; }
programs=()
for sub in bench/*/; do
  sub=$(basename "$sub")
  [ -f "bench/$sub/CMakeLists.txt" ] && programs+=("${sub}_bench")
done
if ! cmake --build "$dir" -j "$(nproc)" --target "${programs[@]}"; then
  echo "bench: build failed"; exit 1
fi

# run_once PROGRAM EXE: one iteration of each of the program's benchmarks; fails
# when the program fails or a benchmark reports an error (which leaves the exit
# status alone).
run_once() {
  local json="$dir/$1.json"
  if ! "$2" --benchmark_min_time=0 --benchmark_out="$json" --benchmark_out_format=json \
      >"$dir/$1.log" 2>&1; then
    cat "$dir/$1.log"; return 1
  fi
  if grep -q '"error_occurred": true' "$json"; then
    grep -B 3 -A 1 '"error_occurred": true' "$json"; return 1
  fi
  echo "  $1: $(grep -c '"run_name"' "$json") benchmarks ran once"
}
if [ $once -eq 1 ]; then
  status=0
  for program in "${programs[@]}"; do
    exe=$(find "$dir/bench" -type f -name "$program" | head -n 1)
    if [ -z "$exe" ] || ! run_once "$program" "$exe"; then echo "$program: failed"; status=1; fi
  done
  exit $status
fi

# The reference of a benchmark: its program's own baseline, chosen by name.
reference() {
  case "$1:$2" in
    xml_bench:*) echo ExpatAlone ;;
    bitmap_bench:BM_ScaleFace/*) echo "BM_MemcpyZoomedFace/${2#BM_ScaleFace/}" ;;
    bitmap_bench:BM_HoverFrameZoomedButton/*) echo "BM_MemcpyZoomedButton/${2#BM_HoverFrameZoomedButton/}" ;;
    bitmap_bench:BM_MemcpyZoomed*) echo "$2" ;;
    bitmap_bench:*Button*) echo BM_MemcpyButton ;;
    bitmap_bench:*) echo BM_MemcpyWholeFace ;;
    cover_bench:*Part*) echo BM_MemcpyPart ;;
    cover_bench:*) echo BM_MemcpyFace ;;
    *) echo "" ;;
  esac
}

status=0
for program in "${programs[@]}"; do
  exe=$(find "$dir/bench" -type f -name "$program" | head -n 1)
  csv="$dir/$program.csv"
  echo "=== $program"
  if [ -z "$exe" ] || ! "$exe" --benchmark_repetitions="$repetitions" --benchmark_out="$csv" \
      --benchmark_out_format=csv >"$dir/$program.log" 2>&1; then
    cat "$dir/$program.log"; echo "$program: failed"; status=1; continue
  fi
  best=$(best_times "$csv")
  while read -r name time; do
    [ -z "$name" ] && continue
    ref=$(reference "$program" "$name")
    reftime=$(awk -v r="$ref" '$1 == r { print $2 }' <<<"$best")
    touched="BM_MemcpyTouched${name#BM_}"
    touchedtime=$(awk -v r="$touched" '$1 == r { print $2 }' <<<"$best")
    if [ "$name" = "$ref" ]; then
      note="reference"
    elif [[ $name == BM_MemcpyTouched* ]]; then
      note="reference, touched"
    elif [ -n "$reftime" ]; then
      note=$(awk -v t="$time" -v r="$reftime" -v n="$ref" 'BEGIN { printf "%.3gx %s", t / r, n }')
    else
      note="no reference in this run"
    fi
    if [ -n "$touchedtime" ]; then
      note+=$(awk -v t="$time" -v r="$touchedtime" 'BEGIN { printf ", %.3gx touched", t / r }')
    fi
    awk -v n="$name" -v t="$time" -v note="$note" 'BEGIN {
      unit = "ns"; v = t
      if (v >= 1e6) { v /= 1e6; unit = "ms" } else if (v >= 1e3) { v /= 1e3; unit = "us" }
      printf "  %-44s %10.2f %s   %s\n", n, v, unit, note }'
  done <<<"$best"
done
exit $status
