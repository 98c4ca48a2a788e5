#!/usr/bin/env bash
# Instructions per frame of the gameplay view under Xvfb with Mesa's software renderer, counted
# by callgrind: a figure that does not move with the machine's load, for comparing two builds
# when the frame times are too noisy to tell. Runs the bench for FROM and for TO frames (20 and
# 80 unless given) and prints the difference per frame, for the two rasteriser threads and for
# the main thread. Frames 200 to 350 are the heaviest stretch of the autopilot's drive (more
# scenery, the tornado nearer), where the p95 of the frame times comes from.
#   bench/frame-instructions.sh [BUILD_DIR] [QUALITY] [FROM TO]
# GAME_ARGS are passed on to the game, e.g. GAME_ARGS="--bench-only ground".
# (about two minutes for 20 to 80, six for 200 to 350; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
quality=${2:-0}
from=${3:-20}
to=${4:-80}
[ "$to" -gt "$from" ] || { echo "TO ($to) must be more frames than FROM ($from)" >&2; exit 2; }
game="$build/galeforce"
[ -x "$game" ] || { echo "no $game: build it first (cmake -B $build -DCMAKE_BUILD_TYPE=Release)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind missing (apt-get install valgrind)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count() {  # FRAMES: the instructions of each thread, "thread count" lines
  mkdir -p "$work/$1"
  # shellcheck disable=SC2086 # GAME_ARGS is a list of words
  SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" \
    valgrind --tool=callgrind --separate-threads=yes --smc-check=all \
    --callgrind-out-file="$work/$1/cg.%p" "$game" --bench-frames "$1" --quality "$quality" \
    --data-dir "$work/$1/data" ${GAME_ARGS:-} >"$work/$1/log" 2>&1
  # The game's own process is the one with the rasteriser threads (xvfb-run's shell has one).
  local file pid
  pid=$(ls "$work/$1" | sed -n 's/^cg\.\([0-9]*\)-03$/\1/p' | head -1)
  for file in "$work/$1"/cg."$pid"-*; do
    echo "${file##*-} $(sed -n 's/^summary: //p' "$file")"
  done
}
count "$from" >"$work/short" &
count "$to" >"$work/long" &
wait
# Thread 01 is the main thread; 02 and 03 are the renderer's two rasteriser threads.
join "$work/short" "$work/long" | awk -v frames=$((to - from)) '
  $1 == "01" { main = ($3 - $2) / frames / 1e6 }
  $1 == "02" || $1 == "03" { raster += ($3 - $2) / frames / 1e6 }
  END { printf "per frame: rasteriser threads %.2f M instructions, main thread %.2f M\n", raster, main }'
