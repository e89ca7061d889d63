#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them. Extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF >/dev/null
cmake --build build/bench --target korvend_bench -j "$(nproc)"
exec ./build/bench/bench/korvend_bench "$@"
