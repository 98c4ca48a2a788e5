#!/usr/bin/env bash
# Takes the pictures of the vehicles and the tornado in docs/ under Xvfb, from a build folder
# (default: build), at the high quality setting (the garage applies the settings' saved graphics
# level when it starts: its pictures save "High"). Usage: scripts/look-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/galeforce"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shot() {  # NAME, then the script's lines
  local name="$1"
  shift
  printf '%s\n' "$@" >"$work/$name.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data-$name" --frames 2 --quality 6 \
    --script "$work/$name.txt" --screenshot "docs/$name.png"
}
# The turntable needs 8.5 s to show each vehicle from its front corner.
for i in 0 1 2 3 4; do
  shot "garage-vehicle-$((i + 1))" 'set-pref Graphics 2' 'load "Vehicle Selection"' 'frames 2' \
    "click CarSelect($i)" 'wait 8.5'
done
shot tornado-close 'set-level 1' 'load "GamePlay"' 'frames 2' 'place player 60 facing' 'frames 100'
shot tornado-far 'set-level 1' 'load "GamePlay"' 'frames 2' 'follow tornado' 'frames 400'
