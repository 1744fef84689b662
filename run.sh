#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_BENCH=OFF >/dev/null
cmake --build build --target gravewatch -j"$(nproc)"
# A window opens when a display is there (DISPLAY or WAYLAND_DISPLAY); without one, or
# with --headless, the game runs headless.
exec ./build/gravewatch "$@"
