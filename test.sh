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
# The fuzz targets' clang build goes on beside the tests at the lowest
# priority, in a process group of its own: it takes the time the tests leave
# a core idle (a test waiting on the PC's clock, the last long tests alone)
# and hardly any from the tests. Stopped with the run if the run stops.
fuzzbuild=""
stopfuzzbuild() {
  if [ -n "$fuzzbuild" ]; then kill -- "-$fuzzbuild" 2>/dev/null || true; fi
}
trap stopfuzzbuild EXIT
trap 'exit 130' INT TERM
if [ -x scripts/fuzz.sh ] && command -v clang++ >/dev/null 2>&1; then
  setsid -w nice -n 19 sh scripts/fuzz.sh build >build-test/fuzzbuild.log 2>&1 &
  fuzzbuild=$!
fi
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 300
# The fuzz targets a short while each (longer runs by hand: scripts/fuzz.sh
# with the seconds a target). What the build beside the tests left undone,
# or a compiler's error, shows here.
if [ -n "$fuzzbuild" ]; then
  wait "$fuzzbuild" || true
  fuzzbuild=""
fi
if [ -x scripts/fuzz.sh ]; then sh scripts/fuzz.sh 10; fi
