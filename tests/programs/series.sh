#!/bin/sh
# Plays a standalone series headless through the screens by keys, computer
# against computer: the main menu's Series, a new save slot named by keys,
# the team select, the series set-up (3 games of 1 inning), the series
# standings, the controllers, the pre-game options, the match watched, the
# newspaper's series headline, back to the standings; game after game until
# the series is decided, when the standings refuse the next game; then back
# to the main menu, which quits. Twice, from the same fresh disc and install
# folder with the date fixed. Checked: both runs end with exit 0; each game
# was followed by a series headline, the last one (and only it) a won
# series (a decided series gives the finals' paper), so no game was played
# after the decision (the standings' refusal); both runs write the same
# master save and show the same pictures.
# Arguments: the korva program and the mkdisc tool.
korva="$1" mkdisc="$2"
here=$(dirname "$0")
work=$(mktemp -d)
# SERIES_KEEP set keeps the work folder (its pictures) and names it.
if [ -n "$SERIES_KEEP" ]; then echo "series: work in $work"; else trap 'rm -rf "$work"' EXIT; fi
fail() { echo "series: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT

# The main menu stands open by 20 s. Its wheel turns left to the derby,
# the season, then the series; Enter opens the slots (a new disc has none: the list
# of new slots), Enter names slot 1 and the name is typed. The team select
# takes the teams shown; the set-up's wheel: length 7 -> 3 (two steps left
# in its panel), innings 9 -> 1 (one step right), then "start series".
# A game of one inning (with extra innings when tied) ends well within 25
# minutes of the PC's clock; the newspaper waits for a button. F9 leaves
# it, a second F9 passes the standings' wait for a first button (it does
# nothing there), Enter starts the next game. After the decision the
# standings refuse Enter; the keys of a game that is not played fall on
# screens where they do nothing, or are refused.
game=1500000
{
  echo "20000 tap left     # the wheel: the derby"
  echo "+1500 tap left     # the season"
  echo "+1500 tap left     # the series"
  echo "+1500 tap enter    # its slots"
  echo "+1500 tap enter    # slot 1: its name"
  echo "+800 tap c"
  echo "+300 tap u"
  echo "+300 tap p"
  echo "+500 tap enter     # the team select"
  echo "+3000 tap enter    # the series set-up"
  echo "+3000 tap enter    # the length's panel"
  echo "+1000 tap left"
  echo "+600 tap left      # 3 games"
  echo "+600 tap enter"
  echo "+1000 tap left     # the innings"
  echo "+1000 tap enter"
  echo "+1000 tap right    # 1 inning"
  echo "+600 tap enter"
  echo "+1000 tap left     # the injuries"
  echo "+1000 tap left     # start series"
  echo "+1000 tap enter    # the series standings"
  for g in 1 2 3; do
    echo "+3000 tap enter    # game $g: the controllers"
    echo "+1500 tap enter    # the pre-game options"
    echo "+1500 tap enter    # play ball"
    echo "+$game tap f9      # the newspaper read"
    echo "+20000 tap f9      # the standings"
  done
  echo "+3000 tap enter    # refused once the series is decided"
  echo "+3000 tap esc      # the main menu"
  echo "+3000 tap esc      # the quit question, on \"no\""
  echo "+1500 tap up"
  echo "+800 tap enter"
} >"$work/script"

run() {
  dir="$work/$1" out="$work/$1-out"
  rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out/pictures"
  env KORVA_DRIVE_C="$dir" KORVA_HOST=headless KORVA_SCRIPT="$work/script" \
    KORVA_SNAPSHOTS="$out/pictures" KORVA_SNAPSHOT_MS=1000 KORVA_DEBUGLOG="$out/debuglog" \
    timeout 5400 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -ne 124 ] || fail "$1: the series did not end within the bound"
  [ $code -eq 0 ] || fail "$1: exit code $code, expected 0"
  log="$out/debuglog"
  tr '\r' '\n' <"$log" | grep -a "TITLE STRING: " >"$out/headlines"
  games=$(grep -c "Series!" "$out/headlines")
  won=$(grep -c -e " win Series!" -e " Win World Series!" "$out/headlines")
  [ "$games" -ge 2 ] && [ "$games" -le 3 ] || fail "$1: $games series headlines, expected 2 or 3"
  [ "$games" -eq "$(wc -l <"$out/headlines")" ] || fail "$1: a headline that is not the series'"
  # Decided once, by the last game: no game after the decision.
  [ "$won" -eq 1 ] && tail -1 "$out/headlines" | grep -q -e " win Series!" -e " Win World Series!" ||
    fail "$1: the series was not won by its last game"
  [ -f "$dir/KVMASTER.SAV" ] || fail "$1: no master save"
  echo "series: $1: $games games, $(ls "$out/pictures" | wc -l) pictures"
}

run first
run second
cmp -s "$work/first/KVMASTER.SAV" "$work/second/KVMASTER.SAV" || fail "the two runs saved different master saves"
(cd "$work/first-out/pictures" && md5sum *) >"$work/pictures1"
(cd "$work/second-out/pictures" && md5sum *) >"$work/pictures2"
cmp -s "$work/pictures1" "$work/pictures2" || fail "the two runs showed different pictures"
echo "series: passed"
