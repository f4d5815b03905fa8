#!/bin/sh
# A three-inning exhibition game headless with a person on the home side
# (key set 1, moved to the home column on the controller select) and the
# computer on the visitors'. The keys come in a round of 85 s. Its first
# half: right Shift (button 1: a fastball from the mound, a swing at the
# plate) tapped once, '.' (button 3: a change-up, a bunt) tapped 3.15 s
# later and every 0.3 s for 3 s (one of the taps meets the pitch in the air),
# then six times right Shift held with the stick right for 5 s, 1 s apart
# (a breaking pitch from the mound; at the plate no swing, as the press
# comes before the pitch: the batter takes the pitch, and a runner of his
# on first leads off and, the hold past 20 ticks, is sent at the pitch; in
# the field the held stick runs the fielder his controller steers). Its
# second half: a pause of 1 s and seven such holds, no swing and no bunt.
# The person cannot see the pitch, so his swings and bunts come at blind
# moments: tapped in every round, they added a strike to nearly every
# plate appearance, and he went 0 for 6 with no walk. He takes every pitch
# for half the time, as a patient batter does, and so works deep counts
# and walks against today's computer pitcher, who puts about three
# pitches in five in the zone; three innings give him about nine plate
# appearances. Checked:
# - the game ends and its box score holds (korvabox); the home side struck
#   out, one of its batters reached base (a hit or a walk), its runner
#   tried a steal, and one of its batters bunted the ball into play;
# - the same keys twice give the same game: the same box score, master save
#   and pictures;
# - without the keys the home side does nothing: its pitcher never throws,
#   and the game stands still at the first pitch until it is quit;
# - in the field the person's stick runs his fielder: one inning in which
#   he only pitches (button 1 every 6 s) against the same inning in which,
#   after each pitch, he takes the fielder nearest the ball (button 2) and
#   holds the stick up for 3 s. Until the visitors' first ball in play the
#   two are the same game; the fielder sent off by the stick leaves the ball
#   that the computer would have run him to, and the visitors' batting line,
#   made while the person fields, is another.
# Arguments: the korva program, the mkdisc tool, the korvabox checker.
korva="$1" mkdisc="$2" korvabox="$3"
work=$(mktemp -d)
# HUMANGAME_KEEP set keeps the work folder (its pictures) and names it.
if [ -n "$HUMANGAME_KEEP" ]; then echo "humangame: work in $work"; else trap 'rm -rf "$work"' EXIT; fi
fail() { echo "humangame: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$(dirname "$0")"/disc.sh
sampledisc "$work/disc" "$work/fresh" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT KORVA_SNAPSHOTS

# The menus up to the first pitch (the main menu stands open by 20 s). The
# moment the exhibition is chosen seeds the game's random numbers; 20.05 s
# is the first of 20.00 s, 20.01 s ... whose keyed game shows everything
# checked below (at 20.00 s the game of today's match runs past the hour,
# its person's pitcher hit all round).
menus() {
  echo "20050 tap enter     # exhibition: the team select"
  echo "+1500 tap enter     # the controllers"
  echo "+1500 tap left      # key set 1 to the home side"
  echo "+1500 tap enter     # the pre-game options"
  echo "+1500 tap enter     # play ball"
}
# The three innings end well before 60 minutes of the PC's clock; the window
# is then closed (the game record is written when the match ends).
{
  menus
  t=60000 n=0
  while [ $t -lt 3600000 ]; do
    case $((n % 16)) in
    0) echo "$t tap rshift" ;;
    1)
      for d in 150 450 750 1050 1350 1650 1950 2250 2550 2850; do echo "$((t + d)) tap period"; done
      ;;
    8) t=$((t - 2000)) ;; # the patient half: a pause of 1 s, then holds only
    *)
      echo "$t press right"
      echo "$((t + 300)) press rshift"
      echo "$((t + 5000)) release rshift"
      echo "$((t + 5100)) release right"
      t=$((t + 3000))
      ;;
    esac
    t=$((t + 3000)) n=$((n + 1))
  done
  echo "3610000 quit"
} >"$work/keys"
{
  menus
  echo "400000 quit"
} >"$work/nokeys"
# The person who pitches only, and the one who also fields with the stick.
{
  menus
  t=60000
  while [ $t -lt 900000 ]; do
    echo "$t tap rshift"
    t=$((t + 6000))
  done
  echo "910000 quit"
} >"$work/pitchkeys"
{
  menus
  t=60000
  while [ $t -lt 900000 ]; do
    echo "$t tap rshift"
    echo "$((t + 2000)) tap slash"
    echo "$((t + 2100)) press up"
    echo "$((t + 5000)) release up"
    t=$((t + 6000))
  done
  echo "910000 quit"
} >"$work/fieldkeys"

