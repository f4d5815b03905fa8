#!/bin/sh
# Two PCs play one game over a line: each korva headless with its own
# install folder and script, joined on COM1. Both go from the main menu
# through the modem flow (teams, controllers, the innings in the pre-game
# options, the inning limit of KORVA_INNINGLIMIT) to the link set-up
# screen, where one calls and the other waits. The game is played with
# both machines' buttons pressed throughout (pitches and swings); before
# the first pitch of the bottom of the first the caller pauses, and from
# the pause menu's roster puts a pinch hitter in for his leadoff batter
# (the answering machine waits with its own pause menu open, which its
# next button closes); later a chat is opened, typed into from both sides
# and closed by the caller.
# Checked: both connect, exit 0, chat, make the same substitution, write a
# game record whose box score holds, the two records' box scores are the
# same byte for byte, and so are the two machines' resync traces. The keys
# of the menu, the chat and the end follow what each game logs (the
# scripts' awaits), not the time a line of some pace would take.
#
# The line (LINKGAME_LINE):
#   cable  a direct cable (the caller connects to the answerer's port), and
#          then the same start with the answering PC killed once the match
#          runs, and again once both pause menus are open: the caller ends
#          its match within the stall's bound, or its decision exchange's,
#          and exits 0. What ctest runs, with one inning.
#   relay  the cable through linkrelay (LINKGAME_RELAY: its damage options;
#          by default 2 % of bytes corrupted, 1 % dropped, 1 % sent twice
#          and a 3 s dropout). What ctest runs as linknoisy.
#   modem  two emulated modems: on the set-up screen both choose the
#          "Emulated Modem" profile in the settings; the caller types the
#          answering modem's port into the dial directory and dials it, the
#          other waits for the call.
#   hold   a direct cable, and the pause key held on one machine (a table
#          of hold lengths and machines, LINKGAME_HOLDS: "caller:2500
#          answer:5000 ..." in ms): every button taps Enter, which closes a
#          pause menu; the held key opens the menu on both machines, closes
#          its own machine's and pauses again while it stays down. Each
#          game ends whole, not cut short, with the same box score and the
#          same resync trace on both machines.
#   tap    a direct cable, both machines pressing Enter every 2.5 s from
#          72 s and the pause key (Esc) tapped once on one (LINKGAME_TAPS:
#          "caller:79500 answer:91080 ..." in ms): each game ends whole and
#          alike on both, the pause never leaving them stuck. Every entry is
#          played; the failures are named at the end.
#   setup  the cable through linkrelay (LINKGAME_RELAY), only the set-up:
#          the caller calls again after each failed set-up, every 3 s for
#          10 minutes, and the answerer waits for the next call by itself;
#          both must end the set-up connected. The failed tries and their
#          reasons are printed.
# LINKGAME_INNINGS (1-9) sets the game's length, LINKGAME_QUIT (ms of PC
# time) how long the scripts press their buttons, in the time they were
# written with (an await holds what follows it): a slower line's game
# needs more; LINKGAME_KEEP keeps the
# work folder (its a-out/ and b-out/ hold the logs, game records and box
# scores); LINKGAME_SNAPSHOTS=1 keeps the caller's pictures in a-out/shots.
# Arguments: the korva program, the mkdisc tool, the korvabox checker, and
# for the relay the linkrelay tool.
korva="$1" mkdisc="$2" korvabox="$3" relay="$4"
line="${LINKGAME_LINE:-cable}"
innings="${LINKGAME_INNINGS:-1}"
work=$(mktemp -d)
pids=""
# LINKGAME_KEEP set keeps the work folder and names it.
if [ -n "$LINKGAME_KEEP" ]; then
    echo "linkgame: work in $work"
    trap 'for p in $pids; do kill -CONT $p 2>/dev/null; kill $p 2>/dev/null; done' EXIT
