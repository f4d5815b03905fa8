#!/bin/sh
# A season whose disk turns read-only: the first run sets up a season of 26
# games of 1 inning through the screens by keys and simulates it to the
# All-Star game, then quits; the second, on the same install folder made
# read-only, loads the slot (which changes nothing: no notice), hands the
# All-Star game to the computer and simulates it, is told that the league
# could not be saved and the game is not counted, and stops with Esc; the
# fourth, read-only too, creates two players in the manager's screens, is
# told of each (Enter goes on) and, quitting, that what was changed is not
# kept; the third, on the folder writable again, loads the slot and
# simulates to the end of the regular season. Checked: every run ends with
# exit 0; the second and the fourth leave the files byte for byte as the
# first saved them, and their debug logs hold their notices; the third
# goes on from the first's save, every club ending with its 26 games and
# the tie-break games the viewer shows it played, none counted twice. Last,
# the master cut to half is kept aside and the league goes on from the
# season's slot file, said on screen.
# Arguments: the korva program, the mkdisc tool, the korvaseason viewer.
korva="$1" mkdisc="$2" viewer="$3"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "savefail: $1"; tail -c 2000 "$work/out" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC KORVA_HOST=headless
unset KORVA_SNAPSHOT

# As the season test: the wheel to the season, slot 1 named "pen", 26
# games of 1 inning, the schedule's Enter simulates to the All-Star game;
# Esc goes back to the set-up, to the main menu, to its quit question.
# A key after a simulation waits 300 s of the PC's clock: the whole regular
# season, 364 games held 0.6 s each with the clinches' holds, is some 230 s
# (a key pressed sooner would stop it); a pass of tie-break games, a few
# games, 60 s. Every second waited beyond the simulation's end is a second
# of the calendar drawn, which under the sanitizers is host time.
cat >"$work/first" <<'KEYS'
20000 tap left
+1500 tap left
+1500 tap enter
+1500 tap enter
+800 tap p
+300 tap e
+300 tap n
+500 tap enter
+3000 tap enter
+1000 tap right
+600 tap enter
+1000 tap down
+1000 tap enter
+1000 tap right
+600 tap enter
+1000 tap down
+1000 tap down
+1000 tap enter
+3000 tap enter
+300000 tap esc
+3000 tap esc
+3000 tap esc
+20000 tap esc
+1500 tap up
+800 tap enter
KEYS
# The season's question opens on "continue": Enter takes the list, Enter
# loads slot 1. Each notice takes a key once it has stood 1.5 s.
cat >"$work/second" <<'KEYS'
20000 tap left
+1500 tap left
+1500 tap enter
+1500 tap enter
+1500 tap enter
+4000 tap enter
+4000 tap slash
+1500 tap enter
+8000 tap esc
KEYS
# The manager is the main menu's sixth item. Leaving the main menu is the
# first notice: the files hold the season's mode, which the main menu
# left. Create-a-player is the third item to the left of the manager's
# first, player information, to which the manager's menu comes back: a
# name typed, the batter's ratings, stored, the confirmation read; the
# notice as the screen is left. Twice, then back to the main menu, its quit
# question, and the notice at the quit.
createplayer() {
  printf '+1500 tap left\n+700 tap left\n+700 tap left\n+700 tap enter\n+1500 tap slash\n'
  for letter in $(echo "$1" | sed 's/./& /g'); do printf '+300 tap %s\n' "$letter"; done
  printf '+400 tap enter\n+900 tap enter\n+1000 tap enter\n+2500 tap enter\n'
}
{
  printf '20000 tap left\n+700 tap left\n+700 tap left\n+700 tap left\n+700 tap left\n'
  printf '+900 tap enter\n+2500 tap enter\n'
  createplayer ann
  createplayer bob
  printf '+1500 tap esc\n+1500 tap esc\n+1500 tap up\n+800 tap enter\n+2500 tap enter\n'
} >"$work/fourth"
# The slot loaded (the standings, then the schedule), the All-Star game
# handed to the computer, simulated to the last day; its tie-break games
# played; back to the main menu and quit.
cat >"$work/third" <<'KEYS'
20000 tap left
+1500 tap left
+1500 tap enter
+1500 tap enter
+1500 tap enter
+4000 tap enter
+4000 tap slash
+1500 tap enter
+300000 tap enter
+60000 tap esc
+3000 tap esc
+20000 tap esc
+1500 tap up
+800 tap enter
KEYS

# One run: the script's name, then settings of the PC for this run.
run() {
  name=$1
  shift
  env KORVA_DRIVE_C="$work/install" KORVA_SCRIPT="$work/$name" KORVA_DEBUGLOG="$work/$name.log" "$@" \
    timeout 1800 "$korva" >"$work/out" 2>&1
}

cp -r "$work/fresh" "$work/install"
run first
code=$?
[ $code -eq 0 ] || fail "first run: exit code $code"
cp "$work/install/KVMASTER.SAV" "$work/master1"
cp "$work/install/KVSEAS00.SAV" "$work/slot1" || fail "first run: no slot file"
"$viewer" save "$work/master1" >"$work/view1" || fail "the viewer refused the first master"

run second KORVA_DRIVE_C_READONLY=1
code=$?
[ $code -eq 0 ] || fail "read-only run: exit code $code"
grep -q "notice: The league could not be saved: the disk or folder is read-only" "$work/second.log" ||
  fail "read-only run: no notice"
