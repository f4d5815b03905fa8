#!/bin/sh
# Two PCs (linkpair) over the serial framing.
#
#   linkpair.sh LINKPAIR LINKRELAY [COUNT]
#
# 1. A cable through the relay with 2 % of bytes corrupted, 1 % dropped,
#    1 % sent twice and a 3 s dropout from 5 s of line time: every payload
#    comes once and in order, and the relay and the framing saw damage.
# 2. The same again with one PC stopped (SIGSTOP) for 2 s of host time on
#    the way: nothing times out, and both PCs and the relay print exactly
#    what they printed the first time.
# 3. Two modems: the answering PC reports RING and CONNECT 9600, and NO
#    CARRIER with its carrier off once the dialling PC has hung up.
lp="$1" relay="$2" count="${3:-2000}"
dir=$(mktemp -d)
pids=""
trap 'for p in $pids; do kill -CONT $p 2>/dev/null; kill $p 2>/dev/null; done; rm -rf "$dir"' EXIT
fail() {
    echo "linkpair: $1"
    for f in "$dir"/*; do echo "== $f"; cat "$f"; done
    exit 1
}

# Waits until file $1 holds a line matching $2 (at most 20 s); prints it.
waitline() {
    i=0
    while [ $i -lt 200 ]; do
        line=$(grep -m1 "$2" "$1" 2>/dev/null) && { echo "$line"; return 0; }
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# run NAME STOP: the pair through a fresh relay; STOP=1 stops PC B a while.
run() {
    "$relay" -s 7 -c 2 -d 1 -u 1 -o 5 -n 3 >"$dir/$1.relay" 2>&1 &
    rp=$!
    pids="$pids $rp"
    ports=$(waitline "$dir/$1.relay" "ports") || fail "$1: the relay did not start"
    set -- "$1" "$2" $(echo "$ports" | sed 's/.*ports //')
    KORVA_COM1=tcp:127.0.0.1:$3 timeout 600 "$lp" cable "$count" >"$dir/$1.a" 2>"$dir/$1.a.err" &
    ap=$!
    KORVA_COM1=tcp:127.0.0.1:$4 timeout 600 "$lp" cable "$count" >"$dir/$1.b" 2>"$dir/$1.b.err" &
    bp=$!
    pids="$pids $ap $bp"
    if [ "$2" = 1 ]; then
        sleep 1
        kill -STOP $bp
        sleep 2
        kill -CONT $bp
    fi
    wait $ap || fail "$1: PC A failed"
    wait $bp || fail "$1: PC B failed"
    wait $rp
    for side in a b; do
        grep -q "sent $count received $count out of order 0" "$dir/$1.$side" || fail "$1: PC $side lost payloads"
        grep -q "damaged [1-9][0-9]* .*naks [1-9][0-9]* resends [1-9]" "$dir/$1.$side" ||
            fail "$1: PC $side saw no damage"
    done
    grep -q "A>B bytes [0-9]* corrupted [1-9][0-9]* dropped [1-9][0-9]* duplicated [1-9][0-9]* dropout [1-9]" \
        "$dir/$1.relay" || fail "$1: the relay did no damage"
    sed -i '/ports/d' "$dir/$1.relay"
}

run first 0
run stopped 1
for f in a b relay; do
    cmp -s "$dir/first.$f" "$dir/stopped.$f" || fail "the second run's $f differs from the first"
done
cat "$dir/first.a" "$dir/first.relay"

# Two modems: B answers on a port of the system's choice, A dials it.
KORVA_COM1=modem KORVA_COM1_ANSWER=0 timeout 300 "$lp" answer 300 >"$dir/modem.b" 2>"$dir/modem.b.err" &
bp=$!
pids="$pids $bp"
port=$(waitline "$dir/modem.b.err" "answers calls on port") || fail "the answering modem did not start"
port=$(echo "$port" | sed 's/.*port //')
KORVA_COM1=modem timeout 300 "$lp" dial "127.0.0.1:$port" 300 >"$dir/modem.a" 2>"$dir/modem.a.err" ||
    fail "the dialling PC failed"
wait $bp || fail "the answering PC failed"
grep -q "connected" "$dir/modem.a" || fail "no connection on the dialling side"
grep -q "hung up" "$dir/modem.a" || fail "the dialling side did not hang up"
grep -q "RING" "$dir/modem.b" || fail "no RING"
grep -q "CONNECT 9600" "$dir/modem.b" || fail "no CONNECT 9600"
grep -q "sent 300 received 300 out of order 0" "$dir/modem.b" || fail "payloads lost between the modems"
grep -q "carrier off, NO CARRIER" "$dir/modem.b" || fail "no NO CARRIER on the far side"
cat "$dir/modem.b"
echo "linkpair: passed"