else
    trap 'for p in $pids; do kill -CONT $p 2>/dev/null; kill $p 2>/dev/null; done; rm -rf "$work"' EXIT
fi
fail() {
    echo "linkgame: $1"
    for f in "$work"/*-out/err "$work"/*-out/log; do echo "== $f"; tail -c 1500 "$f"; echo; done
    exit 1
}

. "$(dirname "$0")"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC KORVA_HOST=headless
unset KORVA_SNAPSHOT KORVA_SNAPSHOTS
# A tied game would go on into extra innings: the caller's limit ends the
# game after the last, tied or not.
export KORVA_INNINGLIMIT=$innings

# The scripts in the PCs' own time, which the line keeps in step: the
# modem item of the main menu, the teams (the answerer takes the next team),
# the controllers, the innings (the pre-game options' choice stands on 5:
# left to fewer), play; then the call.
# The awaits' bound (ms of PC time): what the slowest line takes, many
# times over.
bound=1800000

# A pause or chat key at MS: held until the game logs that its menu or
# window opened, as a player holds it until he sees it; the input stream
# carries it to both machines at the pace of the line.
stroke() { # MS KEY LOGTEXT
    echo "$1 press $2"
    echo "+0 await $bound $3"
    echo "+50 release $2"
}

# Enter every 2.5 s from MS to UNTIL (pitches, swings, a pause menu's
# first entry).
taps() { # MS UNTIL
    t=$1
    while [ $t -le $2 ]; do echo "$t tap enter"; t=$((t + 2500)); done
}

# From the main menu to the call (or the wait for it).
setup() { # caller|answer
    echo "20000 tap right"
    echo "21200 tap right"
    echo "22700 tap enter       # the modem flow: the team select"
    [ "$1" = answer ] && echo "24200 tap right"
    echo "25200 tap enter       # the controllers"
    echo "28200 tap enter       # the pre-game options"
    echo "31200 tap right       # innings"
    echo "32700 tap enter"
    t=34200
    n=$((5 - innings))
    while [ $n -gt 0 ]; do echo "$t tap left"; t=$((t + 500)); n=$((n - 1)); done
    while [ $n -lt 0 ]; do echo "$t tap right"; t=$((t + 500)); n=$((n + 1)); done
    echo "37200 tap enter"
    echo "38700 tap left"
    echo "40200 tap enter       # the link set-up"
    case "$line-$1" in
    modem-*)
        # The settings: the profile field to "Emulated Modem"; Esc saves.
        echo "42000 tap down"
        echo "42800 tap down"
        echo "43600 tap enter"
        echo "45000 tap right"
        echo "45800 tap right"
        echo "47000 tap esc"
        if [ "$1" = caller ]; then
            # The dial directory's first entry: a name, then the number.
            echo "49000 tap up"
            echo "49800 tap up"
            echo "50600 tap enter"
            echo "52000 tap enter"
            echo "52600 tap k"
            echo "53000 tap enter"
            t=53600
            for d in $(echo "$port" | sed 's/./& /g'); do echo "$t tap $d"; t=$((t + 300)); done
            echo "$t tap enter"
            echo "$((t + 1200)) tap slash    # dial it"
        else
            echo "49000 tap up"
            echo "50000 tap enter       # wait for the call"
        fi
        ;;
    *-caller) echo "46200 tap enter       # direct cable: call" ;;
    *)
        echo "46200 tap down"
        echo "47700 tap enter       # wait for the call"
        ;;
    esac
}

script() { # caller|answer QUITMS [stay|cut]
    setup "$1"
    # Each part follows what the game logged (the umpires placed at a half
    # inning's start, the menu or the chat window open, the resync after
    # the decisions crossed); a slower line stretches the buttons' spans
    # (LINKGAME_QUIT), not the script's order.
    echo "$((go - 10000)) await $bound Umpire 3,   # the top of the first"
    # The caller's team is at home: it pitches the top of the first (his
    # button every 2.5 s) to batters who never swing, as the answerer's
    # buttons wait. Then its pitcher holds the ball: the bottom of the
    # first stands before its first pitch, the caller's leadoff batter up.
    # The caller pauses; both machines stop and open the pause menu. The
    # caller goes down to the roster, takes his leadoff batter out for the
    # first pinch hitter offered and closes the roster (Esc): his machine
    # waits for the other's, whose next button closes its pause menu
    # ("Resume Game"); the decisions cross and both play on, buttons every
    # 2.5 s (pitches and swings), with a chat 20 s after the resync.
    if [ "$1" = caller ]; then
        echo "+14000 tap enter"
        n=$((156000 * stretch / 100 / 2500))
        while [ $n -gt 0 ]; do echo "+2500 tap enter"; n=$((n - 1)); done
    fi
    echo "+2500 await $bound Umpire 3,   # the bottom of the first"
    if [ "$1" = caller ]; then
        stroke +10000 esc "Link pause at step"
        # Down to the roster: in a link game the bar passes over the grey
        # "Instant Replay", "Select Controllers" and "Options".
        echo "+1000 tap down"
        for i in 2 3; do echo "+400 tap down"; done
        echo "+1200 tap enter    # the roster"
        echo "+1500 tap enter    # the leadoff batter: his pinch hitters"
        echo "+1500 tap enter    # the first of them"
        echo "+1500 tap esc      # the roster closes: the decisions cross"
        # (The caller of the killed pair below quits once its match is cut.)
        if [ "$3" = cut ]; then
            echo "+1 await $bound Link match cut short"
            echo "+5000 quit"
            return
        fi
        echo "+100 await $bound Link resync"
        echo "+20000 press space  # the chat, on both machines"
        echo "+0 await $bound Link chat at step"
        echo "+50 release space"
        echo "+1000 tap h"
        echo "+300 tap i"
        echo "+1700 tap esc       # closes it on both"
    else
        echo "+1 await $bound Link pause at step"
        # (The answerer of the killed pair below keeps its pause menu open.)
        if [ "$3" = stay ]; then
            echo "+$2 quit"
            return
        fi
        echo "+10000 tap enter   # Resume Game"
        echo "+100 await $bound Link chat at step"
        echo "+1000 tap o"
        echo "+300 tap k"
        echo "+1700 tap enter"
    fi
    # Both play on from the chat's end, as long as the game was given (the
    # bottom of the first takes some 160 s of a clean line's play), and
    # quit once the match has ended.
    n=$((($2 - pause - 200000) * 3 / 5 / 2500))
    while [ $n -gt 0 ]; do echo "+2500 tap enter"; n=$((n - 1)); done
    echo "+1 await $bound Link match ended"
    echo "+10000 quit"
}

# A game whose buttons are Enter every 2.5 s on both machines from the
# first pitch on (pitches, swings, and a pause menu's first entry, "Resume
# Game"), and whose holder holds the pause key (Esc) three times for the
# hold's length, at points apart in the game and in the button's beat.
holdscript() { # caller|answer QUITMS HOLDER HOLDMS
    setup "$1"
    t=$((go + 14000))
    while [ $t -le $(($2 - 140000)) ]; do echo "$t tap enter"; t=$((t + 2500)); done
    if [ "$1" = "$3" ]; then
        for at in $((go + 20000)) $((go + 51300)) $((go + 83700)); do
            echo "$at press esc        # held"
            echo "$((at + $4)) release esc"
        done
    fi
    echo "$2 quit"
}

# A game whose buttons are Enter every 2.5 s on both machines from 72 s,
# and whose tapper taps the pause key once, at TAPMS.
tapscript() { # caller|answer QUITMS TAPPER TAPMS
    setup "$1"
    taps 72000 $(($2 - 140000))
    [ "$1" = "$3" ] && echo "$4 tap esc        # the pause"
    echo "$(($2 - 139000)) await $bound Link match ended"
    echo "+30000 quit"
}

# The set-up alone on a noisy line: the caller calls, and after a failed
# set-up its Enter closes the error panel and calls again; the answerer
# waits for the call once, and after a failed set-up again by itself.
setupscript() { # caller|answer
    setup "$1" | sed '/# direct cable: call/d'
    if [ "$1" = caller ]; then
        t=46200
        while [ $t -le 646200 ]; do echo "$t tap enter"; t=$((t + 3000)); done
    fi
    echo "700000 quit"
}

# One game of a table on the cable, played by the pair aN and bN: the
# scripts SCRIPTFN writes for ENTRY ("caller:MS" or "answer:MS").
tablegame() { # N SCRIPTFN ENTRY
    $2 caller $quit "${3%%:*}" "${3#*:}" >"$work/game$1.caller"
    $2 answer $quit "${3%%:*}" "${3#*:}" >"$work/game$1.answer"
    listen b$1 "$work/game$1.answer"
    run a$1 "$work/game$1.caller" "tcp:127.0.0.1:$port"
    wait
}

run() { # NAME SCRIPT COM [VAR=VALUE...]
    name="$1" scriptfile="$2" com="$3"
    shift 3
    dir="$work/$name" out="$work/$name-out"
    rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out"
    shots=
    if [ -n "$LINKGAME_SNAPSHOTS" ] && [ "$name" = a ]; then mkdir -p "$out/shots"; shots="$out/shots"; fi
    env KORVA_DRIVE_C="$dir" KORVA_SCRIPT="$scriptfile" KORVA_COM1="$com" KORVA_DEBUGLOG="$out/log" \
        KORVA_GAMERECORD="$out/game.rec" ${shots:+KORVA_SNAPSHOTS=$shots} "$@" \
        timeout 3000 "$korva" >"$out/out" 2>"$out/err"
    echo $? >"$out/code"
}

# Waits until file $1 holds what the sed expression $2 prints (at most
# 60 s, or the tenths of a second given); sets port to it.
waitport() { # FILE SED [TENTHS]
    i=0
    while [ $i -lt "${3:-600}" ]; do
        port=$(sed -n "$2" "$1" 2>/dev/null | head -n 1)
        [ -n "$port" ] && return 0
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# A free port for the cable: the listening PC names it.
listen() { # NAME SCRIPT
    run "$1" "$2" listen:0 &
    pids="$pids $!"
    waitport "$work/$1-out/err" 's/.*waiting on port \([0-9]*\).*/\1/p' || fail "$1 did not listen"
}

