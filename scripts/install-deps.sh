#!/usr/bin/env bash
# Installs the Debian packages the build needs (clang and its libFuzzer for the fuzz programs and
# the clang build check); does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  desktop-file-utils groff-base dpkg-dev file
  clang libclang-rt-dev
)

exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
