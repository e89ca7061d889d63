#!/usr/bin/env bash
# Installs what is missing, checks that no include reaches a layer above its own, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Before the long build: an include that reaches a layer above its own fails at once.
python3 scripts/check-layers.py
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKORVEND_SANITIZE=ON -DKORVEND_BENCH=OFF -DKORVEND_WERROR=ON >/dev/null
cmake --build build/test -j "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
