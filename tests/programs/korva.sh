#!/bin/sh
# Runs the game headless from a freshly made sample disc and install folder:
# each start-up refusal prints its lines, exits 0 and changes nothing on
# disk (a damaged install.dat stops, naming it); a normal start shows the legal, licence, association and title
# screens and the intro movie, creates the master save, and, left alone at
# the main menu, goes to the attract mode, whose demo game a key ends: back
# at the title and the main menu, which quits with the text screen given
# back.
# Headless, the pictures the screen showed must include the legal, licence,
# association and title pictures exactly as their banks hold them, and the
# master save must hold the defaults byte for byte (startcheck).
# Arguments: the korva program, the mkdisc tool, startcheck. With a fourth
# argument "sdl" the normal start runs in a window (under Xvfb).
korva="$1" mkdisc="$2" startcheck="$3" mode="${4:-headless}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "korva: $1"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

. "$(dirname "$0")"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

listing() { (cd "$work/install" && find . -type f -exec md5sum {} + | sort); }
before=$(listing)

# The bounds. A headless run is timed by the PC's clock: each key script
# ends with the window closed ("quit") at PCBOUND_MS, far past its last key
# and the end it brings (the demo run's keys end at 172 s), so a run that
# meets it did not end by itself, however slow or loaded the machine. The
# host's bound only stops a PC whose clock no longer moves (a loop that
# never waits): the longest run, the demo game, takes 40 s of the host's
# time under the sanitizers on 8 cores at load 20 (230 s at load 40), and
# HOSTBOUND_S allows a machine thirty times slower than the first.
PCBOUND_MS=300000
HOSTBOUND_S=1200
pcbound() { printf '%s quit\n' "$PCBOUND_MS" >>"$1"; }

# Runs the game with extra settings, named for the messages; $code,
# $work/out and $work/err hold what happened. A run past either bound fails.
run() {
  name="$1"; shift
  env "$@" KORVA_HOST=headless timeout "$HOSTBOUND_S" "$korva" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -ne 124 ] || fail "$name: the game did not end within $HOSTBOUND_S s of the host's time"
  if grep -q "^korva: ended by the quit of its script" "$work/err"; then
    fail "$name: the game did not end within $((PCBOUND_MS / 1000)) s of the PC's clock"
  fi
}

refusal() {
  name="$1"; shift
  expected="$1"; shift
  run "$name" "$@"
  [ $code -eq 0 ] || fail "$name: exit code $code, expected 0"
  printf '%s\n' "$expected" >"$work/expected"
  cmp -s "$work/out" "$work/expected" || { diff "$work/expected" "$work/out"; fail "$name: output differs"; }
  [ "$(listing)" = "$before" ] || fail "$name: the install folder changed"
}

refusal windows "Korvane '97 needs to run in full DOS mode, exit and restart your machine
in DOS mode. You may also install and run the Win95 version of Korvane '97" KORVA_ENV_windir='C:\WINDOWS'

# Two bytes short, reported to the byte.
refusal disk "You need more disk space to play Korvane '97. 
You only have 4999998 left on this drive.
You need at least 5000000. " KORVA_DRIVE_C_FREE=4999998

refusal memory "Unfortunately, your machine's free memory does not meet the suggested
requirements for this game.
Your machine needs an additional 1113700 bytes of extended memory
to meet the suggested requirements.
For more information on freeing up memory, please consult the reference card
that came with the game." KORVA_XMS_KB=4096

mv "$work/install/install.dat" "$work/install.dat"
before=$(listing)
refusal install "You must install Korvane '97.
(The game looks for its settings file C:\install.dat, which is not there.)"
mv "$work/install.dat" "$work/install/install.dat"
before=$(listing)

# No extender along the DOS path (C:\) nor in C:\: the stop names the file
# and where it was looked for.
mv "$work/install/DOS4GW.EXE" "$work/DOS4GW.EXE"
before=$(listing)
run "no extender"
[ $code -eq 2 ] || fail "no extender: exit code $code, expected 2"
grep -q "needs the DOS extender DOS4GW.EXE" "$work/out" || fail "no extender: the file is not named"
grep -qF "the folders of PATH (C:\\) and not in C:\\." "$work/out" || fail "no extender: the folders are not named"
[ "$(listing)" = "$before" ] || fail "no extender: the install folder changed"
mv "$work/DOS4GW.EXE" "$work/install/DOS4GW.EXE"
before=$(listing)

