#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them. Extra arguments go to the benchmark program.
#   ./scripts/bench.sh --scalar [args]  the stress frames of a build whose pixel loops are the
#                                        portable ones alone (no SSE2/AVX2 code): a phone core's proxy
#   ./scripts/bench.sh --window [N] [R]  CPU time per frame and resident memory of N (600) windowed
#                                        autoplay frames drawn by --renderer R (auto), under Xvfb
#                                        when there is no display
# Pin timing runs to one core (taskset -c 3 ./scripts/bench.sh ...) and repeat them on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

case "${1:-}" in
--scalar)
  shift
  cmake -S . -B build/bench-scalar -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF \
    -DCMAKE_CXX_FLAGS=-DKORVEND_SCALAR_PIXELS >/dev/null
  cmake --build build/bench-scalar --target korvend_bench -j 8
  exec ./build/bench-scalar/bench/korvend_bench --benchmark_filter='FullSoftwareFrame|SoftwareFrame_GameLike' "$@"
  ;;
--window)
  frames="${2:-600}"
  drawing="${3:-auto}"
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF >/dev/null
  cmake --build build/bench --target korvend -j 8
  saves="$(mktemp -d)"
  trap 'rm -rf "$saves"' EXIT
  run=(/usr/bin/time -f "%U %S %M" ./build/bench/app/korvend --autoplay --seed 1 --frames "$frames" --renderer "$drawing" --save-dir "$saves")
  if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"); fi
  SDL_AUDIODRIVER=dummy "${run[@]}" >/dev/null 2>"$saves/time" || { cat "$saves/time" >&2; exit 1; }
  read -r user sys kb < <(tail -n 1 "$saves/time")
  awk -v r="$drawing" -v u="$user" -v s="$sys" -v kb="$kb" -v n="$frames" \
    'BEGIN { printf "window (" r "): %d frames, %.2f ms of CPU a frame, %.1f MB resident at most\n", n, (u + s) * 1000 / n, kb / 1024 }'
  ;;
*)
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF >/dev/null
  cmake --build build/bench --target korvend_bench -j 8
  exec ./build/bench/bench/korvend_bench "$@"
  ;;
esac
