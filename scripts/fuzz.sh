#!/bin/sh
# Fuzzes the decoders of packed data, the archive reader and the match's
# files (stadium model, camera files, fielding spots, figures and stance
# packs, panel pictures and fonts, image banks whole and images read alone
# from them, preferences, the master save and the
# player data base, the link's configuration files, the replay files, the sound banks and audio streams, the season's header and schedules, the slot files (and a save's side file), the play-by-play's offset and name tables, the installer's tables, the camera director over damaged camera files and replays, the link's incoming frames and messages) for a bounded time
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
# Needs clang; without it there is nothing to do. Called by test.sh.
#
#   sh scripts/fuzz.sh [seconds per target]   (default 20; 26 targets, as
#                                              many at once as there are cores)
#   sh scripts/fuzz.sh build                  (builds the targets, runs none)
set -e
cd "$(dirname "$0")/.."
seconds=${1:-20}
buildonly=""
if [ "$seconds" = build ]; then
  buildonly=1
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; skipped"
  exit 0
fi
build=build-fuzz
targets="lz huffman pairs runs unpack big tgv stadium cameras positions figures panels shapebank bankimage prefs league modemcfg replay soundbank asf season install director linkframes slot pbyp"
# Inputs up to the size each target takes (1 MB for most: a movie frame of
# full size, an archive of many entries), tried from the start: libFuzzer
# would otherwise keep to 4 KB or its largest seed and widen that too slowly
# for a bounded run. A target that takes less refuses a longer input
# unread: mutations past its size were runs that tried nothing.
maxlen() {
  case $1 in
    prefs) echo 64 ;;
    positions) echo 4096 ;;
    linkframes|modemcfg) echo 16384 ;;
    install|season) echo 65536 ;;
    soundbank) echo 262144 ;;
    *) echo 1048576 ;;
  esac
}
# Optimized as the sanitizers advise (-O1), which builds faster than -O2.
CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVA_FUZZ=ON -DKORVA_SANITIZE=ON -DKORVA_TESTS=OFF -DKORVA_BENCH=OFF >/dev/null
# The seeds come from the packers of tools/: the seed writer of the test
# build when there is one (test.sh has just built it), else one built here,
# which compiles the whole game with clang as well.
list=""
for t in $targets; do list="$list fuzz_$t"; done
seedwriter=build-test/tests/fuzzseeds
if [ ! -x $seedwriter ]; then
  list="$list fuzz_seeds"
  seedwriter=$build/tests/fuzz/fuzz_seeds
fi
cmake --build $build -j "$(nproc)" --target $list
if [ -n "$buildonly" ]; then
  exit 0
fi
seeds=$build/fuzz/seeds
corpus=$build/fuzz/corpus
rm -rf "$seeds"
mkdir -p $build/fuzz
$seedwriter "$seeds"
# One target, its exit status left beside its log.
fuzzone() {
  t=$1
  status=0
  mkdir -p "$corpus/$t"
  # The targets that read through the program's loaders print each refusal
  # (the fatal message on both streams): the target's own output is closed,
  # libFuzzer's and the sanitizers' reports still reach the log.
  ASAN_OPTIONS=detect_leaks=0 $build/tests/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=10 \
    -close_fd_mask=3 -max_len=$(maxlen "$t") -len_control=0 -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$build/fuzz/$t-" \
    "$corpus/$t" "$seeds/$t" 2>$build/fuzz/$t.log || status=$?
  echo $status >$build/fuzz/$t.status
}
# The targets side by side, one a core; every target runs its whole time,
# so batches of as many as there are cores take no longer than a pool.
cores=$(nproc)
echo "fuzz: $targets for ${seconds}s each, $cores at a time"
set -- $targets
while [ $# -gt 0 ]; do
  started=0
  while [ $# -gt 0 ] && [ $started -lt "$cores" ]; do
    rm -f $build/fuzz/$1.status
    fuzzone "$1" &
    shift
    started=$((started + 1))
  done
  wait
done
failed=""
for t in $targets; do
  if [ "$(cat $build/fuzz/$t.status 2>/dev/null)" = 0 ]; then
    echo "fuzz: $t $(grep -E '^Done [0-9]+ runs' $build/fuzz/$t.log | tail -1)"
  else
    tail -40 $build/fuzz/$t.log
    echo "fuzz: $t FAILED (crash input saved as $build/fuzz/$t-*)"
    failed="$failed $t"
  fi
done
if [ -n "$failed" ]; then
  echo "fuzz: failed:$failed"
  exit 1
fi
echo "fuzz: all targets ran clean"
