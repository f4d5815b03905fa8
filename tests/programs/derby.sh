#!/bin/sh
# Plays a home run derby headless through its screens by keys: the main
# menu's Home Run Derby (a new disc has no records: the set-up opens), the
# set-up's choices kept (one batter, 5 rounds), the batters' screen with the
# shown club's top home run hitter put in the place, the controllers (none:
# the computer swings), the park, the derby played to its end, the results,
# the question to play again answered "no", the records, and on to the main
# menu, which quits. Checked: exit 0; the question was shown with both of
# its answers, NO lit; the derby's one batter came up and
# the derby ended with its records entered, once; the master save keeps no
# record of 0 feet: when the batter homered his longest home run is the best
# record, a player of the picked club, and when he did not there is none.
# Arguments: the korva program and the mkdisc tool; a third, a folder that
# keeps the pictures.
korva="$1" mkdisc="$2" keep="$3"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "derby: $1"; tail -c 2000 "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800 TZ=UTC
unset KORVA_SNAPSHOT

# The main menu stands open by 20 s; its wheel turns left to the derby. A
# screen takes keys once it has slid open, so each key waits for the
# screen before it. The batters' screen shows club 14, its players by last
# season's home runs: "/" puts the first in the place. The park takes a
# first Enter for a look at it, a second to play there. The derby of one
# batter and 5 rounds takes about a minute of the PC's clock; the results
# wait four (a key that came while it is played would reach the match: its
# Esc opens the pause menu). The main menu the derby's end leads to stands
# third in that flow: its Esc goes back to the records, so the
# exhibition's team select is opened and left, and the menu's Esc then
# asks to quit.
derby=240000
cat >"$work/script" <<EOF
20000 tap left     # the wheel: the derby
+1500 tap enter    # the set-up
+3000 tap enter    # the batters
+3000 tap slash    # the top hitter in the place
+1500 tap enter    # the controllers
+3000 tap enter    # the park
+3000 tap enter    # a look at it
+1500 tap enter    # played here: the derby
+$derby tap enter  # the results read
+7000 tap enter    # the question, on "no", looked at a while
+3000 tap enter    # the records: on to the main menu
+20000 tap right   # the exhibition
+1500 tap enter    # its team select
+3000 tap esc      # the main menu, at its flow's start
+20000 tap esc     # the quit question, on "no"
+1500 tap up
+800 tap enter
EOF

mkdir "$work/pictures"
# The bound: the derby takes 185 s of the host's time under the sanitizers
# on 8 cores at load 25; 2400 s allow ten times and more.
env KORVA_HOST=headless KORVA_SCRIPT="$work/script" KORVA_SNAPSHOTS="$work/pictures" \
  KORVA_SNAPSHOT_MS=1000 KORVA_DEBUGLOG="$work/debuglog" \
  timeout 2400 "$korva" >"$work/out" 2>"$work/err"
code=$?
if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$work"/pictures/* "$keep/"; fi
[ $code -ne 124 ] || fail "the derby did not end within the bound"
[ $code -eq 0 ] || fail "exit code $code, expected 0"
log="$work/debuglog"
[ "$(tr '\r' '\n' <"$log" | grep -a -c "New derby batter")" -ge 1 ] || fail "no batter came up"
[ "$(tr '\r' '\n' <"$log" | grep -a -c "records entered")" -eq 1 ] ||
  fail "the derby's records were not entered once"

# The question to play the same derby again, standing still: its words,
# both answers, YES above and NO below, NO lit. The hash is of the raw
# picture the snapshot records, taken from a run's snapshot that was
# looked at and showed just that; a question that shows one answer at a
# time, or lights YES, is another picture. New art or fonts for the
# screen change it: look at the new snapshot (a folder as the third
# argument keeps them) before taking its hash.
QUESTION="640x480 91d66a56f7bcc561"
. "$here"/picture.sh
asked=0
for p in "$work"/pictures/*.png; do
  [ "$(rawpicture "$p")" = "$QUESTION" ] && asked=1
done
[ $asked -eq 1 ] || fail "no picture of the question with both answers and NO lit"

# The master save: the derby records (4 bytes each from byte 1570, entry 9
# the best: id, distance) and the rosters (72 bytes a club from byte 1610,
# the ids from byte 22 of each).
save="$work/install/KVMASTER.SAV"
[ -f "$save" ] || fail "no master save"
word() { od -An -td2 -j"$1" -N2 "$save" | tr -d ' '; }
e=0
while [ $e -lt 10 ]; do
  if [ "$(word $((1570 + e * 4)))" -ge 0 ] && [ "$(word $((1572 + e * 4)))" -le 0 ]; then
    fail "entry $e is a record of $(word $((1572 + e * 4))) feet"
  fi
  e=$((e + 1))
done
best=$(word 1606)
longest=$(tr '\r' '\n' <"$log" | grep -a "Derby batter" | head -n 1)
case "$longest" in
*"no home run"*)
  [ "$best" -lt 0 ] || fail "a record ($best) for a derby without a home run"
  echo "derby: no home run, no record, $(ls "$work/pictures" | wc -l) pictures"
  echo "derby: passed"
  exit 0
  ;;
*"longest home run"*) ;;
*) fail "the derby's batter was not entered: '$longest'" ;;
esac
feet=$(echo "$longest" | sed 's/.*longest home run \([0-9]*\) feet.*/\1/')
[ "$best" -ge 0 ] || fail "no derby record"
[ "$(word 1608)" = "$feet" ] || fail "the best record is $(word 1608) feet, his longest $feet"
s=0 found=0
while [ $s -lt 25 ]; do
  [ "$(word $((1610 + 14 * 72 + 22 + s * 2)))" = "$best" ] && found=1
  s=$((s + 1))
done
[ $found -eq 1 ] || fail "the best record ($best) is no player of club 14"
echo "derby: best record player $best, $(word 1608) feet, $(ls "$work/pictures" | wc -l) pictures"
echo "derby: passed"
