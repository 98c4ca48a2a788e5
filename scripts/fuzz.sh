#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the scenario and settings parsers with clang and runs the two
# side by side for the given number of seconds (default 300). Inputs that found something new are
# kept in build-fuzz/corpus-*; a crash leaves its input as build-fuzz/crash-* and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
run() {  # harness, seed folder
  mkdir -p "build-fuzz/corpus-$1"
  local code=0
  "build-fuzz/fuzz_$1" "build-fuzz/corpus-$1" "$2" -max_total_time="$seconds" \
    -artifact_prefix="build-fuzz/crash-$1-" -print_final_stats=1 >"build-fuzz/$1.log" 2>&1 || code=$?
  echo "fuzz_$1: $(grep -E '^Done' "build-fuzz/$1.log" || echo 'no summary')"
  if [ "$code" -ne 0 ]; then
    tail -40 "build-fuzz/$1.log"
    echo "fuzz_$1 found a fault (exit $code); its input is build-fuzz/crash-$1-*" >&2
    exit 1
  fi
}
# Each harness runs on one core: side by side, the two take the time of one.
run scenario tests/scenarios &
scenario=$!
run settings config &
settings=$!
status=0
wait "$scenario" || status=1
wait "$settings" || status=1
exit "$status"
