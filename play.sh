#!/bin/sh
# Builds the game and its sample disc, lays out a ready install folder and
# runs the game: in a window when a display is there, headless otherwise
# (then the pictures it showed are written to build/sample/pictures and,
# with no KORVA_SCRIPT of the user's, scripts/tour.txt plays the start-up,
# the attract mode and its demo game, and quits).
set -e
cd "$(dirname "$0")"
sh scripts/deps.sh cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev \
  fonts-dejavu-core libespeak-ng-dev libgtest-dev libgmock-dev libbenchmark-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TESTS=OFF -DKORVA_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target korva mkdisc
sample="$PWD/build/sample"
rm -rf "$sample/disc" "$sample/install"
./build/tools/mkdisc "$sample/disc" "$sample/install"
export KORVA_DRIVE_C="${KORVA_DRIVE_C:-$sample/install}"
export KORVA_CDROM="${KORVA_CDROM:-$sample/disc}"
if [ -z "$DISPLAY$WAYLAND_DISPLAY" ] || [ "$KORVA_HOST" = headless ]; then
  export KORVA_HOST=headless
  export KORVA_SNAPSHOTS="${KORVA_SNAPSHOTS:-$sample/pictures}"
  rm -rf "$sample/pictures"
  mkdir -p "$KORVA_SNAPSHOTS"
  export KORVA_SCRIPT="${KORVA_SCRIPT:-$PWD/scripts/tour.txt}"
  echo "no display: running headless with the keys of $KORVA_SCRIPT"
  code=0
  ./build/shell/korva "$@" || code=$?
  echo "the pictures it showed are in $KORVA_SNAPSHOTS ($(ls "$KORVA_SNAPSHOTS" | wc -l) pictures)"
  exit $code
fi
exec ./build/shell/korva "$@"
