#!/bin/sh
# A season of 26 games of 1 inning with one club of a person (club 14),
# headless from the game's start: its games played in the match, the rest
# simulated by the schedule screen, to the end of the regular season
# (seasonplay runs the game's loop and checks the season it saved); then
# the season viewer reads the saved block: club 14 the one user club, and
# every club with its 26 games played.
# Arguments: the seasonplay program, the mkdisc tool, the korvaseason
# viewer.
player="$1" mkdisc="$2" viewer="$3"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "seasonplay: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DRIVE_C="$work/install" KORVA_HOST=headless \
  KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT KORVA_SNAPSHOTS KORVA_SCRIPT
timeout 5400 "$player" >"$work/out" 2>"$work/err"
code=$?
cat "$work/out"
[ $code -ne 124 ] || fail "the season did not end within the bound"
[ $code -eq 0 ] || fail "exit code $code, expected 0"
"$viewer" save "$work/install/KVMASTER.SAV" >"$work/season" || fail "the viewer refused the master save"
grep -q "^user teams: 14 -1 -1 -1 -1 -1$" "$work/season" || fail "club 14 is not the one user club"
[ "$(grep -c '^  team ' "$work/season")" -eq 28 ] || fail "the viewer lists no 28 clubs"
awk '/^  team / && $NF < 26 { bad = 1 } END { exit bad }' "$work/season" || fail "a club with fewer than 26 games"
echo "seasonplay: passed"
