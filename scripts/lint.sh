#!/usr/bin/env bash
# Lints the project's own code and fails on any finding: clang-format over every C++ file, then
# clang-tidy (checks in .clang-tidy) over every source file of the build except the tests, the
# project's headers through them. LINT_JOBS sets the parallel runs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${LINT_JOBS:-$(nproc)}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print)
fi
echo "clang-format: ${#files[@]} files"
failed=()
clang-format --dry-run -Werror "${files[@]}" || failed+=(clang-format)

# A compile database of its own: configuring only, no build. No sanitizers, no tests, and no
# -Werror: the compiler is GCC, clang-tidy's front end is clang and warns of other things. No
# precompiled headers either, so a source that leaves out an include it needs fails here.
cmake -S . -B build-lint -DCMAKE_BUILD_TYPE=Debug -DGALEFORCE_SANITIZE=OFF -DGALEFORCE_TESTS=OFF \
  -DGALEFORCE_WERROR=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' build-lint/compile_commands.json |
  sort -u)

echo "clang-tidy: ${#sources[@]} sources, $jobs at a time"
log=build-lint/clang-tidy.log
printf '%s\n' "${sources[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p build-lint --quiet --warnings-as-errors='*' \
    --header-filter="^$root/" >"$log" 2>&1 || failed+=(clang-tidy)
# clang prints a count of the warnings it suppressed (system headers) for every file.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true

if [ ${#failed[@]} -ne 0 ]; then
  echo "lint: ${failed[*]} found something (above)." >&2
  exit 1
fi
echo "lint: clean"