# A damaged install.dat (here a random file's first bytes) stops before
# anything starts, naming the file and the value.
cp "$work/install/install.dat" "$work/install.dat"
printf '\000\000\000\001\213\000\000\000' >"$work/install/install.dat"
before=$(listing)
run "damaged install.dat"
[ $code -eq 2 ] || fail "damaged install.dat: exit code $code, expected 2"
grep -q "install.dat: DISC DRIVE 139 IS NOT 1 TO 26" "$work/out" ||
  fail "damaged install.dat: the file and the value are not named"
[ "$(listing)" = "$before" ] || fail "damaged install.dat: the install folder changed"
mv "$work/install.dat" "$work/install/install.dat"
before=$(listing)

# A normal start. Headless the clock is virtual and pictures are taken as
# they change; in a window the run takes real time. Left alone, the main
# menu opens by 20 s and goes to the attract mode a minute later; its demo
# game is under way at 150 s, where a key ends it. The title and the main
# menu follow, which quits (exit 0). These are the keys of play.sh's
# headless tour, so the run a newcomer makes first is the one checked here.
cp "$(dirname "$0")/../../scripts/tour.txt" "$work/demo"
pcbound "$work/demo"
# A start that quits at the main menu.
quit='20000 tap esc
+1500 tap up
+800 tap enter'
mkdir "$work/pictures"
if [ "$mode" = sdl ]; then
  # In a window on the real clock the attract mode would take minutes: the
  # main menu is quit, its keys typed through X once the game's debug log
  # shows the menu open, each held until a frame has read it (xkeys.py).
  # There the PC's clock is the host's; the bound allows many times the
  # run on a loaded machine.
  printf '0 await 300000 FE_StepScreen: screen 2 open\n+1000 tap esc\n+1500 tap up\n+800 tap enter\n' \
    >"$work/script"
  env KORVA_HOST=sdl KORVA_SNAPSHOT="$work/last.png" KORVA_DEBUGLOG="$work/debuglog" \
    timeout 1200 "$korva" >"$work/out" 2>"$work/err" &
  game=$!
  # On the virtual display's 1280 x 1024 screen the window opens at 1280 x
  # 960, where the start's 640 x 480 screens, its 320 x 480 movie and the
  # menu are all drawn by whole factors: blocks of 2 x 2 pixels at least.
  # Photographed once the menu stands open, before a key quits it.
  i=0
  until grep -q "FE_StepScreen: screen 2 open" "$work/debuglog" 2>/dev/null; do
    [ $i -lt 3000 ] || fail "normal start: the main menu did not open within 300 s"
    kill -0 $game 2>/dev/null || fail "normal start: the game ended before its main menu opened"
    sleep 0.1
    i=$((i + 1))
  done
  python3 "$(dirname "$0")/xshot.py" blocks 2 >"$work/blocks" 2>&1 ||
    fail "normal start: the window is not scaled by whole factors: $(cat "$work/blocks")"
  python3 "$(dirname "$0")/xkeys.py" "$work/script" "$work/debuglog" $game >"$work/keys" 2>&1 ||
    { kill $game 2>/dev/null; fail "normal start: $(cat "$work/keys")"; }
  wait $game
  code=$?
  [ $code -ne 124 ] || fail "normal start: the game did not end within 1200 s of the real clock"
  [ $code -eq 0 ] || fail "normal start: exit code $code, expected 0 after quitting at the main menu"
else
  run "normal start (the demo game)" KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/demo" KORVA_DEBUGLOG="$work/debuglog"
  [ $code -eq 0 ] || fail "normal start: exit code $code, expected 0 after the demo game and quitting"
  grep -q "InitGame type 0 .* il 1" "$work/debuglog" || fail "normal start: no demo game was set up"
  grep -q "Umpire 0" "$work/debuglog" || fail "normal start: the demo game did not place its players"