grep -q "notice: The last game is not counted" "$work/second.log" || fail "read-only run: the game was not said uncounted"
cmp -s "$work/install/KVMASTER.SAV" "$work/master1" || fail "read-only run: the master changed"
cmp -s "$work/install/KVSEAS00.SAV" "$work/slot1" || fail "read-only run: the slot changed"
ls "$work/install" | grep -q '\$\$' && fail "read-only run: side files left"

# After the first notice each created player is told, as the league
# (which holds him), not as the open season; the quit tells that they are
# not kept.
run fourth KORVA_DRIVE_C_READONLY=1
code=$?
[ $code -eq 0 ] || fail "created players: exit code $code"
told() { grep -c "notice: $1" "$work/fourth.log"; }
[ "$(told 'The league could not be saved: the disk or folder is read-only')" -eq 4 ] ||
  fail "created players: not told of each and at the quit"
[ "$(told 'What you changed is kept until a save succeeds.')" -eq 3 ] ||
  fail "created players: not told of each"
[ "$(grep -c ' slot [01] id 70[12]' "$work/fourth.log")" -eq 2 ] || fail "created players: not two created"
[ "$(grep 'notice: What you changed' "$work/fourth.log" | tail -n 1)" = \
  "notice: What you changed since the last save is not kept." ] || fail "created players: the quit said nothing"
[ "$(told 'The season')" -eq 0 ] || fail "created players: told as the season"
cmp -s "$work/install/KVMASTER.SAV" "$work/master1" || fail "created players: the master changed"
cmp -s "$work/install/KVSEAS00.SAV" "$work/slot1" || fail "created players: the slot changed"
ls "$work/install" | grep -q '\$\$' && fail "created players: side files left"

run third
code=$?
[ $code -eq 0 ] || fail "third run: exit code $code"
"$viewer" save "$work/install/KVMASTER.SAV" >"$work/view3" || fail "the viewer refused the third master"
# Each club's games: the season's 26 and the games of each tie-break it
# was listed in (a tie of n clubs plays each against every other once, so
# n - 1 games a pass). A slot's record holds its last pass only: a slot
# played off more than once could have given a club up to one game less
# than the slot's clubs (a wild card: its league's 14) in each earlier
# pass, so there the count is bounded; with one pass it is exact, and a
# game counted twice shows.
awk -v season=26 '
  /^division +[0-9]+ +W / { division = $2; next }
  /^  team / { games[$2] = $NF; club[$2] = division; clubs[division]++; next }
  / winner .* tie-break passes/ {
    slot = $1 == "division" ? "d" $2 : "w" $3
    for (i = 1; i < NF; i++) if ($i == "passes") { passes[slot] = $(i + 1) + 0 }
    for (i = 1; i + 2 <= NF; i++) if ($i == "team") {
      record = $(i + 2); sub(",", "", record); split(record, wl, "-")
      tiegames[$(i + 1)] += wl[1] + wl[2]
    }
  }
  END {
    for (t in games) {
      low = season + tiegames[t]; high = low
      d = "d" club[t]; w = "w" (t + 0 < 14 ? 0 : 1)
      if (passes[d] > 1) high += (passes[d] - 1) * (clubs[club[t]] - 1)
      if (passes[w] > 1) high += (passes[w] - 1) * 13
      if (games[t] < low || games[t] > high) {
        printf "team %d: %d games, expected %d", t, games[t], low
        if (high > low) printf " to %d", high
        printf "\n"; bad = 1
      }
    }
    exit bad
  }' "$work/view3" >"$work/out" || fail "a club without its 26 games and its tie-break games after the resumed season"
[ "$(grep -c '^  team ' "$work/view3")" -eq 28 ] || fail "the viewer lists no 28 clubs"

# The master cut to half, as a failing disk leaves it: the fifth run keeps
# it aside as KVMASTER.BAD, says so on screen (Enter closes the notice over
# the main menu) and on the error output, and goes on from KVSEAS00.SAV,
# the copy the third run's last save wrote with it: the league whole, but
# for the options the main menu changed (the mode, bytes 0 and 41).
cp "$work/install/KVMASTER.SAV" "$work/master3"
head -c 39359 "$work/master3" >"$work/install/KVMASTER.SAV"
cp "$work/install/KVMASTER.SAV" "$work/cut"
printf '20000 tap enter\n+3000 tap esc\n+1500 tap up\n+800 tap enter\n' >"$work/fifth"
run fifth
code=$?
[ $code -eq 0 ] || fail "cut master: exit code $code"
cmp -s "$work/install/KVMASTER.BAD" "$work/cut" || fail "cut master: not kept as KVMASTER.BAD"
grep -q "KVMASTER.SAV HAS 39359 BYTES, A SAVE HAS 78719; IT IS KEPT AS KVMASTER.BAD; THE LEAGUE IS TAKEN FROM ITS NEWEST WHOLE COPY, KVSEAS00.SAV" "$work/out" ||
  fail "cut master: not named on the error output"
grep -q "notice: The save of your league is damaged:" "$work/fifth.log" || fail "cut master: no notice"
grep -q "notice: whole copy, KVSEAS00.SAV, saved " "$work/fifth.log" || fail "cut master: the notice names no copy"
[ "$(cmp -l "$work/install/KVMASTER.SAV" "$work/master3" | awk '$1 != 1 && $1 != 42' | wc -l)" -eq 0 ] ||
  fail "cut master: the league differs from the third run's"
echo "savefail: passed"
