#!/usr/bin/env bash
# Runs one scenario file, or each numbered file of a scenario folder in order, as
# separate headless game runs sharing one fresh data folder.
set -euo pipefail
game=$1
entry=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ -d "$entry" ]; then
  files=$(ls "$entry" | grep -E '^[0-9]+\.txt$' | sort -n)
  for f in $files; do
    echo "== run $f"
    "$game" --headless --data-dir "$data" --script "$entry/$f"
  done
else
  "$game" --headless --data-dir "$data" --script "$entry"
fi
