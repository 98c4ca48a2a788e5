#!/usr/bin/env bash
# Frame budget of the gameplay view under Xvfb with Mesa's software renderer, beside glxgears in
# the same run: for each renderer thread count (2, then all cores) and each quality level, RUNS
# rounds of `glxgears -geometry 1280x720` (its frame time from the frames-per-second it reports)
# and `galeforce --bench-frames 600` (p95 of the whole frame, and its median beside it). Prints
# every round with its ratio, then the median of each column.
#   bench/frame-budget.sh [BUILD_DIR] [RUNS] [QUALITY LEVELS...]
# Example: bench/frame-budget.sh build-rel 3 0 3 6
# GAME_ARGS are passed on to the game, e.g. GAME_ARGS="--bench-only ground" for the floor the
# ground alone sets beside glxgears.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${2:-3}
shift $(( $# > 2 ? 2 : $# )) || true
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(0 3 6)
game="$build/galeforce"
[ -x "$game" ] || { echo "no $game: build it first (cmake -B $build -DCMAKE_BUILD_TYPE=Release)" >&2; exit 2; }
command -v glxgears >/dev/null || { echo "glxgears missing (mesa-utils; scripts/setup-deps.sh)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
screen=(xvfb-run -a -s "-screen 0 1280x720x24")

gears_ms() {  # mean frame time of glxgears over its reports after the first (warm-up)
  timeout 17 "${screen[@]}" glxgears -geometry 1280x720 2>/dev/null |
    awk '/frames in/ { n++; if (n > 1) { s += $4 / $1 * 1000; k++ } } END { if (k) printf "%.2f", s / k; else print "nan" }' || true
}

game_frames() {  # "p95 median" of the whole frame, ms
  # shellcheck disable=SC2086 # GAME_ARGS is a list of words
  SDL_AUDIODRIVER=dummy "${screen[@]}" "$game" --bench-frames 600 --quality "$1" \
    --data-dir "$data" ${GAME_ARGS:-} 2>/dev/null | awk '/^  total/ { print $3, $2 }'
}

median() {  # COLUMN: the median of that column of $rounds
  printf '%s' "$rounds" | awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
for threads in 2 all; do
  if [ "$threads" = all ]; then unset LP_NUM_THREADS; else export LP_NUM_THREADS=$threads; fi
  for level in "${levels[@]}"; do
    rounds=""
    for ((r = 1; r <= runs; r++)); do
      gears=$(gears_ms)
      read -r p95 middle < <(game_frames "$level") || true
      ratio=$(awk -v a="$p95" -v b="$gears" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }')
      printf 'threads %-3s quality %s round %d: glxgears %6s ms/frame, galeforce p95 %6s ms (median %6s), ratio %s\n' \
        "$threads" "$level" "$r" "$gears" "$p95" "$middle" "$ratio"
      rounds+="$gears $p95 $ratio $middle"$'\n'
    done
    # The load moves both figures by a third from round to round: the medians say more.
    printf 'threads %-3s quality %s median:  glxgears %6s ms/frame, galeforce p95 %6s ms (median %6s), ratio %s\n' \
      "$threads" "$level" "$(median 1)" "$(median 2)" "$(median 4)" "$(median 3)"
  done
done
