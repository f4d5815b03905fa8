#!/bin/sh
# Plays many simulated seasons of the sample league with `korvaseason run`
# (the season runner and its checks: standings, table A, the eight playoff
# places as each is decided, the seeding) and prints every run that found a
# fault, with its faults, then the count of runs, of faults and of
# tie-break games, and the seconds the sweep took. Run by hand:
#
#   sh scripts/seasonsweep.sh <korvaseason> <mkdisc> [first last [lengths [jobs]]]
#
# seeds first..last (default 1-50), lengths as indexes 0-3 (default
# "0 1 3": 26, 52 and 162 games), jobs seasons at a time (default 3). Each
# run has a folder of its own holding a copy of the data folder; the master
# save is written after every game, so put TMPDIR on a memory file system
# (TMPDIR=/dev/shm) for a sweep in minutes rather than an hour. Exit 1 when
# any run found a fault.
korvaseason="$1" mkdisc="$2" first="${3:-1}" last="${4:-50}" lengths="${5:-0 1 3}" jobs="${6:-3}"
if [ ! -x "$korvaseason" ] || [ ! -x "$mkdisc" ]; then
  echo "usage: sh scripts/seasonsweep.sh <korvaseason> <mkdisc> [first last [lengths [jobs]]]"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
"$mkdisc" "$work/disc" "$work/install" || { echo "seasonsweep: mkdisc failed"; exit 1; }
rm -rf "$work/disc"

# One season: its report in $work/out/<length>-<seed>.
season() {
  dir="$work/run/$1-$2"
  mkdir -p "$dir"
  cp -r "$work/install/data" "$dir/"
  "$korvaseason" run "$dir" "$1" 0 "$2" >"$work/out/$1-$2" 2>&1
  echo "exit $?" >>"$work/out/$1-$2"
  rm -rf "$dir"
}

mkdir -p "$work/out" "$work/run"
running=0
for length in $lengths; do
  seed=$first
  while [ "$seed" -le "$last" ]; do
    season "$length" "$seed" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait
      running=0
    fi
    seed=$((seed + 1))
  done
done
wait

runs=0 faulty=0 faults=0 ties=0
for out in "$work"/out/*; do
  runs=$((runs + 1))
  n=$(grep -c '^FAULT' "$out")
  t=$(sed -n 's/.*(\([0-9]*\) tie-break games).*/\1/p' "$out")
  ties=$((ties + ${t:-0}))
  if [ "$n" -gt 0 ] || ! grep -q '^exit 0$' "$out"; then
    faulty=$((faulty + 1))
    faults=$((faults + n))
    echo "== length $(basename "$out" | sed 's/-/, seed /')"
    grep -E '^(FAULT|exit)' "$out"
  fi
done
echo "$runs seasons, $faulty with faults ($faults faults), $ties tie-break games, $(($(date +%s) - start)) s"
[ "$faulty" -eq 0 ]
