#!/usr/bin/env bash
# Sets up, builds (Debug, address and undefined-behaviour sanitizers) and runs every test, then
# gives the two input parsers a short fuzzing run (about 10 s) when clang is installed, then runs
# the format and lint checks (scripts/lint.sh) when clang-format and clang-tidy are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
# Line tables are all a sanitizer's report needs (file and line of every frame); full debug
# information costs a quarter of the build's time. Compiling the sources eight to a unit halves
# it again: they share the same heavy headers. The lint below still compiles each source on its
# own, so one that leaves out an include it needs is caught there.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DGALEFORCE_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)")
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 9
else
  echo "clang++ not found: the fuzzers are skipped."
fi
if command -v clang-format >/dev/null && command -v clang-tidy >/dev/null; then
  scripts/lint.sh
else
  echo "clang-format or clang-tidy not found: the format and lint checks are skipped."
fi
