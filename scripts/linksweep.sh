#!/bin/sh
# Link games swept by hand through tests/programs/linkgame.sh, with a
# release build (its folder the first argument):
#
#   sh scripts/linksweep.sh <build> taps  [jobs [times]]
#   sh scripts/linksweep.sh <build> relay [jobs [seeds [damage]]]
#   sh scripts/linksweep.sh <build> setup [jobs [seeds [damage]]]
#
# taps   one-inning games on the cable, both machines pressing Enter every
#        2.5 s from 72 s, the caller tapping the pause key once: at every
#        100 ms from 78.0 to 97.9 s, at 91.08 and 91.28 s, and 10 times
#        10 ms apart on each side of 79.5, 87.0, 97.0, 91.08 and 91.28 s
#        (the moments of a pitcher's button and of a play's end), or at the
#        times given ("caller:79500 answer:91080 ..."). Each game must end
#        whole with the same box score and resync trace on both machines.
# relay  one-inning games through the relay at each seed (default 7 41 53
#        77 3 11 19 29 61 97) with the damage given (default 5 % of bytes
#        corrupted, 3 % dropped, 2 % sent twice and a 5 s dropout at 150 s),
#        with the pause menu's pinch hitter and a chat: each whole and alike.
# setup  the set-up alone through the relay at each seed (default 7 41 53 77
#        90) at 8 % corruption, 4 % dropped and 3 % sent twice: connected,
#        or refused with a reason and connected by a later call.
#
# jobs pairs of PCs play at once (default 3; a pair keeps about one core
# busy, its two PCs taking turns). Prints each game's line, the counts, and
# the seconds the sweep took; the games' folders are kept under the folder
# it names when one failed. Exit 1 when any failed.
build="$1" what="$2" jobs="${3:-3}"
korva="$build/shell/korva" mkdisc="$build/tools/mkdisc" korvabox="$build/tools/korvabox"
relay="$build/tools/linkrelay"
game="$(dirname "$0")/../tests/programs/linkgame.sh" gamedisc="$(dirname "$0")/../tests/programs/disc.sh"
if [ ! -x "$korva" ] || [ ! -x "$relay" ]; then
    echo "usage: sh scripts/linksweep.sh <build> taps|relay|setup [jobs [...]]"
    exit 1
fi
work=$(mktemp -d)
start=$(date +%s)
# The test and the programs as they stand now: a shell reads its script as
# it goes, and the sweep outlasts many edits and builds.
cp "$game" "$gamedisc" "$work/"
game="$work/linkgame.sh"
mkdir -p "$work/bin"
cp "$korva" "$mkdisc" "$korvabox" "$relay" "$work/bin/"
korva="$work/bin/korva" mkdisc="$work/bin/mkdisc" korvabox="$work/bin/korvabox" relay="$work/bin/linkrelay"
"$mkdisc" "$work/sample/disc" "$work/sample/install" || { echo "linksweep: mkdisc failed"; exit 1; }
touch "$work/sample/made"
export KORVA_SAMPLEDISC="$work/sample"
mkdir -p "$work/out"

# One linkgame.sh run: its output in $work/out/$1.
play() { # NAME VAR=VALUE...
    name="$1"
    shift
    env "$@" sh "$game" "$korva" "$mkdisc" "$korvabox" "$relay" >"$work/out/$name" 2>&1
    echo "exit $?" >>"$work/out/$name"
}

# Runs the lines of $work/jobs, jobs at a time.
runjobs() {
    running=0
    while read -r line; do
        eval "play $line" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait
            running=0
        fi
    done <"$work/jobs"
    wait
}

case "$what" in
taps)
    times="$4"
    if [ -z "$times" ]; then
        t=78000
        while [ $t -le 97900 ]; do times="$times caller:$t"; t=$((t + 100)); done
        times="$times caller:91080 caller:91280"
        for at in 79500 87000 97000 91080 91280; do
            for d in 10 20 30 40 50 60 70 80 90 100; do times="$times caller:$((at - d)) caller:$((at + d))"; done
        done
    fi
    # The table in jobs parts, each a linkgame.sh run that plays its part in turn.
    i=0
    for t in $times; do
        echo "$t" >>"$work/part$((i % jobs))"
        i=$((i + 1))
    done
    for p in "$work"/part*; do
        echo "$(basename "$p") LINKGAME_LINE=tap LINKGAME_TAPS=\"$(tr '\n' ' ' <"$p")\"" >>"$work/jobs"
    done
    runjobs
    cat "$work"/out/part* | grep "linkgame: tap " | sort -t: -k3 -n
    games=$(cat "$work"/out/part* | grep -c "linkgame: tap ")
    failed=$(cat "$work"/out/part* | grep -c "linkgame: tap .*FAILED")
    echo "linksweep: $games games, $failed failed, $(($(date +%s) - start)) s"
    ;;
relay | setup)
    if [ "$what" = relay ]; then
        seeds="${4:-7 41 53 77 3 11 19 29 61 97}" damage="${5:--c 5 -d 3 -u 2 -o 150 -n 5}"
    else
        seeds="${4:-7 41 53 77 90}" damage="${5:--c 8 -d 4 -u 3}"
    fi
    for s in $seeds; do
        echo "seed$s LINKGAME_LINE=$what LINKGAME_QUIT=2700000 LINKGAME_RELAY=\"-s $s $damage\"" >>"$work/jobs"
    done
    runjobs
    games=0 failed=0
    for s in $seeds; do
        out="$work/out/seed$s"
        games=$((games + 1))
        grep -q "^exit 0" "$out" || failed=$((failed + 1))
        echo "== seed $s: $(tail -n 1 "$out")"
        grep -a -e "^linkgame: PC" -e "korvabox: the same" -e "^linkgame: [a-z]* *[^P]" -e "linkrelay:" "$out" |
            grep -v "work in"
    done
    echo "linksweep: $games runs, $failed failed, $(($(date +%s) - start)) s"
    ;;
*)
    echo "linksweep: no sweep $what"
    rm -rf "$work"
    exit 1
    ;;
esac
if [ "$failed" -gt 0 ]; then
    echo "linksweep: the outputs are in $work/out"
    exit 1
fi
rm -rf "$work"
