# Sourced by the scripts that need a display of their own.
#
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
