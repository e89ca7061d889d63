#!/usr/bin/env bash
# CI, as root: builds the package, runs a DESTDIR install with the build folder renamed away, then
# installs the .deb with dpkg, starts the game from PATH and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-package: needs root (dpkg -i)" >&2; exit 1; }

deb=$(./scripts/package.sh | tail -n 1)
echo "check-package: $deb"
depends=$(dpkg-deb --field "$deb" Depends)
echo "check-package: Depends: $depends"
case "$depends" in *-dev*) echo "check-package: the package depends on a -dev package" >&2; exit 1 ;; esac

tmp=$(mktemp -d)
build="$PWD/build/package"
cleanup() {
  [ -d "$build.away" ] && mv "$build.away" "$build"
  rm -rf "$tmp"
}
trap cleanup EXIT

# A headless run of an installed program from an unrelated folder must load the Game scene cleanly.
check_run() { # program
  (cd "$tmp/work" && "$1" --headless --frames 120 --report r.json --save-dir "$tmp/saves" >/dev/null)
  grep -q '"scene": "Game"' "$tmp/work/r.json" && grep -q '"errors": 0' "$tmp/work/r.json" || {
    echo "check-package: $1 did not run the Game scene cleanly:" >&2; cat "$tmp/work/r.json" >&2; exit 1; }
  rm -f "$tmp/work/r.json"
}

mkdir -p "$tmp/work"
DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr >/dev/null
mv "$build" "$build.away"
check_run "$tmp/stage/usr/bin/korvend"
desktop-file-validate "$tmp/stage/usr/share/applications/korvend.desktop"
mv "$build.away" "$build"

export DEBIAN_FRONTEND=noninteractive
dpkg -i "$deb" || apt-get install -f -y -q --no-install-recommends
dpkg-query -W -f='${Status}\n' korvend | grep -q "install ok installed"
(cd "$tmp/work" && korvend --version)
[ "$(command -v korvend)" = /usr/bin/korvend ]
check_run korvend
files=$(dpkg-query -L korvend | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done)
dpkg -r korvend
if dpkg-query -W -f='${Status}\n' korvend 2>/dev/null | grep -q "ok installed"; then
  echo "check-package: korvend is still installed" >&2; exit 1
fi
for f in $files; do
  if [ -f "$f" ]; then echo "check-package: $f left behind after dpkg -r" >&2; exit 1; fi
done
echo "check-package: the package installs, runs from PATH and removes cleanly"