# The two machines of a pair: both exit 0 and connect (A calls, B
# answers), each game record's box score holds and the game was played to
# its end (not cut short), the two box scores are the same byte for byte,
# and so are the two machines' resync traces.
checkpair() { # A B
    for side in $1 $2; do
        [ "$(cat "$work/$side-out/code")" = 0 ] || fail "PC $side: exit code $(cat "$work/$side-out/code")"
        grep -q "link up" "$work/$side-out/log" || fail "PC $side did not connect"
        [ -f "$work/$side-out/game.rec" ] || fail "PC $side wrote no game record: its match had not ended when its script quit"
        "$korvabox" "$work/$side-out/game.rec" 1 >"$work/$side-out/box" || fail "PC $side: the box score does not hold"
        if grep -q "cut short" "$work/$side-out/box"; then
            grep -a "the match stops\|failed\|no answer\|has gone\|closed the line" "$work/$side-out/log" | tail -n 3
            fail "PC $side: the game was cut short"
        fi
    done
    grep -q "ConnectLink: side 0, link up" "$work/$1-out/log" || fail "PC $1 did not call"
    grep -q "ConnectLink: side 1, link up" "$work/$2-out/log" || fail "PC $2 did not answer"
    "$korvabox" -same "$work/$1-out/game.rec" "$work/$2-out/game.rec" || fail "the two machines' box scores differ"
    # The desync trace: at every resync both machines log the step, the
    # random index and a hash of the simulation; the two logs agree line
    # by line.
    for side in $1 $2; do grep -a -o "Link resync .*" "$work/$side-out/log" >"$work/$side-out/trace"; done
    [ "$(wc -l <"$work/$1-out/trace")" -gt 10 ] || fail "PC $1 traced no resyncs"
    if ! cmp -s "$work/$1-out/trace" "$work/$2-out/trace"; then
        diff "$work/$1-out/trace" "$work/$2-out/trace" | head -n 6
        fail "the two simulations part at a resync"
    fi
}

