#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test.
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core flite1-dev clang python3 xvfb xauth
jobs=$(nproc)
# Every test program runs whole (KORVA_WHOLE_TESTS): its cases one after
# another in one process, so state one case leaves to the next shows; the
# longest runs start first.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_SANITIZE=ON \
  -DKORVA_WHOLE_TESTS=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 300
# The fuzz targets a short while each (longer runs by hand: scripts/fuzz.sh
# with the seconds a target).
if [ -x scripts/fuzz.sh ]; then sh scripts/fuzz.sh 10; fi
