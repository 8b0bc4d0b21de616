#!/usr/bin/env bash
# Builds the Google Benchmark programs (native, Release, build/bench) and runs
# every one of them. For each benchmark it prints the best time of a few
# repetitions and its ratio to the reference measured in the same run: expat
# alone for XML, memcpy of the same bytes for surfaces and drawing.
#
#   bash scripts/bench.sh [REPETITIONS]    # default 3
#
# Not part of scripts/test.sh: timings need a quiet machine, tests do not.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
cd "$top"

repetitions=${1:-3}
dir=${BENCH_BUILD_DIR:-build/bench}
mkdir -p build
echo "=== benchmark build"
if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMORA_BENCHMARKS=ON \
    -DVEMORA_TESTS=OFF >"$dir.configure.log" 2>&1; then
  cat "$dir.configure.log"; echo "bench: configure failed"; exit 1
fi
programs=()
for sub in bench/*/; do
  sub=$(basename "$sub")
  [ -f "bench/$sub/CMakeLists.txt" ] && programs+=("${sub}_bench")
done
if ! cmake --build "$dir" -j "$(nproc)" --target "${programs[@]}"; then
  echo "bench: build failed"; exit 1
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
  # Best real time per benchmark in nanoseconds, "name time" lines in run order.
  best=$(awk -F, '
    found { 
      name = $1; gsub(/"/, "", name)
      if (name ~ /_(mean|median|stddev|cv)$/ || $3 == "") next
      scale = ($5 == "s") ? 1e9 : ($5 == "ms") ? 1e6 : ($5 == "us") ? 1e3 : 1
      t = $3 * scale
      if (!(name in min)) order[n++] = name
      if (!(name in min) || t < min[name]) min[name] = t
    }
    /^name,/ { found = 1 }
    END { for (i = 0; i < n; i++) printf "%s %.1f\n", order[i], min[order[i]] }' "$csv")
  while read -r name time; do
    [ -z "$name" ] && continue
    ref=$(reference "$program" "$name")
    reftime=$(awk -v r="$ref" '$1 == r { print $2 }' <<<"$best")
    if [ "$name" = "$ref" ]; then
      note="reference"
    elif [ -n "$reftime" ]; then
      note=$(awk -v t="$time" -v r="$reftime" -v n="$ref" 'BEGIN { printf "%.3gx %s", t / r, n }')
    else
      note="no reference in this run"
    fi
    awk -v n="$name" -v t="$time" -v note="$note" 'BEGIN {
      unit = "ns"; v = t
      if (v >= 1e6) { v /= 1e6; unit = "ms" } else if (v >= 1e3) { v /= 1e3; unit = "us" }
      printf "  %-36s %10.2f %s   %s\n", n, v, unit, note }'
  done <<<"$best"
done
exit $status
