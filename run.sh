#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_BENCH=OFF >/dev/null
cmake --build build --target gravewatch -j"$(nproc)"
args=("$@")
# No window backend yet: the game always runs headless.
has_headless=0
for a in "${args[@]}"; do [ "$a" = "--headless" ] && has_headless=1; done
[ $has_headless -eq 0 ] && args=(--headless "${args[@]}")
exec ./build/gravewatch "${args[@]}"