# The match stands before its first pitch from go on (ms of PC time); the
# top of the first is over well before the pause.
go=58000
[ "$line" = modem ] && go=90000
pause=$((go + 180000))
# A very noisy line lets the inputs through at a fraction of the pace the
# game runs at (5 % corrupted, 3 % dropped and 2 % duplicated bytes: some
# 8 of the 30 input messages a second), and the game with them: its
# script then needs LINKGAME_QUIT (ms of PC time) to press its buttons to
# the game's end.
quit=$((pause + innings * 400000 + 200000))
# A slower line's game is stretched as LINKGAME_QUIT is to that (percent).
stretch=$((${LINKGAME_QUIT:-$quit} * 100 / quit))
quit=${LINKGAME_QUIT:-$quit}
script answer $quit >"$work/answer.script"

# The noisy relay between the two PCs' ports: A's is porta, B's port.
startrelay() {
    [ -n "$relay" ] || fail "the relay needs the linkrelay tool"
    "$relay" ${LINKGAME_RELAY:--s 7 -c 2 -d 1 -u 1 -o 74 -n 3} >"$work/relay" 2>&1 &
    pids="$pids $!"
    waitport "$work/relay" 's/.*ports \([0-9]*\) [0-9]*/\1/p' || fail "the relay did not start"
    porta=$port
    waitport "$work/relay" 's/.*ports [0-9]* \([0-9]*\)/\1/p'
}

