#!/usr/bin/env bash
# Builds the game for the browser into build-web/: korvend.html, .js, .wasm and the content as
# korvend.data. Debian ships Emscripten but no SDL2 for it, and Emscripten's own ports download at
# build time, so SDL2, SDL2_ttf (with FreeType and HarfBuzz), SDL2_image and Box2D are built from Debian's source
# packages once, into a cache outside the tree, and reused until a version or the recipe changes.
#
#   scripts/build-web.sh [--deps-only] [--jobs N]
#
# KORVEND_WEB_DEPS (a folder) overrides where the cache lives; KORVEND_WEB_UPDATE=1 refreshes the apt
# lists even when the source entries are already known.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

deps_only=0
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
while [ $# -gt 0 ]; do
  case "$1" in
    --deps-only) deps_only=1 ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift ;;
    --jobs=*) jobs="${1#--jobs=}" ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-web: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$jobs" in ''|*[!0-9]*|0) echo "build-web: --jobs wants a positive number, not '$jobs'" >&2; exit 2 ;; esac

start_time=$(date +%s)
log() { echo "build-web: $*"; }
die() { echo "build-web: $*" >&2; exit 1; }

sudo=""
as_root() {
  if [ "$(id -u)" -ne 0 ] && [ -z "$sudo" ]; then
    command -v sudo >/dev/null || die "need root or sudo for: $*"
    sudo="sudo"
  fi
  $sudo "$@"
}

# --- the tools -------------------------------------------------------------------------------
# Only what the web build needs; the desktop's own list (install-deps.sh) does not grow.
packages=(emscripten dpkg-dev cmake make pkg-config python3 gzip nlohmann-json3-dev libcli11-dev)
./scripts/install-packages.sh "${packages[@]}"
updated=0

# --- a deb-src entry made from the machine's own sources -------------------------------------
# Same archives, suites, components and keys as the binary entries; nothing is hard-coded.
apt_dir=/etc/apt
. ./scripts/deb-src.sh
if ! has_deb_src; then
  made=0
  add_deb_src as_root tee || made=$?
  case "$made" in
    0) ;;
    1) die "no apt source entries found in $apt_dir to make deb-src entries from" ;;
    *) die "could not write the deb-src entries into $apt_dir/sources.list.d" ;;
  esac
  as_root apt-get -o DPkg::Lock::Timeout=600 update -q
  updated=1
fi
if [ "$updated" -eq 0 ] && { [ "${KORVEND_WEB_UPDATE:-0}" = 1 ] || ! apt-cache showsrc libsdl2 >/dev/null 2>&1; }; then
  as_root apt-get -o DPkg::Lock::Timeout=600 update -q
fi

# Emscripten's optimiser runs on node and needs Debian's acorn module, which a node from outside
# Debian's own nodejs package does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- the sources -----------------------------------------------------------------------------
cache_root="${KORVEND_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/korvend/web-deps}"
src_root="$cache_root/src"
mkdir -p "$src_root"
# Two builds at once (two worktrees) would write the same cache: the second waits.
exec 9>"$cache_root/.lock"
flock 9
source_packages=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image box2d)

# The version apt-get source would fetch, from the name of the .dsc it prints.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null |
    sed -n "s/^'[^']*' \\($1_[^ ]*\\)\\.dsc .*/\\1/p" | head -n 1 | sed "s/^$1_//"
}
declare -A src_dir
versions=""
for p in "${source_packages[@]}"; do
  v="$(source_version "$p")"
  [ -n "$v" ] || die "apt-get source knows no source package '$p' (are the deb-src entries in /etc/apt and updated?)"
  versions+="$p=$v "
  d="$src_root/${p}_$v"
  if [ ! -f "$d/.unpacked" ]; then
    log "fetching the source of $p $v"
    rm -rf "$d" && mkdir -p "$d"
    (cd "$d" && apt-get source -q "$p=$v" >fetch.log 2>&1) ||
      die "apt-get source $p=$v failed; see $d/fetch.log"
    tree="$(find "$d" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    [ -n "$tree" ] || die "apt-get source $p=$v unpacked nothing; see $d/fetch.log"
    echo "$tree" >"$d/.unpacked"
  fi
  src_dir[$p]="$(cat "$d/.unpacked")"
done

