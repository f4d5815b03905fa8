#!/bin/sh
# Runs the installer headless from a freshly made sample disc and install
# folder: started away from its disc (no usable path, or a path on the
# hard disk) it asks to be run from the CD; from
# the disc it shows the main menu (a picture of its own with "win", the
# same with a switch in capitals) and leaves with Esc; "mem" with one
# number is ignored with a line; "db" writes its log; in setup mode the
# menu has two rows, a toggle and a new sound card reach install.dat, and a
# damaged install.dat is named and left as it was. Every run ends with 0.
# Arguments: the install program and the mkdisc tool.
install="$1" mkdisc="$2"
work=$(mktemp -d)
[ -n "$KEEP" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "install: $1"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

. "$(dirname "$0")"/disc.sh
. "$(dirname "$0")"/picture.sh
sampledisc "$work/disc" "$work/inst" || fail "no sample disc"
export KORVA_CDROM="$work/disc" KORVA_DRIVE_C="$work/inst" KORVA_DATE=852076800 KORVA_HOST=headless
unset KORVA_SNAPSHOTS KORVA_SNAPSHOT KORVA_SCRIPT KORVA_PROGRAM KORVA_EXITDIR KORVA_CWD

# run <name> <script> [VAR=value ...] -- [arguments]: the pictures the
# screen showed go to $work/<name>/; $code, $work/out and $work/err hold
# what happened.
run() {
  name="$1" script="$2"; shift 2
  printf '%s\n' "$script" >"$work/script"
  vars=""
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars="$vars $1"; shift; done
  [ "$1" = "--" ] && shift
  # The bound: a run takes at most 8 s of the host's time under the
  # sanitizers on 8 cores at load 30; 120 s allow fifteen times.
  # shellcheck disable=SC2086
  mkdir -p "$work/$name"
  env KORVA_SCRIPT="$work/script" KORVA_SNAPSHOTS="$work/$name" $vars \
    timeout 120 "$install" "$@" >"$work/out" 2>"$work/err"
  code=$?
  [ $code -eq 0 ] || fail "$name: exit code $code, expected 0"
}

# The last 640 x 480 picture a run showed (the menu before the text screen
# came back).
lastmenu() {
  rawpictures "$work/$1"/*.png | sed -n 's/^[^:]*:\(640x480 \)/\1/p' | tail -n 1
}

# Away from the disc, with no usable path and no install.exe beside it.
run away "" KORVA_PROGRAM=INSTALL.EXE 'KORVA_CWD=C:\'
printf 'Please run INSTALL directly from your CD.\n\n' >"$work/expected"
cmp -s "$work/out" "$work/expected" || fail "away: the output differs"
# Started from the hard disk (its own path C:\INSTALL.EXE), with room there
# and no other drive: the same message, not a full disk's.
run elsewhere "" 'KORVA_CWD=C:\'
cmp -s "$work/out" "$work/expected" || fail "elsewhere: the output differs"

# The main menu from the disc's root, then Esc; the exit report names the
# disc's drive, where the installer works.
menu="2000 tap esc"
run menu "$menu" 'KORVA_CWD=D:\' "KORVA_EXITDIR=$work/exitdir"
[ "$(head -n 1 "$work/exitdir")" = 'D:\' ] || fail "menu: the exit report does not name D:\\"
normal=$(lastmenu menu)
[ -n "$normal" ] || fail "menu: no picture"
run again "$menu" 'KORVA_CWD=D:\'
[ "$(lastmenu again)" = "$normal" ] || fail "menu: two runs show different pictures"
run capitals "$menu" 'KORVA_CWD=D:\' -- SETUP
[ "$(lastmenu capitals)" = "$normal" ] || fail "SETUP: the switch in capitals changed the menu"
run win "$menu" 'KORVA_CWD=D:\' -- win
[ "$(lastmenu win)" != "$normal" ] || fail "win: the exit button did not change"
# Without a usable path the installer takes its current folder on the disc.
run current "$menu" KORVA_PROGRAM=INSTALL.EXE 'KORVA_CWD=D:\'
[ "$(lastmenu current)" = "$normal" ] || fail "current folder: another menu"

# The mouse (two mickeys a pixel across, one down; the pointer starts at
# 320, 100). Each pair of runs ends on the same picture, the pointer in the
# same place, once by the mouse and once by keys or by waiting.
# A double click on the first row opens the README as Enter does.
run keyreadme "2000 mouse 0 95 0
+500 tap enter
+3000 quit" 'KORVA_CWD=D:\'
run doubleclick "2000 mouse 0 95 0
+500 mouse 0 0 1
+50 mouse 0 0 0
+50 mouse 0 0 1
+50 mouse 0 0 0
+3000 quit" 'KORVA_CWD=D:\'
[ "$(lastmenu doubleclick)" = "$(lastmenu keyreadme)" ] || fail "double click: not the README"
[ "$(lastmenu doubleclick)" != "$normal" ] || fail "double click: still the menu"
# The thumb dragged to the bottom shows the README's last page, as holding
# the down arrow until it stops does.
run drag "2000 tap enter
+2000 mouse 578 43 0
+500 mouse 0 0 1
+200 mouse 0 100 1
+200 mouse 0 157 1
+500 mouse 0 0 0
+1000 quit" 'KORVA_CWD=D:\'
run arrow "2000 tap enter
+2000 mouse 578 296 0
+500 mouse 0 0 1
+8000 mouse 0 0 0
+200 mouse 0 4 0
+1000 quit" 'KORVA_CWD=D:\'
[ "$(lastmenu drag)" = "$(lastmenu arrow)" ] || fail "scroll bar: the drag and the arrow end on other pages"
# A button pressed, held while the pointer moves off and released there,
# does nothing: the menu stays as the pointer alone leaves it.
run held "2000 mouse 540 360 0
+500 mouse 0 0 1
+500 mouse 0 -160 1
+500 mouse 0 0 0
+1000 quit" 'KORVA_CWD=D:\'
run pointer "2000 mouse 540 200 0
+1000 quit" 'KORVA_CWD=D:\'
[ "$(lastmenu held)" = "$(lastmenu pointer)" ] || fail "held button: something happened"

# Too little memory: the figure and the need, nothing drawn, exit 0; with
# "mem" no limit stops it and the probe's sizes go to the debug console.
run small "" 'KORVA_CWD=D:\' KORVA_XMS_KB=1024
printf "Cannot run KORVA '97 Installer - have 1541230 bytes, need 1600000 bytes\n\n" >"$work/expected"
cmp -s "$work/out" "$work/expected" || { diff "$work/expected" "$work/out"; fail "small: the output differs"; }
run smallmem "$menu" 'KORVA_CWD=D:\' KORVA_XMS_KB=1024 "KORVA_DEBUGLOG=$work/debug" -- mem 500 1000
grep -q "^DOS: [0-9]* / Ext: [0-9]* / Tot: [0-9]*$" "$work/debug" || fail "mem: no sizes in the debug log"
[ -n "$(lastmenu smallmem)" ] || fail "mem: the menu did not show"

run mem "$menu" 'KORVA_CWD=D:\' -- mem 400
grep -q "^mem: two sizes in KB are needed" "$work/out" || fail "mem: no line for the missing size"

run db "$menu" 'KORVA_CWD=D:\' -- db
log=$(find "$work/inst" -maxdepth 1 -iname korvadbug.txt)
[ -n "$log" ] || fail "db: no log"
printf 'AutoDet:Start\nAutoDet:End\n DDrvType = 0\n souncard = 0\nrelease_system()\n' >"$work/expected"
cmp -s "$log" "$work/expected" || { diff "$work/expected" "$log"; fail "db: the log differs"; }
rm -f "$log"

# Setup mode, as SETUP.BAT starts it: in the install folder, the program on
# the disc. Alt+4 turns the pad on; the sound card screen takes Sound
# Blaster (one row down from None) with Enter; Esc leaves and writes back.
setup="2000 press lalt
+100 tap 4
+100 release lalt
+500 tap down
+300 tap enter
+2000 tap down
+500 tap enter
+2000 tap esc"
printf '\000\000\000\001\004\001\000\001' >"$work/inst/install.dat"
run setup "$setup" 'KORVA_CWD=C:\' 'KORVA_PROGRAM=D:\BASEBALL\INSTALL.EXE' -- setup
printf '\000\003\001\001\004\001\000\001' >"$work/expected"
cmp -s "$(find "$work/inst" -maxdepth 1 -iname install.dat)" "$work/expected" ||
  { od -An -tu1 "$work/inst/"*nstall.dat; fail "setup: install.dat does not hold the changes"; }
[ -z "$(find "$work/inst" -maxdepth 1 -iname install.tmp)" ] || fail "setup: the temporary file stayed"
# A row clicked in the sound card list: Sound Blaster 16, fourth from the
# top, 35 pixels a row from y 145.
printf '\000\000\000\001\004\001\000\001' >"$work/inst/install.dat"
run clicked "2000 tap down
+300 tap enter
+2000 mouse 0 155 0
+300 mouse 0 0 1
+100 mouse 0 0 0
+500 tap enter
+2000 tap esc" 'KORVA_CWD=C:\' 'KORVA_PROGRAM=D:\BASEBALL\INSTALL.EXE' -- setup
printf '\000\005\000\001\004\001\000\001' >"$work/expected"
cmp -s "$(find "$work/inst" -maxdepth 1 -iname install.dat)" "$work/expected" ||
  { od -An -tu1 "$work/inst/"*nstall.dat; fail "clicked row: install.dat does not hold Sound Blaster 16"; }
run setupmenu "$menu" 'KORVA_CWD=C:\' 'KORVA_PROGRAM=D:\BASEBALL\INSTALL.EXE' -- setup
[ "$(lastmenu setupmenu)" != "$normal" ] || fail "setup: the menu is the install's"

# A damaged install.dat is named, treated as missing and left as it was.
printf '\000\000\000\001\213\000\000\000' >"$work/inst/install.dat"
cp "$work/inst/install.dat" "$work/damaged.dat"
run damaged "$setup" 'KORVA_CWD=C:\' 'KORVA_PROGRAM=D:\BASEBALL\INSTALL.EXE' -- setup
grep -q "^C:install.dat: DISC DRIVE 139 IS NOT 1 TO 26 - the file is left as it is" "$work/out" ||
  fail "damaged: the file is not named"
cmp -s "$work/inst/install.dat" "$work/damaged.dat" || fail "damaged: install.dat changed"
# A Sound Blaster 16 fitted: the detection selects it, and Alt+T plays the
# card test's sample through it, two falling notes of a second each, then
# silence until a key (Esc) ends the test; Esc leaves the screen, then the
# menu.
run cardtest "2000 tap down
+300 tap enter
+2000 press lalt
+100 tap t
+100 release lalt
+6000 tap esc
+2000 tap esc
+2000 tap esc" 'KORVA_CWD=D:\' KORVA_SOUND=sb16 "KORVA_WAV=$work/card.wav"
python3 - "$work/card.wav" <<'PY' || fail "cardtest: the sample did not play"
import math, struct, sys, wave
w = wave.open(sys.argv[1])
rate, channels = w.getframerate(), w.getnchannels()
samples = struct.unpack('<%dh' % (w.getnframes() * channels), w.readframes(w.getnframes()))
quarter = rate // 4 * channels
levels = [math.sqrt(sum(x * x for x in samples[i:i + quarter]) / quarter)
          for i in range(0, len(samples) - quarter + 1, quarter)]
loud = [i for i, level in enumerate(levels) if level > 500]
# The disc's check sample, a second or more of sound in one stretch, played
# once: quiet before the press and again after the sample ends.
assert len(loud) >= 4 and loud[-1] - loud[0] == len(loud) - 1, levels
assert loud[0] > 0 and levels[-1] < 500, levels
PY
echo "install: all runs as expected"
