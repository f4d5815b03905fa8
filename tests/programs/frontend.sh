#!/bin/sh
# Runs the game's menus from a freshly made sample disc and install folder:
# scripted keys go from the main menu through the team select, the
# controllers and the pre-game options to the stadium select and back, then
# quit from the main menu (exit 0, the text screen given back). The master
# save keeps the teams, cameras and wind chosen, and a second start reads
# them back. Through the exhibition's screens the game reaches the match,
# which the pause menu quits, back to the main menu. Left alone, the main menu goes to the attract mode, and a key
# there comes back to the menu.
# Arguments: the korva program, the mkdisc tool. With a third argument
# "sdl" the walk runs in a window (under Xvfb), its keys typed through XTEST
# as the game's debug log shows each screen open and each key taken.
korva="$1" mkdisc="$2" mode="${3:-headless}"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "frontend: $1"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

# The walk waits for each screen it comes to to stand open (the front end
# writes "FE_StepScreen: screen <id> open" to its debug console): the main
# menu (2) after the start-up's pictures and movie, the team select (3),
# the controllers (6), the pre-game options (11) and the stadium select
# (4). Headless the waits are on the PC's clock; in a window they are on
# the host's, and each key is held until a frame has read it, and typed
# again when the screen, still moving, did not take it (xkeys.py).
cat >"$work/walk" <<'EOF'
0 await 300000 FE_StepScreen: screen 2 open
+1000 tap enter     # exhibition: the team select
+0 await 60000 FE_StepScreen: screen 3 open
+500 tap right      # home team 6 -> 7
+600 tap slash      # the visitors' side
+600 tap right      # visitors 14 -> 15
+1500 tap enter     # the controllers
+0 await 60000 FE_StepScreen: screen 6 open
+500 tap left       # key set 1 plays at home
+1500 tap enter     # the pre-game options
+0 await 60000 FE_StepScreen: screen 11 open
+500 tap right
+500 tap right
+500 tap right
+700 tap enter      # the stadium select
+0 await 60000 FE_StepScreen: screen 4 open
+500 tap right
+600 tap enter      # look at the park
+1200 tap enter     # and take it: back to the pre-game, on the stadium
+0 await 60000 FE_StepScreen: screen 11 open
+500 tap right
+500 tap right
+700 tap enter      # fielding camera: automatic -> following high
+700 tap down
+500 tap enter
+700 tap left
+700 tap enter      # batting camera: medium -> high
+700 tap up
+500 tap enter
+700 tap right
+500 tap right
+500 tap right
+700 tap enter      # wind: on -> off
+500 tap right
+500 tap enter
+1000 tap esc       # back to the controllers
+0 await 60000 FE_StepScreen: screen 6 open
+500 tap esc        # the team select
+0 await 60000 FE_StepScreen: screen 3 open
+500 tap esc        # the main menu
+0 await 60000 FE_StepScreen: screen 2 open
+500 tap esc        # the quit question, on "no"
+1500 tap up
+800 tap enter
EOF

# A second start that passes through the same screens and quits.
cat >"$work/again" <<'EOF'
20000 tap enter
+1500 tap enter
+1500 tap enter
+1500 tap esc
+1500 tap esc
+1500 tap esc
+1500 tap esc
+1500 tap up
+800 tap enter
EOF

# Options bytes of the master save: 3 fieldcam, 4 batcam, 10 and 11 the
# teams, 42 the flags' second byte (bit 0 wind, bit 2 the zone camera).
master() { od -An -tu1 -j"$1" -N1 "$work/install/KVMASTER.SAV" | tr -d ' '; }
checkmaster() {
  [ -f "$work/install/KVMASTER.SAV" ] || fail "$1: no master save"
  [ "$(master 10)" = 7 ] || fail "$1: home team $(master 10), expected 7"
  [ "$(master 11)" = 15 ] || fail "$1: visiting team $(master 11), expected 15"
  [ "$(master 3)" = 2 ] || fail "$1: fielding camera $(master 3), expected 2"
  [ "$(master 4)" = 2 ] || fail "$1: batting camera $(master 4), expected 2"
  [ $(( $(master 42) & 5 )) = 0 ] || fail "$1: wind or zone camera still set ($(master 42))"
}

