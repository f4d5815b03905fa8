#!/bin/sh
# Runs the game in its SDL window on a virtual X display and photographs
# the screen on the way from the start into a match: the held screens, the
# intro movie, the main menu, the team select, the controllers, the
# pre-game options, the match; then the match in a window resized to
# 1000 x 800, in the desktop's full screen (Alt+Enter) and back in the
# window (Alt+Enter again); the pause menu quits the match and the main
# menu quits the game. Each photograph prints the window's place; the
# program's own snapshot (F12) is taken in the match as well.
# A window manager is started when one is there (evilwm): without one the
# desktop's full screen is only what SDL can do on its own, and the X
# window keeps its size.
# Run by hand (about two minutes on the real clock; the menus' keys follow
# the game's debug log, the match's are typed on the wall clock):
#   xvfb-run -a -s "-screen 0 1280x1024x24" tests/programs/window.sh \
#     build/shell/korva build/tools/mkdisc [folder for the pictures]
# Exit code 0 when the game quit with 0 and every photograph was taken.
korva="$1" mkdisc="$2" out="${3:-window-shots}"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "$game" ] && kill "$game" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null' EXIT
fail() { echo "window: $1"; cat "$work/err" 2>/dev/null | tail -20; exit 1; }
[ -n "$DISPLAY" ] || fail "no X display (run under xvfb-run)"
mkdir -p "$out" || fail "cannot make $out"

. "$here"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

wm=
if command -v evilwm >/dev/null; then
  evilwm -fn cursor 2>/dev/null &
  wm=$!
  sleep 1
fi

start=$(date +%s)
env KORVA_HOST=sdl KORVA_SNAPSHOT="$work/f12.png" KORVA_DEBUGLOG="$work/log" timeout 1200 "$korva" \
  >"$work/out" 2>"$work/err" &
game=$!

# Waits until the given second since the start.
at() {
  while [ $(( $(date +%s) - start )) -lt "$1" ]; do
    kill -0 "$game" 2>/dev/null || fail "the game ended early"
    sleep 0.2
  done
}
# Waits until the game's debug log holds the text (at most 300 s).
logged() {
  i=0
  until grep -q "$1" "$work/log" 2>/dev/null; do
    [ $i -lt 1500 ] || fail "\"$1\" did not come within 300 s"
    kill -0 "$game" 2>/dev/null || fail "the game ended early"
    sleep 0.2
    i=$((i + 1))
  done
}
# Types the keys of a script in the headless back-end's form. In the menus
# they follow the game's debug log (xkeys.py): each key is held until a
# frame has read it, and typed again when the screen, still moving, did not
# take it. In the match, which writes nothing of its keys there, they are
# typed on the wall clock.
keys() {
  printf '%s\n' "$@" >"$work/keys"
  python3 "$here/xkeys.py" "$work/keys" "$work/log" "$game" || fail "the keys could not be typed"
}
matchkeys() {
  printf '%s\n' "$@" >"$work/keys"
  python3 "$here/xkeys.py" "$work/keys" || fail "the keys could not be typed"
}
shot() {
  place=$(python3 "$here/xshot.py" shot "$out/$1.png") || fail "no photograph $1"
  echo "$1: window at $place"
}
# A menu screen stands open once more (the log holds one line a time it
# opened): its shot is taken then.
opened() { # SCREEN TIMES
  i=0
  until [ "$(cat "$work/log" 2>/dev/null | grep -c "FE_StepScreen: screen $1 open")" -ge "$2" ]; do
    [ $i -lt 1500 ] || fail "screen $1 did not open within 300 s"
    sleep 0.2
    i=$((i + 1))
  done
}

at 5;  shot 01-held-screen
at 12; shot 02-intro-movie
opened 2 1; shot 03-main-menu
keys "0 tap enter";  opened 3 1; shot 04-team-select
keys "0 tap enter";  opened 6 1; shot 05-controllers
keys "0 tap enter";  opened 11 1; shot 06-pregame
keys "0 tap enter"
# The match has placed its players; its first pitch follows within seconds.
logged "Umpire 0"; sleep 10; shot 07-match
matchkeys "0 tap f12"
# The picture is written by the frame that reads the key (at most 60 s).
i=0
until [ -s "$work/f12.png" ] || [ $i -ge 300 ]; do sleep 0.2; i=$((i + 1)); done
sleep 0.5
cp "$work/f12.png" "$out/07-match-f12.png" 2>/dev/null || fail "F12 wrote no picture"
python3 "$here/xshot.py" resize 1000 800; sleep 2; shot 08-match-1000x800
python3 "$here/xshot.py" resize 1280 960; sleep 1
matchkeys "0 press lalt" "100 tap enter" "500 release lalt"; sleep 2; shot 09-match-fullscreen
matchkeys "0 press lalt" "100 tap enter" "500 release lalt"; sleep 2; shot 10-match-window
# The pause menu's "Quit Game", then "Yes, quit!": the main menu, which quits.
# Up from "Resume Game" goes round to "Quit Game".
matchkeys "0 tap esc" "+800 tap up" "+800 tap enter" "+1200 tap down" "+800 tap enter"
opened 2 2; shot 11-back-at-menu
keys "0 tap esc" "+1000 tap up" "+800 tap enter"
wait "$game"
code=$?
game=
[ $code -eq 0 ] || fail "exit code $code, expected 0 after quitting"
echo "window: passed; pictures in $out"
