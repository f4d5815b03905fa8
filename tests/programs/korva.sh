#!/bin/sh
# Runs the game headless from a freshly made sample disc and install folder:
# each start-up refusal prints its lines, exits 0 and changes nothing on
# disk (a damaged install.dat stops, naming it); a normal start shows the legal, licence, association and title
# screens and the intro movie, creates the master save, and, left alone at
# the main menu, goes to the attract mode and stops where its demo game
# would begin (the match is not in the program yet) with the text screen
# given back.
# Headless, the pictures the screen showed must include the legal, licence,
# association and title pictures exactly as their banks hold them, and the
# master save must hold the defaults byte for byte (startcheck).
# Arguments: the korva program, the mkdisc tool, startcheck. With a fourth
# argument "sdl" the normal start runs in a window (under Xvfb).
korva="$1" mkdisc="$2" startcheck="$3" mode="${4:-headless}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "korva: $1"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

"$mkdisc" "$work/disc" "$work/install" >/dev/null || fail "mkdisc failed"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

listing() { (cd "$work/install" && find . -type f -exec md5sum {} + | sort); }
before=$(listing)

# Runs the game with extra settings; $code, $work/out and $work/err hold
# what happened.
run() {
  env "$@" KORVA_HOST=headless "$korva" >"$work/out" 2>"$work/err"
  code=$?
}

refusal() {
  name="$1"; shift
  expected="$1"; shift
  run "$@"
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
refusal install "You must install Korvane '97." 
mv "$work/install.dat" "$work/install/install.dat"
before=$(listing)

# A damaged install.dat (here a random file's first bytes) stops before
# anything starts, naming the file and the value.
cp "$work/install/install.dat" "$work/install.dat"
printf '\000\000\000\001\213\000\000\000' >"$work/install/install.dat"
before=$(listing)
run
[ $code -eq 2 ] || fail "damaged install.dat: exit code $code, expected 2"
grep -q "install.dat: DISC DRIVE 139 IS NOT 1 TO 26" "$work/out" ||
  fail "damaged install.dat: the file and the value are not named"
[ "$(listing)" = "$before" ] || fail "damaged install.dat: the install folder changed"
mv "$work/install.dat" "$work/install/install.dat"
before=$(listing)

# A normal start. Headless the clock is virtual and pictures are taken as
# they change; in a window the run takes real time.
mkdir "$work/pictures"
if [ "$mode" = sdl ]; then
  env KORVA_HOST=sdl KORVA_SNAPSHOT="$work/last.png" timeout 300 "$korva" >"$work/out" 2>"$work/err"
  code=$?
else
  run KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100
fi
[ $code -eq 2 ] || fail "normal start: exit code $code, expected 2 where the built screens end"
grep -q "PlayGame - the match is not in this program yet" "$work/out" ||
  fail "normal start: not stopped where the match begins"
[ -f "$work/install/KVMASTER.SAV" ] || fail "normal start: no master save"
"$startcheck" master "$work/install/KVMASTER.SAV" || fail "normal start: the master save is not the defaults"
if [ "$mode" != sdl ]; then
  count=$(ls "$work/pictures" | wc -l)
  [ "$count" -ge 8 ] || fail "normal start: only $count pictures"
  KORVA_HOST=headless "$startcheck" screens "$work/pictures" || fail "normal start: a screen did not show its picture"
  # The last picture is the text screen, given back at the end (640 x 400).
  last=$(ls "$work/pictures" | tail -1)
  size=$(od -An -tx1 -j16 -N8 "$work/pictures/$last" | tr -d ' \n')
  [ "$size" = "0000028000000190" ] || fail "normal start: the text screen was not given back ($size)"
fi
if [ "$mode" != sdl ]; then
  # A key during the intro movie (it starts after the three held screens,
  # about 9 s in) stops it: far fewer pictures, and the same end.
  printf '9600 press space\n10000 release space\n' >"$work/script"
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script"
  [ $code -eq 2 ] || fail "key in the movie: exit code $code"
  grep -q "the match is not in this program yet" "$work/out" || fail "key in the movie: not stopped where the match begins"
  skipped=$(ls "$work/pictures" | wc -l)
  [ "$skipped" -lt $((count - 10)) ] || fail "key in the movie: $skipped pictures against $count"
fi
if [ "$mode" != sdl ]; then
  # A game pad's button 1 (the driver's button 2, a controller's A) stops the
  # movie as a key does: the pad driver was found in C:\GRIP and started.
  printf '9600 pad 0 0 0 4\n10000 pad 0 0 0 0\n' >"$work/script"
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script"
  [ $code -eq 2 ] || fail "pad in the movie: exit code $code"
  grep -q "the match is not in this program yet" "$work/out" || fail "pad in the movie: not stopped where the match begins"
  padded=$(ls "$work/pictures" | wc -l)
  [ "$padded" -lt $((count - 10)) ] || fail "pad in the movie: $padded pictures against $count"
  # Without pads on the PC the driver does not start and the press is lost:
  # the movie plays whole (the joysticks' detection takes its moment).
  rm -rf "$work/pictures" "$work/install/KVMASTER.SAV"
  mkdir "$work/pictures"
  run KORVA_SNAPSHOTS="$work/pictures" KORVA_SNAPSHOT_MS=100 KORVA_SCRIPT="$work/script" KORVA_PADS=0
  [ $code -eq 2 ] || fail "no pads: exit code $code"
  nopads=$(ls "$work/pictures" | wc -l)
  [ "$nopads" -gt $((count - 3)) ] || fail "no pads: $nopads pictures against $count"
fi
if [ "$mode" != sdl ]; then
  # A damaged intro movie (its first chunk's size below a chunk head) is
  # skipped with a line naming it on the debug console; the start goes on.
  printf '\003\000\000\000' | dd of="$work/disc/video/intro.tgv" bs=1 seek=4 conv=notrunc 2>/dev/null
  rm -f "$work/install/KVMASTER.SAV" "$work/debuglog"
  run KORVA_DEBUGLOG="$work/debuglog"
  [ $code -eq 2 ] || fail "damaged movie: exit code $code"
  grep -q "the match is not in this program yet" "$work/out" || fail "damaged movie: not stopped where the match begins"
  grep -q "intro.tgv is damaged or cannot be read; the movie is skipped" "$work/debuglog" ||
    fail "damaged movie: no line naming it on the debug console"
fi
echo "korva ($mode): passed"