# The last picture is the text screen, given back at the end (640 x 400).
. "$here/picture.sh"
checktextscreen() {
  last=$(ls "$work/pictures" | tail -1)
  raw=$(rawpicture "$work/pictures/$last")
  [ "${raw%% *}" = 640x400 ] || fail "$1: the text screen was not given back (${raw:-no record})"
}

# The bound: the longest run, the match played, takes 53 s of the host's
# time under the sanitizers on 8 cores at load 30; 600 s allow ten times.
run() {
  script="$1"; shift
  rm -rf "$work/pictures"; mkdir "$work/pictures"
  env "$@" KORVA_HOST=headless KORVA_SCRIPT="$script" KORVA_SNAPSHOTS="$work/pictures" \
    KORVA_SNAPSHOT_MS=250 timeout 600 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  # A wait of the script that ran out: a screen that never opened.
  if grep -q "not printed within" "$work/err"; then
    fail "$(basename "$script"): $(grep -m1 "not printed within" "$work/err")"
  fi
}

if [ "$mode" = sdl ]; then
  # The same walk in a window on the real clock; the keys come through X,
  # each as the game's log shows it ready for it. The walk takes a minute
  # of the host's time under the sanitizers at load 20 on 8 cores, two with
  # a quarter of a core; the bound allows ten times the second.
  env KORVA_HOST=sdl KORVA_SNAPSHOT="$work/last.png" KORVA_DEBUGLOG="$work/debuglog" \
    timeout 1200 "$korva" >"$work/out" 2>"$work/err" &
  game=$!
  python3 "$here/xkeys.py" "$work/walk" "$work/debuglog" $game >"$work/keys" 2>&1 ||
    { kill $game 2>/dev/null; fail "sdl: $(cat "$work/keys")"; }
  wait $game
  code=$?
  [ $code -eq 0 ] || fail "sdl: exit code $code, expected 0 after quitting"
  checkmaster sdl
  echo "frontend (sdl): passed; $(grep -c "typed again" "$work/keys") keys typed again"
  exit 0
fi

run "$work/walk"
[ $code -eq 0 ] || fail "walk: exit code $code, expected 0 after quitting"
checkmaster walk
checktextscreen walk
count=$(ls "$work/pictures" | wc -l)
[ "$count" -ge 150 ] || fail "walk: only $count pictures"

run "$work/again"
[ $code -eq 0 ] || fail "restart: exit code $code, expected 0"
checkmaster restart

# Straight through the exhibition's screens, the pre-game's last choice
# starts the match; its first pitches are thrown by 45 s. There the pause
# menu (Esc) and its last line, "Quit Game", then "Yes, quit!" end it as
# aborted: the front end opens again at the main menu, which quits. A match
# that does not reach the pause menu or does not let go runs into the bound.
cat >"$work/play" <<'EOF'
20000 tap enter
+1500 tap enter
+1500 tap enter
+1500 tap enter
45000 tap esc       # the pause menu, on "Resume Game"
+400 tap up         # "Quit Game", round from the top
+600 tap enter      # the quit panel, on "No, don't"
+800 tap down
+600 tap enter      # "Yes, quit!": back to the main menu
+4000 tap esc
+1500 tap up
+800 tap enter
EOF
rm -f "$work/debuglog"
run "$work/play" KORVA_DEBUGLOG="$work/debuglog"
[ $code -ne 124 ] || fail "play: the match did not end within the bound"
[ $code -eq 0 ] || fail "play: exit code $code, expected 0 after quitting the match and the menu"
grep -q "InitGame type 0 h 7 a 15" "$work/debuglog" || fail "play: the match was not set up for the teams chosen"
grep -q "Umpire 0" "$work/debuglog" || fail "play: the match did not place its players"
checktextscreen play

# Left alone the menu goes to the attract mode a minute after its last key
# (F9 at 30 s, which does nothing else there): its logo movie starts at about
# 91 s, and a key in it comes back to the title and the menu, which quits.
cat >"$work/attract" <<'EOF'
30000 tap f9
91800 tap space
100000 tap esc
+1500 tap up
+800 tap enter
EOF
rm -f "$work/debuglog"
run "$work/attract" KORVA_DEBUGLOG="$work/debuglog"
[ $code -eq 0 ] || fail "attract: exit code $code, expected 0 after coming back and quitting"
grep -q "InitGame type 0 .* il 1" "$work/debuglog" || fail "attract: no demo game was set up"
checktextscreen attract
echo "frontend ($mode): passed"