case "$line" in
cable)
    script caller $quit >"$work/caller.script"
    listen b "$work/answer.script"
    run a "$work/caller.script" "tcp:127.0.0.1:$port"
    ;;
relay)
    startrelay
    script caller $quit >"$work/caller.script"
    run b "$work/answer.script" "tcp:127.0.0.1:$port" &
    pids="$pids $!"
    run a "$work/caller.script" "tcp:127.0.0.1:$porta"
    ;;
modem)
    # Before a call the two PCs' clocks run free, and the answering PC's
    # wait for the call (60 s of its time) passes in a moment of the
    # host's. The dialling modem holds its PC while it waits for the far
    # modem to take the call up (up to 20 s of host time). So the answering
    # PC (its modem listening from power-on) is held (SIGSTOP) from the
    # start, and let go when the caller dials: it waits
    # for the call within that time, and from the call on the clocks are
    # in step. (Held at power-on: its first 50 s to the wait take a few
    # seconds of the host's.)
    run b "$work/answer.script" modem KORVA_COM1_ANSWER=0 &
    runner=$!
    pids="$pids $runner"
    waitport "$work/b-out/err" 's/.*answers calls on port \([0-9]*\).*/\1/p' || fail "the answering modem did not start"
    answerport=$port
    held=$(ps -o pid= --ppid "$(ps -o pid= --ppid $runner)")
    kill -STOP $held
    pids="$pids $held"
    port=$answerport
    script caller $quit >"$work/caller.script"
    run a "$work/caller.script" modem &
    pids="$pids $!"
    waitport "$work/a-out/log" 's/.*FE_ModemConnect: \(calling\).*/\1/p' 3000 || fail "PC a did not dial"
    kill -CONT $held
    ;;
