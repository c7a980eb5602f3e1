#!/usr/bin/env bash
# Fails when a source file includes a header from a floor above its own: the layers engine,
# framework, sdk, game, app, and within the engine its folders, each on the floor below lists.
# A folder may include its own headers and those of lower floors only.
# Usage: include_layers.sh src-dir
set -euo pipefail
src="$1"
declare -A floor=(
  [engine/core]=0
  [engine/data]=1 [engine/audio]=1 [engine/physics]=1
  [engine/services]=2 [engine/render]=2 [engine/store]=2 [engine/physics3d]=2
  [engine/ui]=3 [engine/input]=3 [engine/vars]=3
  [engine/canvas]=4 [engine/platform]=4
  [engine/tween]=5
  [framework]=10 [sdk]=11 [game]=12 [app]=13
)
# The floor a path under src/ (or an include of one) stands on: engine/<folder>, else the layer.
room() {
  local first="${1%%/*}" rest="${1#*/}"
  if [ "$first" = engine ]; then echo "engine/${rest%%/*}"; else echo "$first"; fi
}
status=0
while IFS= read -r file; do
  own="$(room "${file#"$src"/}")"
  if [ -z "${floor[$own]+set}" ]; then
    echo "${file}: folder $own has no floor in $(basename "$0")"
    status=1
    continue
  fi
  while IFS= read -r line; do
    included="${line#*\"}"
    included="${included%%\"*}"
    [[ "$included" == */* ]] || continue
    to="$(room "$included")"
    [ -n "${floor[$to]+set}" ] || continue  # not ours (a library's own folders)
    if [ "$to" != "$own" ] && [ "${floor[$to]}" -ge "${floor[$own]}" ]; then
      echo "${file}: $own includes $included, which is not on a lower floor"
      status=1
    fi
  done < <(grep -E '^#include "' "$file" || true)
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)
exit $status
