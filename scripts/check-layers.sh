#!/usr/bin/env bash
# Fails when a subsystem includes a header of a subsystem that comes after it in
# the README's layout table: a library uses only the ones before it, so the
# static libraries link in one order and the core never reaches the shell.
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
if [ $status -eq 0 ]; then echo "layering: every include points to an earlier subsystem"; fi
exit $status
