#!/bin/sh
# A five-inning exhibition game headless in which a person manages the home
# side's offence from key set 1, set to "Manager" on the controller select
# (moved to the home column, its level stepped up once): his controller
# plays nobody, the computer bats, runs and fields for him, and he gives the
# orders of the manager's menu while his side bats (while it fields the same
# keys give the defensive manager's orders). Every 8 s he orders "Steal
# Second" (the stick down, button 3; refused while first base is empty),
# and 0.7 s later, in turn, "Draw Walk" (the stick right, button 2) twice
# and "Short Bunt" (the stick left, button 3) once, so that his batters
# take their way on base and bunt now and then; each order held half a
# second, the stick first. While the stick is held the computer's pitcher
# waits, and each order restarts his timers: with orders every 6 s a
# fielding half with runners on could stand still for good, the pitcher
# never given the pause he waits for; 8 s leaves it. Checked:
# - the game ends and its box score holds (korvabox);
# - a home runner was sent by the steal order: the home side has a
#   stolen-base attempt (a base stolen or a runner caught stealing), which
#   the computer's own runners, running normally, hardly ever try;
# - a home batter bunted the ball into play;
# - the same script twice gives the same game: the same box score and the
#   same game log (the phases' trace, every pitch's offsets), byte for byte.
#   The game record is not compared: it holds the match's pointers, which
#   differ from one run of the program to the next.
# Arguments: the korva program, the mkdisc tool, the korvabox checker.
korva="$1" mkdisc="$2" korvabox="$3"
work=$(mktemp -d)
# MANAGEGAME_KEEP set keeps the work folder and names it.
if [ -n "$MANAGEGAME_KEEP" ]; then echo "managegame: work in $work"; else trap 'rm -rf "$work"' EXIT; fi
fail() { echo "managegame: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$(dirname "$0")"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT KORVA_SNAPSHOTS

# One order: the stick held, the button pressed 150 ms later, both let go.
order() {
  echo "$1 press $2"
  echo "$(($1 + 150)) press $3"
  echo "$(($1 + 500)) release $3"
  echo "$(($1 + 600)) release $2"
}
# The five innings end near 27 minutes of the PC's clock, and the run quits
# at 40, room for a game half again as long: after the game the front end's
# team select, its flags waving, takes the orders' keys, host time under
# the sanitizers that no check reads (quitting at 50 minutes, it was two
# thirds of the run).
{
  echo "20000 tap enter     # exhibition: the team select"
  echo "+1500 tap enter     # the controllers"
  echo "+1500 tap left      # key set 1 to the home side"
  echo "+1500 tap up        # its level: Manager"
  echo "+1500 tap enter     # the pre-game options"
  echo "+1500 tap enter     # play ball"
  t=60000 n=0
  while [ $t -lt 2390000 ]; do
    order $t down period
    if [ $((n % 3)) -eq 2 ]; then order $((t + 700)) left period; else order $((t + 700)) right slash; fi
    t=$((t + 8000)) n=$((n + 1))
  done
  echo "2400000 quit"
} >"$work/keys"

run() {
  dir="$work/$1" out="$work/$1-out"
  rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out"
  env KORVA_DRIVE_C="$dir" KORVA_HOST=headless KORVA_INNINGLIMIT=5 \
    KORVA_SCRIPT="$work/keys" KORVA_DEBUGLOG="$out/debuglog" KORVA_GAMERECORD="$out/game.rec" \
    timeout 3000 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -ne 124 ] || fail "$1: the game did not end within the bound"
  [ $code -eq 0 ] || fail "$1: exit code $code, expected 0"
  grep -q "InitGame type 0" "$out/debuglog" || fail "$1: no game was set up"
  [ -f "$out/game.rec" ] || fail "$1: the game did not end (no game record)"
  "$korvabox" "$out/game.rec" 1 >"$out/box" || { cat "$out/box"; fail "$1: the box score does not hold"; }
  name=$1 home=$(sed -n 's/^  home batting: //p' "$out/box")
  # AB n H n K n BB n SB n CS n SF n
  set -- $home
  [ $((${10:-0} + ${12:-0})) -ge 1 ] || fail "$name: the home side never tried a steal ($home)"
  grep -q "Bunt in play by the home" "$out/debuglog" || fail "$name: no home batter bunted the ball into play"
}

run first
run second
cat "$work/first-out/box"
cmp -s "$work/first-out/box" "$work/second-out/box" || fail "the same orders gave another box score"
cmp -s "$work/first-out/debuglog" "$work/second-out/debuglog" || fail "the same orders gave another game log"
echo "managegame: passed"
