#!/bin/sh
# Builds the game (and its sample disc once the disc tools exist) and runs
# it in a window, or headless where no display is available.
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev \
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TESTS=OFF -DKORVA_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/shell/korva "$@"