# --- the dependencies, built once per key ----------------------------------------------------
# Everything that shapes the libraries goes into the key: the source versions, the compiler and
# this recipe's own text, so a changed flag rebuilds and an unchanged one reuses.
build_deps() {
  local prefix="$1" work="$2"
  local common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)
  one() {
    local name="$1" src="$2"; shift 2
    log "building $name"
    emcmake cmake -S "$src" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
      { tail -n 30 "$work/$name.log" >&2; die "building $name failed; the whole log: $work/$name.log"; }
  }
  # The engine runs no threads, so neither does SDL: a pthread build would need them at link time.
  one SDL2 "${src_dir[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_PTHREADS=OFF
  one freetype "${src_dir[freetype]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # Text is shaped by HarfBuzz, as Debian's own SDL2_ttf does on the desktop: without it the same
  # words came out spaced differently in the browser.
  one harfbuzz "${src_dir[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_HAVE_ICU=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
  one SDL2_ttf "${src_dir[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  # PNG alone, through the library's own stb decoder: no libpng, no zlib.
  one SDL2_image "${src_dir[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  one box2d "${src_dir[box2d]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # The two SDL add-ons write pkg-config files only for shared builds; the game's CMake finds them
  # through pkg-config, so the static ones get theirs here.
  local lib
  for lib in "SDL2_ttf freetype2 harfbuzz" "SDL2_image"; do
    set -- $lib
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1, static, for Emscripten
Version: $(sed -n 's/^set(PACKAGE_VERSION "\([^"]*\)").*/\1/p' "$prefix/lib/cmake/$1/$1ConfigVersion.cmake" | head -n 1)
Requires: sdl2 ${*:2}
Libs: -L\${libdir} -l$1
Cflags: -I\${includedir}/SDL2
PC
  done
}
emcc_version="$(emcc --version 2>/dev/null | head -n 1)"
key="$( { echo "$versions"; echo "$emcc_version"; declare -f build_deps; } | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  log "dependencies from the cache: $prefix"
else
  log "building the dependencies into $prefix ($versions)"
  rm -rf "$prefix" "$prefix.work"
  mkdir -p "$prefix" "$prefix.work"
  build_deps "$prefix" "$prefix.work"
  printf '%s\n%s\n' "$versions" "$emcc_version" >"$prefix/.complete"
  rm -rf "$prefix.work"
fi
deps_time=$(date +%s)
if [ "$deps_only" -eq 1 ]; then
  log "dependencies ready in $((deps_time - start_time)) s: $prefix"
  exit 0
fi
# Release the cache for another worktree's build; the game's own build is this tree's alone.
flock -u 9

# --- the game --------------------------------------------------------------------------------
# The header-only libraries come from the host's -dev packages, copied apart so that the web
# compiler never sees the rest of /usr/include.
headers="$root/build-web/host-headers"
rm -rf "$headers"
mkdir -p "$headers/include" "$headers/share/cmake"
for dir in /usr/include/nlohmann /usr/include/CLI /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11; do
  [ -d "$dir" ] || die "$dir is missing (packages nlohmann-json3-dev and libcli11-dev)"
done
cp -a /usr/include/nlohmann /usr/include/CLI "$headers/include/"
cp -a /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$headers/share/cmake/"

# A configure that failed leaves its guesses in the cache (a library found in the wrong place), and
# one for other dependencies points at their old folder: either way the next one starts afresh.
configured_for="$prefix;$headers"
fresh=()
if [ -f build-web/CMakeCache.txt ] && [ "$(cat build-web/.configured 2>/dev/null)" != "$configured_for" ]; then
  log "build-web/ holds a configure that failed or was made for other dependencies: configuring it afresh"
  fresh=(--fresh)
fi
rm -f build-web/.configured
log "configuring the game (build-web/)"
emcmake cmake "${fresh[@]}" -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKORVEND_TESTS=OFF -DKORVEND_BENCH=OFF \
  "-DKORVEND_WEB_PREFIX=$configured_for" >build-web/configure.log 2>&1 ||
  { tail -n 30 build-web/configure.log >&2; die "configuring the game failed; see build-web/configure.log"; }
echo "$configured_for" >build-web/.configured
log "building the game"
cmake --build build-web --target korvend -j "$jobs"
end_time=$(date +%s)

# --- what came out ---------------------------------------------------------------------------
for f in korvend.html korvend.js korvend.wasm korvend.data; do
  [ -f "build-web/$f" ] || die "the build made no build-web/$f"
done
echo
echo "Built build-web/ in $((end_time - start_time)) s (dependencies $((deps_time - start_time)) s):"
printf '  %-14s %10s %10s\n' file bytes gzip-9
total=0
total_gz=0
for f in korvend.html korvend.js korvend.wasm korvend.data; do
  raw=$(stat -c %s "build-web/$f")
  gz=$(gzip -9 -c "build-web/$f" | wc -c)
  total=$((total + raw))
  total_gz=$((total_gz + gz))
  printf '  %-14s %10d %10d\n' "$f" "$raw" "$gz"
done
printf '  %-14s %10d %10d\n' total "$total" "$total_gz"
echo "Serve it with: python3 -m http.server -d build-web -b 127.0.0.1 8000  (then open http://127.0.0.1:8000/korvend.html)"
