#!/bin/sh
# Plays a season headless through the screens by keys, every club the
# computer's: the main menu's Season, a new save slot named by keys, the
# set-up (26 games of 1 inning, no club of a person), the schedule's
# simulation (the All-Star game handed to the computer, the tie-break games
# it adds played) to the end of the regular season, the standings, the
# bracket with each round simulated whole to a champion, back along the
# flow to the main menu, which quits; once, or twice from the same fresh
# disc and install folder with the date fixed. Checked: the runs end with
# exit 0; the season viewer finds every club with its 26 games played, the
# division winners and wild cards set and the bracket's champion; two runs
# write the same master save and show the same pictures.
# Arguments: the korva program, the mkdisc tool, the korvaseason viewer,
# "once" or "twice" (the second run compared with the first); a fifth, a
# folder that keeps the first run's pictures.
korva="$1" mkdisc="$2" viewer="$3" runs="$4" keep="$5"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "season: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT

# The main menu stands open by 20 s; its wheel turns left to the derby,
# then the season. Enter opens the slots (a new disc has none: the list of
# new slots), Enter names slot 1 and the name is typed. The set-up's rows
# open their editors: length 162 -> 26 (one step right), innings 9 -> 1
# (one step right), then down past the injuries to "start". The schedule's
# Enter simulates the computer's games, each held 0.6 s of the PC's clock
# with its line score; a button pressed meanwhile would stop it, so each
# key waits ten minutes of the PC's clock for the simulation before it
# (the bracket's Enter a minute: the pass before it plays one game).
# The simulation stops at the All-Star game, a person's game even in a
# season with no club of a person: "/" hands it to the computer and Enter
# goes on, to the last day. Each pass of tie-break games added stops the
# simulation with the calendar shown, and Enter plays that pass: division
# ties are played off first, then, in a pass of their own, wild-card ties.
# Once no tie is left the regular season ends: the standings, whose Enter
# opens the bracket. Each "." there simulates a round whole (a few hundred
# games' holds at most). Esc goes back along the flow to the standings,
# Esc again to the main menu, which opens within 20 s.
# The keys follow the season that this disc and date give: after the last
# day two division tie-breaks (division 0: teams 0 and 2; division 4: teams
# 19 and 23), then one wild-card tie-break (wild card 1: teams 16 and 24),
# so two stops. There is no key that goes on at a stop and does nothing on
# the standings, so a change to the season that adds or removes a stop
# needs these keys changed too: the failure then lists the slots' passes.
sim=600000 round=300000 onegame=60000
{
  echo "20000 tap left     # the wheel: the derby"
  echo "+1500 tap left     # the season"
  echo "+1500 tap enter    # its slots"
  echo "+1500 tap enter    # slot 1: its name"
  echo "+800 tap p"
  echo "+300 tap e"
  echo "+300 tap n"
  echo "+500 tap enter     # the set-up"
  echo "+3000 tap enter    # the length's editor"
  echo "+1000 tap right    # 26 games"
  echo "+600 tap enter"
  echo "+1000 tap down     # the innings"
  echo "+1000 tap enter"
  echo "+1000 tap right    # 1 inning"
  echo "+600 tap enter"
  echo "+1000 tap down     # the injuries"
  echo "+1000 tap down     # start"
  echo "+1000 tap enter    # the schedule"
  echo "+3000 tap enter    # simulated to the All-Star game"
  echo "+$sim tap slash    # handed to the computer"
  echo "+1500 tap enter    # simulated to the last day"
  echo "+$sim tap enter    # the division tie-breaks"
  echo "+$sim tap enter    # the wild-card tie-break: the standings"
  echo "+$onegame tap enter # the bracket"
  echo "+3000 tap period   # the first round"
  echo "+$round tap period # the league series"
  echo "+$round tap period # the final"
  echo "+$round tap esc    # the standings"
  echo "+3000 tap esc      # the main menu"
  echo "+20000 tap esc     # the quit question, on \"no\""
  echo "+1500 tap up"
  echo "+800 tap enter"
} >"$work/script"

# The bound: a run takes 790 s of the host's time under the sanitizers on
# 8 cores at load 25; 9000 s allow ten times.
run() {
  dir="$work/$1" out="$work/$1-out"
  rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out/pictures"
  env KORVA_DRIVE_C="$dir" KORVA_HOST=headless KORVA_SCRIPT="$work/script" \
    KORVA_SNAPSHOTS="$out/pictures" KORVA_SNAPSHOT_MS=1000 \
    timeout 9000 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -ne 124 ] || fail "$1: the season did not end within the bound"
  [ $code -eq 0 ] || fail "$1: exit code $code, expected 0"
  [ -f "$dir/KVMASTER.SAV" ] || fail "$1: no master save"
  "$viewer" save "$dir/KVMASTER.SAV" >"$out/season" || fail "$1: the viewer refused the master save"
  echo "season: $1: $(ls "$out/pictures" | wc -l) pictures"
}

run first
if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$work"/first-out/pictures/* "$keep/"; fi
view="$work/first-out/season"
# Every club played its 26 games (more with tie-break games); every
# division and wild card has its winner; the final is decided.
awk '/^  team / && $NF < 26 { bad = 1 } END { exit bad }' "$view" || fail "a club with fewer than 26 games"
[ "$(grep -c '^  team ' "$view")" -eq 28 ] || fail "the viewer lists no 28 clubs"
awk '{ for (i = 1; i < NF; i++) if ($i == "winner" && $(i + 1) < 0) bad = 1 } END { exit bad }' "$view" ||
  fail "a place with no winner"
grep -q "^champion [0-9]" "$view" ||
  fail "the bracket's final is not decided; the season's tie-breaks:
$(grep -E '^(division|wild card) +[0-9]+ +winner' "$view")"
# The calendar at the first tie-break stop, on September 26, the last day
# played: each day with its date and each day BAL played with its result
# ("W 1-0", "L 0-2"), the day's cell lit, "NO GAME" for BAL on the 26th.
# The hash is of the raw picture the snapshot records, taken from a run's
# snapshot that was looked at and showed just that (one of the two pictures
# the blinking cursor gives); a calendar without day numbers or results
# is another picture. A change to the season's play, the disc's art or the
# fonts changes it: look at the new snapshot (a folder as the fifth
# argument keeps them) before taking its hash.
CALENDAR="640x480 6c5e44361e3c9665"
. "$here"/picture.sh
shown=0
for p in "$work"/first-out/pictures/*.png; do
  [ "$(rawpicture "$p")" = "$CALENDAR" ] && { shown=1; break; }
done
[ $shown -eq 1 ] || fail "no picture of the calendar with its days' numbers and results"
if [ "$runs" = twice ]; then
  run second
  cmp -s "$work/first/KVMASTER.SAV" "$work/second/KVMASTER.SAV" || fail "the two runs saved different master saves"
  (cd "$work/first-out/pictures" && md5sum *) >"$work/pictures1"
  (cd "$work/second-out/pictures" && md5sum *) >"$work/pictures2"
  cmp -s "$work/pictures1" "$work/pictures2" || fail "the two runs showed different pictures"
fi
echo "season: passed"
