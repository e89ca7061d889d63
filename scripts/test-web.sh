#!/usr/bin/env bash
# Builds the web version and plays it in Debian's headless Chromium through chromedriver: the page
# reaches the Game scene, touches buy and merge buttons, the mouse buys and drags one, an autoplay
# run of simulated time kills enemies, the canvas shows the game and a reload keeps the saved level
# (tests/web/drive.py); the page on phone-shaped screens, touch only (phone.py); a damaged save is
# set aside and kept (damaged_save.py); a seed plays as on the desktop (same_seed.py). The desktop
# program, built for the purpose, and the page run the same stress state by turns, and the script
# prints both frame times, their ratio and the page's frames per second (figures only).
#   scripts/test-web.sh [--jobs N] [driver options: see tests/web/drive.py --help]
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

build=()
jobs=$(nproc)
case "${1:-}" in
  --jobs) build=(--jobs "${2:?--jobs needs a number}"); jobs=$2; shift 2 ;;
  --jobs=*) build=("$1"); jobs=${1#--jobs=}; shift ;;
esac

packages=(chromium chromium-driver python3)
./scripts/install-packages.sh "${packages[@]}"

[ -x scripts/build-web.sh ] || { echo "test-web: scripts/build-web.sh is missing" >&2; exit 1; }
./scripts/build-web.sh "${build[@]}"
web_built=$(date +%s)
echo "test-web: the web build took $((web_built - start)) s"

# The desktop program the page's frame is measured against: a Release build, as players get it.
native=build/web-native
mkdir -p build
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF -DKORVEND_BENCH=OFF >"$native.log" 2>&1 &&
  cmake --build "$native" --target korvend -j "$jobs" >>"$native.log" 2>&1 ||
  { tail -n 30 "$native.log" >&2; echo "test-web: the desktop build failed; see $native.log" >&2; exit 1; }
built=$(date +%s)
echo "test-web: the desktop build took $((built - web_built)) s"

status=0
python3 tests/web/drive.py --root build-web --out build/web-test --native "$native/app/korvend" "$@" || status=$?
python3 tests/web/phone.py --root build-web --out build/web-test || status=$?
python3 tests/web/damaged_save.py --root build-web --out build/web-test || status=1
# The same seed must play the same game as the desktop build of the test command, when there is one.
desktop=build/test/app/korvend
if [ -x "$desktop" ]; then
  python3 tests/web/same_seed.py --root build-web --desktop "$desktop" --out build/web-test || status=1
else
  echo "test-web: same seed: not compared, no desktop build in $desktop (scripts/test.sh makes it)"
fi
echo "test-web: the browser test took $(($(date +%s) - built)) s, the whole run $(($(date +%s) - start)) s"
exit "$status"
