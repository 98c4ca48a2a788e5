#!/usr/bin/env bash
# Builds the Debian package from a Release build (build-rel) and checks it with lintian and the
# desktop entry with desktop-file-validate. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DGALEFORCE_SANITIZE=OFF -DCMAKE_INSTALL_BINDIR:PATH=games \
  -DGALEFORCE_LINK_SYSTEM_FONT=ON >/dev/null
cmake --build build-rel -j"$(nproc)"
(cd build-rel && cpack -G DEB >/dev/null)
deb=$(ls -t build-rel/galeforce_*.deb | head -n 1)
desktop-file-validate packaging/galeforce.desktop
# Errors fail the script; warnings and notes are printed.
lintian --fail-on error "$deb"
echo "$deb"
