#!/usr/bin/env bash
# Runs a scenario folder's 1.txt, 2.txt, ... in a real window under Xvfb (Mesa's software
# renderer, SDL's silent sound device), one data folder for all runs. A line "# shot NAME"
# becomes a screenshot NAME.png in OUTDIR (default: a temporary folder, removed after).
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
game=$1
entry=$2
out=${3:-}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window scenario skipped: xvfb-run is missing (install xvfb, see scripts/install-deps.sh)"
  exit 77
fi
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
if [ -n "${GW_LSAN_SUPPRESSIONS:-}" ]; then
  export LSAN_OPTIONS="suppressions=$GW_LSAN_SUPPRESSIONS${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out="$work/shots"
mkdir -p "$out" "$work/data"
for f in $(ls "$entry" | grep -E '^[0-9]+\.txt$' | sort -n); do
  echo "== run $f"
  sed -E "s|^# shot (.*)$|screenshot $out/\1.png|" "$entry/$f" > "$work/$f"
  xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" \
    "$game" --window 1280x720 --data-dir "$work/data" --script "$work/$f"
done
