#!/usr/bin/env bash
# Builds the Debian package (Release, with CPack) in build/package and prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF -DKORVEND_BENCH=OFF >/dev/null
cmake --build build/package -j "$(nproc)" >/dev/null
rm -f build/package/korvend_*.deb
(cd build/package && cpack -G DEB >/dev/null)
ls "$PWD"/build/package/korvend_*.deb
