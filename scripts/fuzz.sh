#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (build/fuzz) and runs each for SECONDS (default 60), side by
# side on at most 4 cores. Seeds: tests/fuzz/corpus and the shipped content; what a run learns stays in
# build/fuzz/corpus. A crash, timeout or leak ends that target with its input in build/fuzz/findings:
# copy it to tests/fuzz/regressions/<target>/ so that ./scripts/test.sh checks it from then on.
#
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]      targets: store_file input_script content scene_run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(store_file input_script content scene_run)

./scripts/install-deps.sh
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKORVEND_FUZZ=ON \
  -DKORVEND_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "${FUZZ_BUILD_JOBS:-8}" --target $(printf 'fuzz_%s ' "${targets[@]}")

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

seeds() {
  case "$1" in
    store_file) echo tests/fuzz/corpus/store_file tests/fuzz/regressions/store_file ;;
    input_script) echo tests/fuzz/corpus/input_script tests/fuzz/regressions/input_script ;;
    content) echo content/scenes content/templates content/assets tests/fuzz/regressions/content ;;
    scene_run) echo content/scenes tests/fuzz/regressions/scene_run ;;
  esac
}
dictionary() { [ "$1" = scene_run ] && echo content || echo "$1"; }

run() {
  local target="$1" corpus="build/fuzz/corpus/$1" findings="build/fuzz/findings/$1"
  mkdir -p "$corpus" "$findings"
  # -rss_limit_mb: the scene runs hold a whole game; the timeout is per input.
  "build/fuzz/tests/fuzz/fuzz_$target" "$corpus" $(seeds "$target") \
    -dict="tests/fuzz/$(dictionary "$target").dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 >"build/fuzz/$target.log" 2>&1
}

pids=()
status=0
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  # At most four at a time.
  if [ ${#pids[@]} -ge 4 ]; then wait "${pids[0]}" || status=1; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for target in "${targets[@]}"; do
  log="build/fuzz/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
  found=$(find "build/fuzz/findings/$target" -type f | wc -l)
  echo "fuzz $target: $runs executions, coverage $cov edges, $found findings (log: $log)"
  [ "$found" -eq 0 ] || status=1
done
exit $status
