# What several scripts do, written once: sourced by every script of scripts/ and
# by tests/win/with-display.sh. Sourcing it only defines; nothing starts and the
# working folder stays.

# The repository's top folder, named so that no script's own variables clash.
vemora_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# --- builds and benchmarks --------------------------------------------------------

# The Windows build (mingw-w64, i686) as the test command, the run command and the
# release files configure it.
windows_build_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_TOOLCHAIN_FILE=$vemora_top/cmake/toolchain-mingw32.cmake")
# The benchmark build: native, optimised, without the tests.
bench_build_args=(-DCMAKE_BUILD_TYPE=Release -DVEMORA_BENCHMARKS=ON -DVEMORA_TESTS=OFF)

# best_times CSV: the best real time of each benchmark in a Google Benchmark CSV
# file, as "name nanoseconds" lines in the order they ran; the repetitions'
# aggregates (mean, median, stddev, cv) are left out.
best_times() {
  awk -F, '
    found {
      name = $1; gsub(/"/, "", name)
      if (name ~ /_(mean|median|stddev|cv)$/ || $3 == "") next
      scale = ($5 == "s") ? 1e9 : ($5 == "ms") ? 1e6 : ($5 == "us") ? 1e3 : 1
      t = $3 * scale
      if (!(name in min)) order[n++] = name
      if (!(name in min) || t < min[name]) min[name] = t
    }
    /^name,/ { found = 1 }
    END { for (i = 0; i < n; i++) printf "%s %.1f\n", order[i], min[order[i]] }' "$1"
}

# configure DIR CMAKE-ARGS...: configures the build tree DIR with Ninja, its output
# in DIR.configure.log, which is shown when the configuration fails.
configure() {
  local dir=$1; shift
  mkdir -p "$(dirname "$dir")"
  cmake -S "$vemora_top" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 && return 0
  cat "$dir.configure.log"
  return 1
}

# --- Wine ---------------------------------------------------------------------------

# wine_environment [PREFIX]: the Wine settings of every run, exported: the prefix
# PREFIX (default the project's, build/wineprefix), 32-bit, no Mono or Gecko
# installer prompts, and Wine's debugging output off unless WINEDEBUG asks for some.
wine_environment() {
  export WINEPREFIX="${1:-$vemora_top/build/wineprefix}"
  export WINEARCH=win32
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# start_wineserver: one wineserver for the prefix, kept running, and Wine's
# background services started now, detached from every later program's output (a
# service started by a test inherits its pipe, and CTest would wait for it forever).
# Sets wineserver_pid, empty when a server already served the prefix and is used.
start_wineserver() {
  wineserver -f -p >/dev/null 2>&1 &
  wineserver_pid=$!
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1
  kill -0 "$wineserver_pid" 2>/dev/null || wineserver_pid=""
}

# stop_wineserver: ends the wineserver start_wineserver started, and only that one,
# and waits until it is gone.
stop_wineserver() {
  [ -n "${wineserver_pid:-}" ] || return 0
  kill "$wineserver_pid" 2>/dev/null || true
  wait "$wineserver_pid" 2>/dev/null || true
  wineserver_pid=""
}

# --- the virtual display ------------------------------------------------------------

# start_virtual_display LOG [XVFB_OPTION...]: starts Xvfb at 1280x1024x24 on a
# display number it picks itself, waits until it accepts clients, exports DISPLAY
# and sets xvfb_pid. Returns 1 (with nothing left running) when none comes up.
start_virtual_display() {
  local log=$1; shift
  local number_file number
  number_file=$(mktemp)
  # Xvfb writes the number it chose once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  number=$(head -n 1 "$number_file")
  rm -f "$number_file"
  if [ -z "$number" ]; then
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    return 1
  fi
  export DISPLAY=":$number"
}

# stop_virtual_display: ends the Xvfb of start_virtual_display and waits for it.
stop_virtual_display() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
