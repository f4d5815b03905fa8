#!/bin/sh
# Plays a whole exhibition game headless, computer against computer, from
# the title to the newspaper and back to the main menu, which quits; twice,
# from the same fresh disc and install folder with the date fixed. Checked:
# both runs end with exit 0, show the newspaper with an exhibition headline,
# write the same master save and the same pictures; the box score of the
# exhibition's own game record, the first the game wrote (KORVA_GAMERECORD),
# holds its identities (korvabox); and no file of the install folder but the master
# save (the player's options) is changed by the game.
# Arguments: the korva program, the mkdisc tool, the korvabox checker, and
# "short" for the suite's form: a two-inning game (KORVA_INNINGLIMIT).
korva="$1" mkdisc="$2" korvabox="$3" form="$4"
work=$(mktemp -d)
# EXHIBITION_KEEP set keeps the work folder (its pictures) and names it.
if [ -n "$EXHIBITION_KEEP" ]; then echo "exhibition: work in $work"; else trap 'rm -rf "$work"' EXIT; fi
fail() { echo "exhibition: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$(dirname "$0")"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT

# The main menu stands open by 20 s; the exhibition's screens as they come
# (the controllers left with no human player) start the match. The game
# (about 50 minutes of the PC's clock with the match as it is: its 11,000
# or so pictures at 4 a second) ends well before 2 hours, and the newspaper
# waits for a button (or the main menu comes back by itself). The short
# form's two innings: the newspaper comes up near 655 s and takes a key from
# 680 s (a key at 675 s or before is lost in the match or the newspaper's
# coming, and the run never ends); the key comes at 900 s, which leaves room
# for a game a third longer (the computer's batting being tuned may lengthen
# games by a fifth). Each second waited past the game's end is a second of
# demo games played, host time under the sanitizers. The main menu left idle
# for a minute plays the attract mode (demo games, which add their records
# after the exhibition's), which a key ends, back to the title and the main
# menu. So F9 three times 20 s apart: it leaves the newspaper, does nothing
# on the main menu but keep it from going idle, and ends an attract mode
# that had started; 20 s after the last, the main menu stands, and Esc,
# "yes" and Enter quit. No key may reach the match itself: F9 opens a panel
# there, Esc the pause menu.
read=7200000
limit=
if [ "$form" = short ]; then read=900000 limit=2; fi
{
  echo "20000 tap enter     # exhibition: the team select"
  echo "+1500 tap enter     # the controllers"
  echo "+1500 tap enter     # the pre-game options"
  echo "+1500 tap enter     # play ball"
  echo "$read tap f9      # the newspaper read"
  echo "+20000 tap f9"
  echo "+20000 tap f9"
  echo "+20000 tap esc      # the quit question, on \"no\""
  echo "+1500 tap up"
  echo "+800 tap enter"
} >"$work/script"

# Every file of the install folder that was there before the game, with its
# checksum: the master save (the player's options) and the match's display
# preferences (preferen.cfg) are the player's, not the league's.
leaguefiles() { (cd "$1" && find . -type f ! -name KVMASTER.SAV ! -name preferen.cfg | sort | xargs md5sum); }

# One run in its own copy of the fresh install folder; what the run leaves
# for the checks (pictures, debug log, game record) lies beside it.
# The bound: a run of the short form takes up to 435 s of the host's time
# under the sanitizers on 8 cores at load 25; 4800 s allow ten times.
run() {
  dir="$work/$1" out="$work/$1-out"
  rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out/pictures"
  env KORVA_DRIVE_C="$dir" KORVA_HOST=headless KORVA_INNINGLIMIT="$limit" \
    KORVA_SCRIPT="$work/script" KORVA_SNAPSHOTS="$out/pictures" KORVA_SNAPSHOT_MS=250 \
    KORVA_DEBUGLOG="$out/debuglog" KORVA_GAMERECORD="$out/game.rec" \
    timeout 4800 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -ne 124 ] || fail "$1: the game did not end within the bound"
  [ $code -eq 0 ] || fail "$1: exit code $code, expected 0"
  grep -q "InitGame type 0" "$out/debuglog" || fail "$1: no game was set up"
  grep -q "Standard Game" "$out/debuglog" || fail "$1: no exhibition headline"
  grep -q "TITLE STRING: .* Win! " "$out/debuglog" || fail "$1: the newspaper was not shown"
  [ -f "$out/game.rec" ] || fail "$1: no game record written"
  # The exhibition's record is the first; the demos' follow it.
  "$korvabox" "$out/game.rec" 1 >"$out/box" || { cat "$out/box"; fail "$1: the box score does not hold"; }
  grep -q "^game 1: " "$out/box" || fail "$1: the first record is a demo's, not the exhibition's"
  [ -f "$dir/KVMASTER.SAV" ] || fail "$1: no master save"
  leaguefiles "$work/fresh" >"$work/before"
  leaguefiles "$dir" >"$work/after"
  cmp -s "$work/before" "$work/after" || { diff "$work/before" "$work/after"; fail "$1: the game changed the league's files"; }
}

run first
run second
cat "$work/first-out/box"
cmp -s "$work/first/KVMASTER.SAV" "$work/second/KVMASTER.SAV" || fail "the two runs saved different master saves"
(cd "$work/first-out/pictures" && md5sum *) >"$work/pictures1"
(cd "$work/second-out/pictures" && md5sum *) >"$work/pictures2"
cmp -s "$work/pictures1" "$work/pictures2" || fail "the two runs showed different pictures"
count=$(wc -l <"$work/pictures1")
echo "exhibition: passed ($count pictures)"