# The pictures (a PNG file for each new one, most of a run's host time)
# are taken only in the runs whose pictures are compared: "pictures" as a
# third argument.
run() {
  dir="$work/$1" out="$work/$1-out"
  rm -rf "$dir" "$out"; cp -r "$work/fresh" "$dir"; mkdir -p "$out/pictures"
  shots=
  [ "$3" = pictures ] && shots="$out/pictures"
  env KORVA_DRIVE_C="$dir" KORVA_HOST=headless KORVA_INNINGLIMIT=${innings:-2} \
    KORVA_SCRIPT="$work/$2" ${shots:+KORVA_SNAPSHOTS="$shots" KORVA_SNAPSHOT_MS=1000} \
    KORVA_DEBUGLOG="$out/debuglog" KORVA_GAMERECORD="$out/game.rec" \
    timeout 3000 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -ne 124 ] || fail "$1: the game did not end within the bound"
  [ $code -eq 0 ] || fail "$1: exit code $code, expected 0"
  grep -q "InitGame type 0" "$out/debuglog" || fail "$1: no game was set up"
}

played() {
  name=$1 out="$work/$1-out"
  [ -f "$out/game.rec" ] || fail "$name: the game did not end (no game record)"
  "$korvabox" "$out/game.rec" 1 >"$out/box" || { cat "$out/box"; fail "$name: the box score does not hold"; }
  home=$(sed -n 's/^  home batting: //p' "$out/box")
  # AB n H n K n BB n SB n CS n
  set -- $home
  [ "${6:-0}" -ge 1 ] || fail "$name: the home side never struck out ($home)"
  [ $((${4:-0} + ${8:-0})) -ge 1 ] || fail "$name: no home batter reached base ($home)"
  # His runner on first is sent by the held stick: a steal tried.
  [ $((${10:-0} + ${12:-0})) -ge 1 ] || fail "$name: the home side never tried a steal ($home)"
  grep -q "Bunt in play by the home" "$out/debuglog" || fail "$name: no home batter bunted the ball into play"
}

innings=3
run first keys pictures
played first
run second keys pictures
played second
cat "$work/first-out/box"
cmp -s "$work/first-out/box" "$work/second-out/box" || fail "the same keys gave another box score"
cmp -s "$work/first/KVMASTER.SAV" "$work/second/KVMASTER.SAV" || fail "the two runs saved different master saves"
(cd "$work/first-out/pictures" && md5sum *) >"$work/pictures1"
(cd "$work/second-out/pictures" && md5sum *) >"$work/pictures2"
cmp -s "$work/pictures1" "$work/pictures2" || fail "the two runs showed different pictures"

# The visitors bat first: with no key the home pitcher holds the ball.
run idle nokeys
[ ! -f "$work/idle-out/game.rec" ] || fail "idle: a game ended without the person's keys"
grep -q "Pitch offsets" "$work/idle-out/debuglog" && fail "idle: a pitch was thrown without a key"
# The stick in the field: one inning each; the visitors bat it while the
# person fields.
innings=1
for name in pitch field; do
  run $name ${name}keys
  out="$work/$name-out"
  [ -f "$out/game.rec" ] || fail "$name: the game did not end (no game record)"
  "$korvabox" "$out/game.rec" 1 >"$out/box" || { cat "$out/box"; fail "$name: the box score does not hold"; }
done
cat "$work/pitch-out/box" "$work/field-out/box"
# Up to the first ball in play (the log marks each) the two games' logs
# are the same: what differs after it is the fielding. (The outfielders'
# setting 7 comes later, once a fielder holds the ball: a comebacker the
# pitcher gathers at once in one game is chased by the stick in the other.)
inplay="Ball in play by the"
upto() { awk -v m="$inplay" 'BEGIN { RS = "\001" } { i = index($0, m); if (i) print substr($0, 1, i + length(m) - 1) }' "$1"; }
for name in pitch field; do
  grep -q "$inplay" "$work/$name-out/debuglog" || fail "$name: no ball was put in play"
done
[ "$(upto "$work/pitch-out/debuglog")" = "$(upto "$work/field-out/debuglog")" ] ||
  fail "the stick's keys changed the game before the first ball in play"
pitched=$(sed -n 's/^  visitors batting: //p' "$work/pitch-out/box")
fielded=$(sed -n 's/^  visitors batting: //p' "$work/field-out/box")
[ "$pitched" != "$fielded" ] || fail "the stick in the field changed no play ($fielded)"
echo "humangame: passed"
