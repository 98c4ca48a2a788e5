#!/usr/bin/env bash
# Builds the Debian package from a Release build with Debian's hardening flags (build-deb) and
# checks it with lintian, and the desktop entry with desktop-file-validate. Prints the package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DGALEFORCE_SANITIZE=OFF -DGALEFORCE_TESTS=OFF \
  -DCMAKE_INSTALL_BINDIR:PATH=games -DGALEFORCE_LINK_SYSTEM_FONT=ON >/dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack -G DEB >/dev/null)
deb=$(ls -t build-deb/galeforce_*.deb | head -n 1)
desktop-file-validate packaging/galeforce.desktop
# Errors fail the script; warnings and notes are printed.
lintian --fail-on error "$deb"
echo "$deb"
