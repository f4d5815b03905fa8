#!/bin/sh
# Builds the game, its installer and its tools, keeps the sample disc and a
# ready install folder under build/sample and runs the game: in a window
# when a display is there, headless otherwise (then the pictures it showed
# are written to build/sample/pictures and, with no KORVA_SCRIPT of the
# user's, scripts/tour.txt plays the start-up, the attract mode and its
# demo game, and quits).
#
# The install folder is the player's: his saves, preferences, replays, modem
# settings and the INSTALL.DAT the installer's setup wrote stay from one run
# to the next. The disc is made again only when the disc tool changed (or a
# folder is missing); the install folder then gets the new disc's files over
# the old ones, and nothing else in it is touched.
#
# KORVA_PLAY_BUILD names a build folder whose programs are used as they are
# (nothing installed, configured or built), KORVA_PLAY_SAMPLE the folder of
# the disc and the install: the program test of this script sets both.
set -e
cd "$(dirname "$0")"
build="${KORVA_PLAY_BUILD:-build}"
sample="${KORVA_PLAY_SAMPLE:-$PWD/build/sample}"
if [ -z "$KORVA_PLAY_BUILD" ]; then
  sh scripts/deps.sh cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core flite1-dev libgtest-dev libgmock-dev libbenchmark-dev
  # The first run makes a build of the programs alone; the benches or tests
  # turned on in it later (README) stay on.
  [ -f build/CMakeCache.txt ] ||
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TESTS=OFF -DKORVA_BENCH=OFF >/dev/null
  cmake --build build -j "$(nproc)"
fi

disc="$sample/disc" install="$sample/install"
# What the disc tool is: the disc is made again when it changes.
stamp=$(cksum <"$build/tools/mkdisc")
# The player's INSTALL.DAT, found in any case of its name.
playerdat() { ls "$install" 2>/dev/null | grep -i '^install\.dat$' | head -1; }
if [ "$(cat "$sample/made" 2>/dev/null)" != "$stamp" ] || [ ! -d "$disc" ] || [ -z "$(playerdat)" ]; then
  mkdir -p "$sample"
  rm -f "$sample/made"
  # A copy of the player's settings outlives a lay-out that stopped half way.
  name=$(playerdat)
  if [ -n "$name" ] && [ ! -f "$sample/install.dat.player" ]; then
    cp "$install/$name" "$sample/install.dat.player"
  fi
  echo "laying out the sample disc in $disc and the install folder in $install"
  rm -rf "$sample/disc.new"
  "$build/tools/mkdisc" "$sample/disc.new" "$install"
  rm -rf "$disc"
  mv "$sample/disc.new" "$disc"
  if [ -f "$sample/install.dat.player" ]; then
    for name in $(ls "$install" | grep -i '^install\.dat$'); do rm -f "$install/$name"; done
    mv "$sample/install.dat.player" "$install/install.dat"
  fi
  echo "$stamp" >"$sample/made"
fi

export KORVA_DRIVE_C="${KORVA_DRIVE_C:-$install}"
export KORVA_CDROM="${KORVA_CDROM:-$disc}"
if [ -z "$DISPLAY$WAYLAND_DISPLAY" ] || [ "$KORVA_HOST" = headless ]; then
  export KORVA_HOST=headless
  if [ -z "$KORVA_SNAPSHOTS" ]; then
    export KORVA_SNAPSHOTS="$sample/pictures"
    rm -rf "$KORVA_SNAPSHOTS"
  fi
  mkdir -p "$KORVA_SNAPSHOTS"
  export KORVA_SCRIPT="${KORVA_SCRIPT:-$PWD/scripts/tour.txt}"
  echo "no display: running headless with the keys of $KORVA_SCRIPT"
  code=0
  "$build/shell/korva" "$@" || code=$?
  echo "the pictures it showed are in $KORVA_SNAPSHOTS ($(ls "$KORVA_SNAPSHOTS" | wc -l) pictures)"
  exit $code
fi
exec "$build/shell/korva" "$@"
