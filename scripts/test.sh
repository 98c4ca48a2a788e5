#!/usr/bin/env bash
# Sets up, builds (Debug, address and undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DGALEFORCE_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)"
