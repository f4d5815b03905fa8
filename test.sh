#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test.
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core clang python3 xvfb xauth
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_SANITIZE=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 300
# ctest gives every case a process of its own, which would hide state one
# case leaves to the next: each test program also runs whole once, one a core.
(
  cd build-test/tests
  find . -maxdepth 1 -type f -perm -u+x -name 'test_*' | sort |
    KORVA_HOST=headless ASAN_OPTIONS=detect_leaks=0 xargs -P "$jobs" -n 1 sh -c '
      if ! timeout 900 "$0" >"$0.whole.log" 2>&1; then
        tail -n 40 "$0.whole.log"
        echo "${0#./} fails when run whole; its output is in build-test/tests/${0#./}.whole.log"
        exit 1
      fi'
)
if [ -x scripts/fuzz.sh ]; then sh scripts/fuzz.sh; fi
