#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, build/fuzz), replays each target's corpus
# from fuzz/corpus/<target>/, then fuzzes every target at the same time for a
# fixed number of seconds. Any crash, leak, sanitizer report, timeout or broken
# invariant is a finding: it is kept under build/fuzz/findings/<target>/ and the
# script exits non-zero.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]    # default 20 s, every target
#   bash scripts/fuzz.sh 600 scripts               # random scripts on the headless application
#
# The target "scripts" (only when named) plays random, valid scripts on the
# headless application, seed after seed (FUZZ_SEED is the first), and checks its
# invariants after every line; a broken one is a finding.
# FUZZ_FORK=N runs N fuzzing processes per target (libFuzzer's -fork) for long runs;
# FUZZ_BUILD_DIR picks another build folder (default build/fuzz).
# New inputs found are kept in build/fuzz/corpus/<target>/ for the next run; copy
# the ones worth keeping into fuzz/corpus/<target>/.
set -uo pipefail

# All of it is one function, read whole before it runs, so the script may be
# edited while a long run is going on.
main() {
  . "$(dirname "$0")/lib.sh"
  top=$vemora_top
  cd "$top"

  seconds=${1:-20}
  shift || true
  targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then targets=(bmp coverdef coverpackage coverskin keymap keyname settings xml); fi
  fork=${FUZZ_FORK:-0}

  dir=${FUZZ_BUILD_DIR:-build/fuzz}
  echo "=== fuzz build"
  if ! CC=clang CXX=clang++ configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMORA_FUZZ=ON -DVEMORA_TESTS=OFF; then
    echo "fuzz: configure failed"; exit 1
  fi
  build_targets=()
  for t in "${targets[@]}"; do
    if [ "$t" = scripts ]; then build_targets+=(vemora-random-scripts); else build_targets+=("fuzz_$t"); fi
  done
  if ! cmake --build "$dir" -j "$(nproc)" --target "${build_targets[@]}"; then
    echo "fuzz: build failed"; exit 1
  fi

  # The targets write each input to a scratch file (and save some again): in memory
  # where the machine has it, so fuzzing does not wear on the disk.
  if [ -z "${VEMORA_FUZZ_TMP:-}" ]; then
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then VEMORA_FUZZ_TMP=/dev/shm/vemora-fuzz-$$; else VEMORA_FUZZ_TMP="$top/$dir/tmp"; fi
    trap 'rm -rf "$VEMORA_FUZZ_TMP"' EXIT
  fi
  export VEMORA_FUZZ_TMP TMPDIR="$VEMORA_FUZZ_TMP"
  export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  mkdir -p "$VEMORA_FUZZ_TMP"

  # The largest input each target is given: a small cover face for BMP files, a
  # generous definition, keymap or settings file for the XML readers.
  max_len() { case $1 in bmp) echo 65536 ;; *) echo 16384 ;; esac; }

  # The last status line of a libFuzzer log as "EXECS COV FT"; with -fork only the
  # lines of the main process ("#N: cov:") count, not those its jobs echo.
  figures() {
    local pattern='^#([0-9]+)[[:space:]].*cov: ([0-9]+) ft: ([0-9]+).*'
    if [ "$fork" -gt 0 ]; then pattern='^#([0-9]+): cov: ([0-9]+) ft: ([0-9]+).*'; fi
    sed -n -E "s/$pattern/\\1 \\2 \\3/p" "$1" | tail -n 1
  }

  # The random-script run for the given time; the failing script is kept.
  fuzz_scripts() {
    local log="$dir/logs/scripts" result="$dir/logs/scripts.result" found="$dir/findings/scripts"
    mkdir -p "$dir/logs" "$found"
    rm -f "$result"
    if "$dir/tools/headless/vemora-random-scripts" --seed "${FUZZ_SEED:-$RANDOM}" --seconds "$seconds" \
        "$top" "$found/work" >"$log.fuzz" 2>&1; then
      rm -rf "$found/work"
      echo "fuzz_scripts: no findings; $(sed -n 's/^vemora-random-scripts: //p' "$log.fuzz" | tail -n 1)" >"$result"
    else
      echo "fuzz_scripts: FINDING; the script and its covers in $found/work/, log $log.fuzz" >"$result"
      return 1
    fi
  }

  # fuzz_one TARGET: replay, then fuzz; writes the target's closing line to its .result file.
  fuzz_one() {
    if [ "$1" = scripts ]; then fuzz_scripts; return; fi
    local t=$1 bin="$dir/fuzz/fuzz_$1" work="$dir/corpus/$1" found="$dir/findings/$1"
    local log="$dir/logs/$1" result="$dir/logs/$1.result"
    mkdir -p "$work" "$found" "$dir/logs"
    rm -f "$result"
    local seeds
    seeds=$(find "fuzz/corpus/$t" -type f | wc -l)
    if ! "$bin" -runs=0 -timeout=30 -artifact_prefix="$found/" "fuzz/corpus/$t" >"$log.replay" 2>&1; then
      echo "fuzz_$t: FINDING while replaying fuzz/corpus/$t ($seeds inputs); log $log.replay" >"$result"
      return 1
    fi
    local opts=(-max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048
                -dict="fuzz/dict/$t.dict" -artifact_prefix="$found/" -print_final_stats=1)
    if [ "$fork" -gt 0 ]; then opts+=(-fork="$fork"); fi
    if ! "$bin" "${opts[@]}" "$work" "fuzz/corpus/$t" >"$log.fuzz" 2>&1; then
      echo "fuzz_$t: FINDING after fuzzing; input and log in $found/ and $log.fuzz" >"$result"
      return 1
    fi
    local execs cov ft
    read -r execs cov ft <<<"$(figures "$log.fuzz")"
    echo "fuzz_$t: no findings; $seeds corpus inputs replayed, then ${seconds} s fuzzing:" \
         "${execs:-?} executions, cov: ${cov:-?} ft: ${ft:-?}" >"$result"
  }

  echo "=== fuzz: replaying the corpora, then ${seconds} s of fuzzing per target, all targets at once"
  pids=()
  for t in "${targets[@]}"; do
    fuzz_one "$t" &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  for t in "${targets[@]}"; do
    if [ -f "$dir/logs/$t.result" ]; then cat "$dir/logs/$t.result"; else echo "fuzz_$t: did not finish"; status=1; fi
    if [ -f "$dir/logs/$t.result" ] && grep -q FINDING "$dir/logs/$t.result"; then
      # The sanitizer's or the invariant's own report, for the log of the test command.
      grep -h -m 20 -E "ERROR|invariant broken|SUMMARY|runtime error|Test unit written|seed [0-9]+:" \
        "$dir/logs/$t.replay" "$dir/logs/$t.fuzz" 2>/dev/null | sed "s/^/  fuzz_$t: /"
    fi
  done
  return $status
}

main "$@"; exit $?
