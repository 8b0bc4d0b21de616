#!/usr/bin/env bash
# Fails when a subsystem includes a header of a subsystem that comes after it in
# the README's layout table, or when its build file links a later subsystem's
# target or reads a later subsystem's files: a library uses only the ones before
# it, so the static libraries link in one order and the core never reaches the
# shell.
set -uo pipefail

top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
layers=(core xml calc bitmap cover keymap settings ui app win langpack)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
for layer in "${layers[@]}"; do
  [ -d "$top/$layer" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}; rest=${hit#*:}; line=${rest%%:*}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${rest#*:}")
    # A path that climbs out of the folder ("../cover/x.h") names its subsystem after the climb.
    target=${target#../}
    used=${target%%/*}
    [ "$used" = "$target" ] && continue          # a header of the same folder
    [ -n "${rank[$used]+set}" ] || continue      # a folder that is no subsystem
    if [ "${rank[$used]}" -gt "${rank[$layer]}" ]; then
      echo "${file#$top/}:$line: $layer/ must not include $target ($used/ comes after $layer/)"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$top/$layer" \
             --include='*.h' --include='*.cpp' --include='*.rc' --include='*.c' || true)
done

# The targets each subsystem's build file makes, so that a use names its layer.
declare -A owner
for layer in "${layers[@]}"; do
  build="$top/$layer/CMakeLists.txt"
  [ -f "$build" ] || continue
  while IFS= read -r name; do owner[$name]=$layer; done < <(
    sed -nE 's/^[[:space:]]*(vemora_library|add_library|add_executable|add_custom_target)\([[:space:]]*([A-Za-z0-9_.-]+).*/\2/p' "$build")
done

for layer in "${layers[@]}"; do
  build="$top/$layer/CMakeLists.txt"
  [ -f "$build" ] || continue
  number=0
  while IFS= read -r text || [ -n "$text" ]; do
    number=$((number + 1))
    text=${text%%#*}
    for word in $(grep -oE '[A-Za-z0-9_.-]+' <<<"$text"); do
      used=${owner[$word]-}
      if [ -n "$used" ] && [ "${rank[$used]}" -gt "${rank[$layer]}" ]; then
        echo "$layer/CMakeLists.txt:$number: $layer/ must not link $word ($used/ comes after $layer/)"
        status=1
      fi
    done
    for path in $(grep -oE '(\$\{(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR)\}/|\.\./)[^[:space:]")]*' <<<"$text"); do
      target=${path#*/}
      target=${target#../}
      used=${target%%/*}
      [ -n "${rank[$used]+set}" ] || continue
      # The resource scripts are the one copy of the texts and stay beside the
      # resource compiler that builds them; the foundation reads them as data
      # for its string tables.
      [[ $target == *.rc ]] && continue
      if [ "${rank[$used]}" -gt "${rank[$layer]}" ]; then
        echo "$layer/CMakeLists.txt:$number: $layer/ must not read $target ($used/ comes after $layer/)"
        status=1
      fi
    done
  done <"$build"
done
if [ $status -eq 0 ]; then echo "layering: every include, link and read points to an earlier subsystem"; fi
exit $status
