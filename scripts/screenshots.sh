#!/usr/bin/env bash
# Remakes the README's pictures of the world in docs/ with a build's game under Xvfb: a level of
# each chapter, the tornado up close and the pause panel in the danger zone.
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build}/galeforce
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # NAME SCRIPT-TEXT
  printf '%b' "$2" > "$work/$1.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game" --frames 2 --quality 6 \
    --script "$work/$1.txt" --screenshot "docs/$1.png" --data-dir "$work/data-$1" >/dev/null
  echo "docs/$1.png"
}
shoot screenshot-snow 'set-level 1\nload "GamePlay"\nframes 2\nhold up 3\nhold left 1\n'
shoot screenshot-farmland 'set-level 12\nload "GamePlay"\nframes 2\nhold up 3\nhold right 1\n'
shoot screenshot-desert 'set-level 22\nload "GamePlay"\nframes 2\nhold up 3\nhold left 1\n'
shoot screenshot-tornado 'set-level 2\nload "GamePlay"\nframes 2\nplace player 105 facing\nframes 30\nhold up 2\n'
shoot screenshot-pause 'set-level 3\nload "GamePlay"\nframes 2\nfollow tornado\nwait-for active dangerImage within 120\nwait 6\nclick PauseGame\nframes 30\n'
