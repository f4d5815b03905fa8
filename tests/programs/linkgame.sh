#!/bin/sh
# Two PCs play one game over a direct cable: each korva headless with its
# own install folder and script, joined on COM1 (one listens, the other
# connects). Both go from the main menu through the modem flow (teams,
# controllers, a one-inning game in the pre-game options, the inning limit
# of KORVA_INNINGLIMIT) to the link
# set-up screen, where one calls and the other waits; the game is played
# with both machines' buttons pressed throughout (pitches and swings) and a
# chat opened, typed into from both sides and closed by the caller. Checked:
# both connect, exit 0, chat, write a game record whose box score holds,
# and the two records' box scores are the same byte for byte. Then the
# same start with the answering PC killed once the match runs: the caller
# ends its match on its own within the stall's bound and exits 0.
# Arguments: the korva program, the mkdisc tool, the korvabox checker.
korva="$1" mkdisc="$2" korvabox="$3"
work=$(mktemp -d)
pids=""
# LINKGAME_KEEP set keeps the work folder and names it.
if [ -n "$LINKGAME_KEEP" ]; then
    echo "linkgame: work in $work"
    trap 'for p in $pids; do kill $p 2>/dev/null; done' EXIT
else
    trap 'for p in $pids; do kill $p 2>/dev/null; done; rm -rf "$work"' EXIT
fi
fail() {
    echo "linkgame: $1"
    for f in "$work"/*-out/err "$work"/*-out/log; do echo "== $f"; tail -c 1500 "$f"; echo; done
    exit 1
}

"$mkdisc" "$work/disc" "$work/fresh" >/dev/null || fail "mkdisc failed"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC KORVA_HOST=headless
unset KORVA_SNAPSHOT KORVA_SNAPSHOTS
# A tied inning would go on into extra innings: the caller's limit ends the
# game after the first, tied or not.
export KORVA_INNINGLIMIT=1

# The scripts in the PCs' own time, which the cable keeps in step: the
# modem item of the main menu, the teams (the answerer takes the next team),
# the controllers, one inning, play; then the call.
script() { # caller|answer QUITMS
    echo "20000 tap right"
    echo "21200 tap right"
    echo "22700 tap enter       # the modem flow: the team select"
    [ "$1" = answer ] && echo "24200 tap right"
    echo "25200 tap enter       # the controllers"
    echo "28200 tap enter       # the pre-game options"
    echo "31200 tap right       # innings"
    echo "32700 tap enter"
    for t in 34200 34700 35200 35700; do echo "$t tap left"; done
    echo "37200 tap enter"
    echo "38700 tap left"
    echo "40200 tap enter       # the link set-up"
    if [ "$1" = caller ]; then
        echo "46200 tap enter       # direct cable: call"
    else
        echo "46200 tap down"
        echo "47700 tap enter       # wait for the call"
    fi
    # Button 1 of key set 1 every 2.5 s: pitches and swings.
    t=60000
    while [ $t -le 460000 ]; do echo "$t tap enter"; t=$((t + 2500)); done
    if [ "$1" = caller ]; then
        echo "101000 tap space     # the chat, on both machines"
        echo "102000 tap h"
        echo "102300 tap i"
        echo "104000 tap esc       # closes it on both"
    else
        echo "102000 tap o"
        echo "102300 tap k"
    fi
    echo "$2 quit"
}

run() { # NAME SCRIPT COM
    dir="$work/$1" out="$work/$1-out"
    rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out"
    env KORVA_DRIVE_C="$dir" KORVA_SCRIPT="$2" KORVA_COM1="$3" KORVA_DEBUGLOG="$out/log" \
        KORVA_GAMERECORD="$out/game.rec" timeout 1500 "$korva" >"$out/out" 2>"$out/err"
    echo $? >"$out/code"
}

# A free port for the cable: the listening PC names it.
listen() { # NAME SCRIPT
    run "$1" "$2" listen:0 &
    pids="$pids $!"
    i=0
    while [ $i -lt 200 ]; do
        port=$(sed -n 's/.*waiting on port \([0-9]*\).*/\1/p' "$work/$1-out/err" 2>/dev/null)
        [ -n "$port" ] && return 0
        sleep 0.1
        i=$((i + 1))
    done
    fail "$1 did not listen"
}

script caller 600000 >"$work/caller.script"
script answer 600000 >"$work/answer.script"
listen b "$work/answer.script"
run a "$work/caller.script" "tcp:127.0.0.1:$port"
wait
for side in a b; do
    [ "$(cat "$work/$side-out/code")" = 0 ] || fail "PC $side: exit code $(cat "$work/$side-out/code")"
    grep -q "link up" "$work/$side-out/log" || fail "PC $side did not connect"
    "$korvabox" "$work/$side-out/game.rec" 1 >"$work/$side-out/box" || fail "PC $side: the box score does not hold"
done
grep -q "ConnectLink: side 0, link up" "$work/a-out/log" || fail "PC a did not call"
grep -q "ConnectLink: side 1, link up" "$work/b-out/log" || fail "PC b did not answer"
grep -q "sent ESC" "$work/a-out/log" || fail "PC a did not close the chat"
grep -q "got ESC" "$work/b-out/log" || fail "PC b did not see the chat closed"
"$korvabox" -same "$work/a-out/game.rec" "$work/b-out/game.rec" || fail "the two machines' box scores differ"

# The answering PC killed in the match: the caller ends the match early.
listen d "$work/answer.script"
bpid=$(echo $pids | awk '{print $NF}')
run c "$work/caller.script" "tcp:127.0.0.1:$port" &
pids="$pids $!"
i=0
while [ $i -lt 3000 ] && ! grep -q "Stadium" "$work/d-out/log" 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
grep -q "Stadium" "$work/d-out/log" || fail "the second pair's match did not start"
sleep 2
for p in $(ps -o pid= --ppid "$bpid" 2>/dev/null); do kill "$p" 2>/dev/null; done
wait
[ "$(cat "$work/c-out/code")" = 0 ] || fail "the caller left alone: exit code $(cat "$work/c-out/code")"
[ -f "$work/c-out/game.rec" ] || fail "the caller left alone never ended its match"
cat "$work/a-out/box"
echo "linkgame: passed"