hold)
    # The table: each entry a game of its own on the cable.
    hn=0
    for entry in ${LINKGAME_HOLDS:-caller:2500 caller:5000 answer:2500 answer:5000}; do
        hn=$((hn + 1))
        tablegame $hn holdscript $entry
        checkpair a$hn b$hn
        grep -c "Link pause at step" "$work/a$hn-out/log" | sed "s/^/linkgame: held $entry ms: pauses /"
        [ "$(grep -c "Link pause at step" "$work/a$hn-out/log")" -ge 3 ] || fail "held $entry: the held key paused the game fewer than 3 times"
        tail -n 1 "$work/a$hn-out/box"
    done
    echo "linkgame: passed"
    exit 0
    ;;
tap)
    # The table: each entry a game of its own on the cable, all played.
    tn=0 failed=""
    quit=$((72000 + innings * 400000 + 200000))
    for entry in ${LINKGAME_TAPS:-caller:79500 caller:87000 caller:97000 caller:91080 caller:91280}; do
        tn=$((tn + 1))
        tablegame $tn tapscript $entry
        if (checkpair a$tn b$tn) >"$work/tap$tn.check" 2>&1; then
            echo "linkgame: tap $entry: whole, $(grep -c "Link pause at step" "$work/a$tn-out/log") pause, $(head -n 1 "$work/a$tn-out/box")"
        else
            echo "linkgame: tap $entry: FAILED: $(head -n 1 "$work/tap$tn.check")"
            failed="$failed $entry"
        fi
        [ -n "$LINKGAME_KEEP" ] || rm -rf "$work/a$tn" "$work/b$tn" "$work/a$tn-out/shots"
    done
    [ -z "$failed" ] || fail "taps that failed:$failed"
    echo "linkgame: passed"
    exit 0
    ;;
setup)
    # The set-up only: the pair is stopped once both have it done.
    startrelay
    setupscript caller >"$work/caller.script"
    setupscript answer >"$work/answer.script"
    run b "$work/answer.script" "tcp:127.0.0.1:$port" &
    bpid=$!
    run a "$work/caller.script" "tcp:127.0.0.1:$porta" &
    apid=$!
    pids="$pids $bpid $apid"
    i=0
    while [ $i -lt 9000 ]; do
        [ "$(grep -l "the set-up is done" "$work/a-out/log" "$work/b-out/log" 2>/dev/null | wc -l)" = 2 ] && break
        [ -s "$work/a-out/code" ] && [ -s "$work/b-out/code" ] && break
        sleep 0.1
        i=$((i + 1))
    done
    # Killing a run's shell would leave its game playing on: its timeout
    # (which takes the game with it) is stopped instead.
    for p in $(ps -o pid= --ppid "$apid" 2>/dev/null) $(ps -o pid= --ppid "$bpid" 2>/dev/null); do
        kill "$p" 2>/dev/null
    done
    wait "$apid" "$bpid" 2>/dev/null
    for side in a b; do
        echo "linkgame: PC $side: $(grep -c "FE_ModemConnect: the set-up failed" "$work/$side-out/log") set-ups failed"
        grep -a -e "FE_ModemConnect: the set-up failed" -e "no answer" -e "ReceiveLinkBlock:" \
            -e "did not come" -e "no acknowledgement" -e "waiting for the next call" \
            -e "SeedRandom: the exchange stopped" -e "The line closed under" \
            "$work/$side-out/log" | sort | uniq -c | sed "s/^/linkgame: PC $side: /"
    done
    for side in a b; do
        grep -q "the set-up is done" "$work/$side-out/log" || fail "PC $side never had the set-up done"
    done
    echo "linkgame: passed"
    exit 0
    ;;