fi
[ -f "$work/install/KVMASTER.SAV" ] || fail "normal start: no master save"
"$startcheck" master "$work/install/KVMASTER.SAV" || fail "normal start: the master save is not the defaults"
if [ "$mode" != sdl ]; then
  # The last picture is the text screen, given back at the end (640 x 400).
  . "$(dirname "$0")/picture.sh"
  textscreen() {
    last=$(ls "$work/pictures" | tail -1)
    raw=$(rawpicture "$work/pictures/$last")
    [ "${raw%% *}" = 640x400 ] || fail "$1: the text screen was not given back (${raw:-no record})"
  }
  textscreen "normal start"
  # The same start quit at the main menu: its pictures (the start's alone,
  # against which the runs below are counted) hold the screens' pictures.
  printf '%s\n' "$quit" >"$work/script"
  pcbound "$work/script"
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run "quit at the menu" KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script"
  [ $code -eq 0 ] || fail "quit at the menu: exit code $code, expected 0"
  count=$(ls "$work/pictures" | wc -l)
  [ "$count" -ge 8 ] || fail "quit at the menu: only $count pictures"
  # The number of the picture where the title shows, after the movie; the
  # runs below are measured by it, as the menu's pictures go on changing
  # until the quit whenever it opened.
  titleat() {
    KORVA_HOST=headless "$startcheck" screens "$work/pictures" >"$work/screens" ||
      fail "$1: a screen did not show its picture" >&2
    n=$(sed -n 's/^krvn: korva-0*\([0-9][0-9]*\)\.png$/\1/p' "$work/screens")
    [ -n "$n" ] || fail "$1: no title picture" >&2
    echo "$n"
  }
  title=$(titleat "quit at the menu") || exit 1
  textscreen "quit at the menu"
fi
if [ "$mode" != sdl ]; then
  # A key during the intro movie (it starts after the three held screens,
  # about 9 s in) stops it: the title comes far sooner, and the same end.
  printf '9600 press space\n10000 release space\n%s\n' "$quit" >"$work/script"
  pcbound "$work/script"
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run "key in the movie" KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script"
  [ $code -eq 0 ] || fail "key in the movie: exit code $code, expected 0 after quitting"
  skipped=$(titleat "key in the movie") || exit 1
  [ "$skipped" -lt $((title - 10)) ] || fail "key in the movie: the title at picture $skipped against $title"
fi
if [ "$mode" != sdl ]; then
  # A game pad's button 1 (the driver's button 2, a controller's A) stops the
  # movie as a key does: the pad driver was found in C:\GRIP and started.
  printf '9600 pad 0 0 0 4\n10000 pad 0 0 0 0\n%s\n' "$quit" >"$work/script"
  pcbound "$work/script"
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run "pad in the movie" KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script"
  [ $code -eq 0 ] || fail "pad in the movie: exit code $code, expected 0 after quitting"
  padded=$(titleat "pad in the movie") || exit 1
  [ "$padded" -lt $((title - 10)) ] || fail "pad in the movie: the title at picture $padded against $title"
  # Without pads on the PC the driver does not start and the press is lost:
  # the movie plays whole (the joysticks' detection takes its moment).
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run "no pads" KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script" KORVA_PADS=0
  [ $code -eq 0 ] || fail "no pads: exit code $code, expected 0 after quitting"
  nopads=$(titleat "no pads") || exit 1
  [ "$nopads" -gt $((title - 3)) ] || fail "no pads: the title at picture $nopads against $title"
fi
if [ "$mode" != sdl ]; then
  # A damaged intro movie (its first chunk's size below a chunk head) is
  # skipped with a line naming it on the debug console; the start goes on.
  printf '\003\000\000\000' | dd of="$work/disc/video/intro.tgv" bs=1 seek=4 conv=notrunc 2>/dev/null
  rm -f "$work/install/KVMASTER.SAV" "$work/debuglog"
  printf '%s\n' "$quit" >"$work/script"
  pcbound "$work/script"
  run "damaged movie" KORVA_DEBUGLOG="$work/debuglog" KORVA_SCRIPT="$work/script"
  [ $code -eq 0 ] || fail "damaged movie: exit code $code, expected 0 after quitting"
  grep -q "intro.tgv is damaged or cannot be read; the movie is skipped" "$work/debuglog" ||
    fail "damaged movie: no line naming it on the debug console"
fi
echo "korva ($mode): passed"
