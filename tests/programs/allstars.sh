#!/bin/sh
# The main menu's All-Stars, headless from a fresh sample disc and install
# folder: four turns of the carousel bring the item to the front, and Enter
# leads through the controllers and the pre-game options to the match of
# the league-1 All-Stars at home against the league-0 All-Stars in park 18.
# The pause menu quits it back to the main menu, which quits (exit 0).
# Arguments: the korva program, the mkdisc tool.
korva="$1" mkdisc="$2"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "allstars: $1"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

# The main menu stands open by 20 s; the match's first pitches are thrown
# by 45 s.
cat >"$work/walk" <<'KEYS'
20000 tap left
+800 tap left
+800 tap left
+800 tap left      # All-Stars at the front
+1500 tap enter    # the controllers
+2500 tap enter    # the pre-game options
+2500 tap enter    # the match
45000 tap esc      # the pause menu, on "Resume Game"
+400 tap up        # "Quit Game", round from the top
+600 tap enter     # the quit panel, on "No, don't"
+800 tap down
+600 tap enter     # "Yes, quit!": back to the main menu
+4000 tap esc
+1500 tap up
+800 tap enter
KEYS
# The bound: the run takes 8 s of the host's time under the sanitizers on
# 8 cores at load 30; 120 s allow fifteen times.
KORVA_HOST=headless KORVA_SCRIPT="$work/walk" KORVA_DEBUGLOG="$work/debuglog" timeout 120 "$korva" \
  >"$work/out" 2>"$work/err"
code=$?
[ $code -ne 124 ] || fail "the match did not end within the bound"
[ $code -eq 0 ] || fail "exit code $code, expected 0 after quitting the match and the menu"
grep -q "InitGame type 0 h 29 a 28 s 18 .* il 25" "$work/debuglog" ||
  fail "no All-Star game was set up (home 29, visitors 28, park 18, limit 25)"
grep -q "Umpire 0" "$work/debuglog" || fail "the match did not place its players"
grep -q "Stadium 18" "$work/debuglog" || fail "the match was not played in park 18"
echo "allstars: passed"