*) fail "no line $line" ;;
esac
wait
checkpair a b
grep -q "sent ESC" "$work/a-out/log" || fail "PC a did not close the chat"
grep -q "got ESC" "$work/b-out/log" || fail "PC b did not see the chat closed"
# The pinch hitter, put in on the caller's machine, put in on the other's.
grep -a "Link decision made: 1 " "$work/a-out/log" | sed 's/.*made: //' >"$work/a-out/subs"
grep -a "Link decision applied: 1 " "$work/b-out/log" | sed 's/.*applied: //' >"$work/b-out/subs"
[ -s "$work/a-out/subs" ] || fail "PC a put in no pinch hitter"
cmp -s "$work/a-out/subs" "$work/b-out/subs" || fail "PC b did not put in PC a's pinch hitter"
for side in a b; do
    grep -a -o "CloseLink: .*" "$work/$side-out/log" | sed "s/^/linkgame: PC $side: /"
done
[ "$line" = relay ] && tail -n 2 "$work/relay"

if [ "$line" = cable ]; then
    # The answering PC killed in the match, and killed while both pause
    # menus are open (the caller's roster then closes and its decision
    # exchange waits for the other machine): its line closes, and the
    # caller's match ends at once (within 2 s of its PC's time), cut short
    # with the reason on the terminate panel, its box score holding as far
    # as it was played; the caller quits.
    script answer $quit stay >"$work/answer.stay.script"
    # The callers left alone quit once their match was cut short.
    script caller $quit cut >"$work/caller.cut.script"
    {
        setup caller
        echo "46300 await $bound Link match cut short"
        echo "+5000 quit"
    } >"$work/caller.early.script"
    for kill in "c d Stadium 2 answer caller.early" "e f Link.pause 0 answer.stay caller.cut"; do
        set -- $kill
        listen $2 "$work/$5.script"
        bpid=$(echo $pids | awk '{print $NF}')
        run $1 "$work/$6.script" "tcp:127.0.0.1:$port" &
        pids="$pids $!"
        i=0
        while [ $i -lt 6000 ] && ! grep -q "$3" "$work/$2-out/log" 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
        grep -q "$3" "$work/$2-out/log" || fail "pair $1 $2 never came to $3"
        sleep $4
        for p in $(ps -o pid= --ppid "$bpid" 2>/dev/null); do kill "$p" 2>/dev/null; done
        wait
        [ "$(cat "$work/$1-out/code")" = 0 ] || fail "the caller left alone: exit code $(cat "$work/$1-out/code")"
        [ -f "$work/$1-out/game.rec" ] || fail "the caller left alone never ended its match"
        "$korvabox" "$work/$1-out/game.rec" 1 >"$work/$1-out/box" || fail "the caller left alone: its box score does not hold"
        grep -q "cut short" "$work/$1-out/box" || fail "the caller left alone: its game is not marked cut short"
        closed=$(grep -a -o "The line closed under the link at tick [0-9]*" "$work/$1-out/log" | head -n 1 | sed 's/.* //')
        cut=$(grep -a -o "Link match cut short at tick [0-9]*: The line was closed" "$work/$1-out/log" | head -n 1 | sed 's/.*tick \([0-9]*\):.*/\1/')
        [ -n "$closed" ] || fail "the caller left alone never saw the line close"
        [ -n "$cut" ] || fail "the caller left alone: its match was not cut short for the closed line"
        echo "linkgame: the answerer killed at $3: the line closed at tick $closed, the match cut short at tick $cut"
        [ $((cut - closed)) -le 200 ] || fail "the caller left alone took $((cut - closed)) ticks to end its match"
    done
    # Where the caller stood when the line closed depends on the host's
    # timing (the kill follows the answerer's pause by a host-time sleep):
    # in its decision exchange, which gives the gone machine up, or still
    # in its own menu, which ends the match when it next polls the line.
    # Either way it ended within the bound checked above.
    grep -q -e "ExchangeDecisions: no sync point" -e "The link broke while the pause menu was open" \
        "$work/e-out/log" || fail "the caller left alone in its pause never gave the gone machine up"
fi
cat "$work/a-out/box"
echo "linkgame: passed"
