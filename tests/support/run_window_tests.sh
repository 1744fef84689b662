#!/usr/bin/env bash
# Runs a window test program under a private Xvfb display with Mesa's software renderer
# and SDL's silent sound device. Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
program=$1
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window tests skipped: xvfb-run is missing (install xvfb, see scripts/install-deps.sh)"
  exit 77
fi
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
# The X and GL libraries keep a few allocations for the life of the process.
if [ -n "${GW_LSAN_SUPPRESSIONS:-}" ]; then
  export LSAN_OPTIONS="suppressions=$GW_LSAN_SUPPRESSIONS${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$program" "$@"
