#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go to korvend.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF -DKORVEND_BENCH=OFF >/dev/null
cmake --build build/release --target korvend -j "$(nproc)"
exec ./build/release/app/korvend "$@"
