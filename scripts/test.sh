#!/usr/bin/env bash
# Builds and runs every test: the native build, the same under sanitizers, every
# benchmark once, the fuzz targets (corpora and a short run), then the Windows
# build under Wine, the end-to-end suite and the release files.
# Exits non-zero when anything fails to build or any test fails.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
cd "$vemora_top"

bash scripts/setup.sh || exit 1
jobs=$(nproc)
status=0

# build_and_test NAME CMAKE-ARGS...
build_and_test() {
  local name=$1; shift
  local dir="build/$name"
  echo "=== $name build"
  if ! configure "$dir" "$@"; then
    echo "$name: configure failed"; status=1; return
  fi
  if ! cmake --build "$dir" -j "$jobs"; then
    echo "$name: build failed"; status=1; return
  fi
  echo "=== $name tests"
  # A build that finds no tests has failed, not passed.
  ctest --test-dir "$dir" --output-on-failure --no-tests=error --timeout 600 -j "$jobs" || status=1
  report_skips "$dir"
}

# Every skipped test with its reason: a test that cannot run here (as root,
# without a locale) must show, not pass silently.
report_skips() {
  local log="$1/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  local skips
  skips=$(grep -a '^\[  SKIPPED \] [^ ]*: ' "$log" | tr -d '\r' | sed 's/^\[  SKIPPED \] /  skipped: /' | sort -u)
  if [ -n "$skips" ]; then
    echo "$(wc -l <<<"$skips") tests skipped in $(basename "$1"):"
    echo "$skips"
  fi
}

mkdir -p build
build_and_test native -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The same tests under AddressSanitizer, LeakSanitizer and UBSan: any finding fails.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test sanitize -DCMAKE_BUILD_TYPE=Debug -DVEMORA_SANITIZE=ON

# Every benchmark built and run once, briefly, with no timing judged: a change
# that breaks one fails here instead of waiting for the next measurement.
echo "=== benchmarks, each once"
bash scripts/bench.sh --once || status=1

# Every reader of outside input under libFuzzer (clang, build/fuzz): each target's
# corpus replayed, then 20 s of fuzzing per target, all targets at once; any
# finding fails.
bash scripts/fuzz.sh 20 || status=1

# A virtual display of the run's own, so the Windows tests that make windows run
# instead of skipping.
start_virtual_display build/xvfb.log || { cat build/xvfb.log; echo "Xvfb did not start"; exit 1; }
trap 'stop_wineserver; stop_virtual_display' EXIT
# One wineserver for the whole Windows run instead of one per test program.
wine_environment
start_wineserver
build_and_test windows "${windows_build_args[@]}"

# The real program under Wine, driven from outside on a display of its own, with
# a wineserver of its own: the one above has read the other display's work area.
echo "=== end-to-end"
stop_wineserver
bash scripts/e2e.sh || status=1

# The release files in their quick form (a zlib installer), installed and
# removed again under Wine on a prefix of their own.
echo "=== release files"
if bash scripts/package.sh --quick; then
  bash scripts/release-test.sh || status=1
else
  status=1
fi

if [ $status -eq 0 ]; then echo "=== all tests passed"; else echo "=== FAILED"; fi
exit $status
