#!/usr/bin/env bash
# Sets up, builds and starts the game: a window when a display is there, headless otherwise.
# Extra arguments go to the game (see ./build/galeforce --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DGALEFORCE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "No display: the autopilot plays level 1 headless."
  exec ./build/galeforce --headless --autoplay --level 1
fi
exec ./build/galeforce "$@"
