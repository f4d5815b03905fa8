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
# Run by hand (about two minutes on the real clock):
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

"$mkdisc" "$work/disc" "$work/install" || fail "mkdisc failed"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

wm=
if command -v evilwm >/dev/null; then
  evilwm -fn cursor 2>/dev/null &
  wm=$!
  sleep 1
fi

start=$(date +%s)
env KORVA_HOST=sdl KORVA_SNAPSHOT="$work/f12.png" timeout 400 "$korva" >"$work/out" 2>"$work/err" &
game=$!

# Waits until the given second since the start.
at() {
  while [ $(( $(date +%s) - start )) -lt "$1" ]; do
    kill -0 "$game" 2>/dev/null || fail "the game ended early"
    sleep 0.2
  done
}
# Types the keys of a script in the headless back-end's form.
keys() {
  printf '%s\n' "$@" >"$work/keys"
  python3 "$here/xkeys.py" "$work/keys" || fail "the keys could not be typed"
}
shot() {
  place=$(python3 "$here/xshot.py" shot "$out/$1.png") || fail "no photograph $1"
  echo "$1: window at $place"
}

at 5;  shot 01-held-screen
at 12; shot 02-intro-movie
at 22; shot 03-main-menu
keys "0 tap enter";  sleep 3; shot 04-team-select
keys "0 tap enter";  sleep 3; shot 05-controllers
keys "0 tap enter";  sleep 3; shot 06-pregame
keys "0 tap enter"
at 60; shot 07-match
keys "0 tap f12"; sleep 1
cp "$work/f12.png" "$out/07-match-f12.png" 2>/dev/null || fail "F12 wrote no picture"
python3 "$here/xshot.py" resize 1000 800; sleep 2; shot 08-match-1000x800
python3 "$here/xshot.py" resize 1280 960; sleep 1
keys "0 press lalt" "100 tap enter" "500 release lalt"; sleep 2; shot 09-match-fullscreen
keys "0 press lalt" "100 tap enter" "500 release lalt"; sleep 2; shot 10-match-window
# The pause menu's "Quit Game", then "Yes, quit!": the main menu, which quits.
# Up from "Resume Game" goes round to "Quit Game".
keys "0 tap esc" "+800 tap up" "+800 tap enter" "+1200 tap down" "+800 tap enter"
sleep 6; shot 11-back-at-menu
keys "0 tap esc" "+2000 tap up" "+1000 tap enter"
wait "$game"
code=$?
game=
[ $code -eq 0 ] || fail "exit code $code, expected 0 after quitting"
echo "window: passed; pictures in $out"
