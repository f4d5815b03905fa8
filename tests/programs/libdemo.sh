#!/bin/sh
# Runs libdemo and checks what it printed, what its debug console said, and
# that its fatal stop ended it with exit code 2.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$1" >"$out" 2>"$err"
code=$?
cat "$out" "$err"
fail() { echo "libdemo: $1"; exit 1; }
[ $code -eq 2 ] || fail "exit code $code, expected 2"
grep -q "players.att now 1000 bytes, teams.dat at the top of DOS memory: yes" "$out" || fail "resize or placement"
grep -q "teams.dat reclaimed from the cache: intact" "$out" || fail "cache"
grep -q "purgememblock - SENTINEL CORRUPTED.  BLOCK 'lost'" "$out" || fail "fatal message"
grep -q "FILE cmn.memman LINE [0-9]*" "$out" || fail "source line"
grep -q "memory manager: [0-9]* bytes" "$err" || fail "debug console capture"
echo "libdemo: passed"
