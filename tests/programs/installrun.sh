#!/bin/sh
# Installs from the sample disc headless, each run on a fresh drive C: with
# the disc on D:, and plays from the installed folder:
# - a recommended install: "Install complete", the exit folder is the
#   install folder, the tree is the prepared install folder's (less GRIP\,
#   in no group) with the installer's own files, and korva started there
#   plays a one-inning exhibition to the newspaper;
# - maximum and minimum installs make their trees (the parks only in the
#   maximum, only the minimum list's front end in the minimum);
# - "win" with a desktop folder writes the shortcut with both paths
#   patched, without one the error line;
# - the authoring mode ("rev") on a writable copy of the disc writes the
#   tables mkdisc wrote;
# - bad input, nothing lost: a drive too full (the warning, then "Install
#   Aborted", no INSTALL.DAT and the game refuses to start), the warning
#   declined with the key that pressed Install held, a
#   write-protected drive, an overwrite run stopped by Esc held, damaged
#   tables and a source file of the wrong size, each with its message.
# Arguments: the install program, korva and the mkdisc tool.
install="$1" korva="$2" mkdisc="$3"
work=$(mktemp -d)
[ -n "$KEEP" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "installrun: $1"; tail -c 3000 "$work/err" 2>/dev/null; exit 1; }

. "$(dirname "$0")"/disc.sh
sampledisc "$work/disc" "$work/prepared" || fail "no sample disc"
export KORVA_DATE=852076800 KORVA_HOST=headless
unset KORVA_SNAPSHOT KORVA_SNAPSHOTS KORVA_SCRIPT KORVA_PROGRAM KORVA_EXITDIR KORVA_CWD KORVA_CDROM \
  KORVA_DRIVE_C KORVA_DRIVE_D

# install <name> <script> [VAR=value ...] -- [arguments]: the installer from
# the disc's root onto the fresh drive $work/<name>; $code, $work/out,
# $work/err and the debug console's lines in $work/<name>.log.
install() {
  name="$1" script="$2"; shift 2
  printf '%s\n' "$script" >"$work/script"
  vars=""
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars="$vars $1"; shift; done
  [ "$1" = "--" ] && shift
  mkdir -p "$work/$name" "$work/$name.pictures"
  # shellcheck disable=SC2086
  env KORVA_CDROM="$work/disc" KORVA_DRIVE_C="$work/$name" 'KORVA_CWD=D:\' \
    KORVA_SCRIPT="$work/script" KORVA_DEBUGLOG="$work/$name.log" KORVA_EXITDIR="$work/$name.exit" \
    KORVA_SNAPSHOTS="$work/$name.pictures" $vars timeout 600 "$install" "$@" >"$work/out" 2>"$work/err"
  code=$?
}
expect() { grep -q "$2" "$work/$1.log" || fail "$1: no \"$2\""; }

# The main menu's third row, then the options screen's keys ($1), Install,
# the summary's "y", a key on the result and Esc from the menu.
flow() {
  printf '2000 tap down\n+300 tap down\n+300 tap enter\n+3000 %s\n+1000 tap enter\n+3000 tap y\n+60000 tap enter\n+3000 tap esc\n' "$1"
}
alt() { printf 'press lalt\n+100 tap %s\n+100 release lalt' "$1"; }

# Files of a tree with their checksums, names in lower case (DOS ignores
# case), less those given. One md5sum and one awk for the whole tree: three
# programs started for each of its hundreds of files took most of the
# test's time.
tree() {
  dir="$1"; shift
  (cd "$dir" && find . -type f -exec md5sum {} + |
   awk '{ print substr($0, 1, 32), tolower(substr($0, 35)) }' | while read -r sum l; do
     skip=""
     for x in "$@"; do case "$l" in $x) skip=1 ;; esac; done
     [ -n "$skip" ] || echo "$l $sum"
   done | sort)
}
ownfiles='./korva.exe ./zidodo.exe ./setup.bat ./instgrps.dat ./install.dat ./pbypdata.*'

# The recommended install, then the game from its folder.
install rec "$(flow 'tap f9')"
[ $code -eq 0 ] || fail "rec: exit code $code"
expect rec "run_install - Install complete"
[ "$(head -n 1 "$work/rec.exit")" = 'C:\KORVA' ] || fail "rec: the exit folder is not C:\\KORVA"
tree "$work/rec/KORVA" $ownfiles >"$work/real"
tree "$work/prepared" './grip/*' './install.dat' './pbypdata.*' >"$work/expected"
cmp -s "$work/real" "$work/expected" || { diff "$work/expected" "$work/real"; fail "rec: not the prepared tree"; }
for f in KORVA.EXE ZIDODO.EXE INSTGRPS.DAT; do
  cmp -s "$work/rec/KORVA/$f" "$work/disc/$f" || fail "rec: $f is not the disc's"
done
cmp -s "$work/rec/KORVA/pbypdata.big" "$work/disc/pbypdata/recpbyp.big" || fail "rec: not the recommended play-by-play"
printf '\000\000\000\001\004\001\000\001' >"$work/expected"
cmp -s "$work/rec/KORVA/install.dat" "$work/expected" || fail "rec: install.dat holds other settings"
printf '@echo off\r\ncall D:baseball\\install setup\r\nc:\r\n' >"$work/expected"
cmp -s "$work/rec/KORVA/setup.bat" "$work/expected" || fail "rec: setup.bat differs"

# The exhibition's screens start the match; the inning is over and the
# newspaper shown by about 360 s of the PC's clock, and the main menu left
# idle plays the attract mode, whose pictures hold for seconds and may let
# a tap go by and whose demo game takes a key to end it. So F9 three times
# 20 s apart (each ends what attract mode it meets, or keeps the main menu
# from going idle), then Esc, "yes" and Enter quit from the main menu. The
# first F9 comes at 600 s, room for a game two thirds longer: each second
# after the newspaper is a second of demo games, host time under the
# sanitizers (the keys were tried at 600 to 750 s, each phase of the
# attract mode met, and quit every time).
printf '20000 tap enter\n+1500 tap enter\n+1500 tap enter\n+1500 tap enter\n600000 tap f9\n+20000 tap f9\n+20000 tap f9\n+20000 tap esc\n+1500 tap up\n+800 tap enter\n' >"$work/game"
# The bound: the game takes 120 s of the host's time under the sanitizers
# on 8 cores at load 25 (the installer's runs and the refusal below at most
# 12 s, against their 600 and 120); 1800 s allow ten times and more.
env KORVA_CDROM="$work/disc" KORVA_DRIVE_C="$work/rec" 'KORVA_CWD=C:\KORVA' 'KORVA_ENV_PATH=C:\KORVA' \
  KORVA_INNINGLIMIT=1 KORVA_SCRIPT="$work/game" KORVA_DEBUGLOG="$work/game.log" \
  timeout 1800 "$korva" >"$work/out" 2>"$work/err"
code=$?
[ $code -eq 0 ] || fail "game: exit code $code"
expect game "InitGame type 0"
expect game "TITLE STRING: .* Win! "

# Maximum with every archive, minimum without play-by-play.
install max "$(flow "$(alt 7)
+300 $(alt 4)")"
expect max "run_install - Install complete"
[ -d "$work/max/KORVA/stad" ] || fail "max: no stad folder"
[ "$(ls "$work/max/KORVA/stad" | wc -l)" -eq "$(ls "$work/disc/stad" | wc -l)" ] || fail "max: not every park"
[ "$(ls "$work/max/KORVA/fegfx" | wc -l)" -eq "$(ls "$work/disc/fegfx" | wc -l)" ] || fail "max: not the whole front end"
cmp -s "$work/max/KORVA/pbypdata.big" "$work/disc/pbypdata/maxpbyp.big" || fail "max: not the maximum play-by-play"
install min "$(flow "$(alt 5)
+300 $(alt 1)")"
expect min "run_install - Install complete"
[ ! -d "$work/min/KORVA/stad" ] || fail "min: a stad folder"
[ ! -f "$work/min/KORVA/pbypdata.big" ] || fail "min: play-by-play copied"
ls "$work/min/KORVA/fegfx" | sort >"$work/real"
tr -d '\r' <"$work/disc/minfegfx.dat" | sort >"$work/expected"
cmp -s "$work/real" "$work/expected" || fail "min: not the minimum front end"
printf '\000\000\000\003\004\001\000\003' >"$work/expected"
cmp -s "$work/min/KORVA/install.dat" "$work/expected" || fail "min: install.dat holds other settings"

# The shortcut, with the desktop folder and without it.
mkdir -p "$work/win/WINDOWS/DESKTOP"
install win "$(flow 'tap f9')" -- win
expect win "run_install - Install complete"
pif="$work/win/WINDOWS/DESKTOP/KORVA.PIF"
[ -f "$pif" ] || fail "win: no shortcut on the desktop"
cmp -s "$pif" "$work/win/KORVA/KORVA.PIF" || fail "win: the two shortcuts differ"
[ "$(dd if="$pif" bs=1 skip=36 count=20 2>/dev/null | od -An -c | tr -d ' \n')" = 'C:\KORVA\ZIDODO.EXE\0' ] ||
  fail "win: the program field is not patched"
[ "$(dd if="$pif" bs=1 skip=627 count=19 2>/dev/null | od -An -c | tr -d ' \n')" = 'C:\KORVA\KORVA.ICO\0' ] ||
  fail "win: the icon field is not patched"
cmp -s "$work/win/KORVA/KORVA.ICO" "$work/disc/KORVA.ICO" || fail "win: no icon"
install nowin "$(flow 'tap f9')" -- win
expect nowin "ERROR: Windows 95 Desktop directory not found\."
[ ! -f "$work/nowin/KORVA/KORVA.PIF" ] || fail "nowin: a shortcut without the desktop"

# The authoring mode writes the tables mkdisc wrote.
cp -R "$work/disc" "$work/rw"
for t in LENGTHS.DAT CRCVALS.DAT FNAMES.DAT INSTGRPS.DAT pbypdata/pbypinfo.dat; do rm "$work/rw/$t"; done
printf '2000 tap down\n+300 tap down\n+300 tap enter\n+3000 tap esc\n+3000 tap esc\n' >"$work/script"
env KORVA_DRIVE_D="$work/rw" KORVA_DRIVE_C="$work/prepared" 'KORVA_CWD=D:\' KORVA_SCRIPT="$work/script" \
  timeout 600 "$install" rev >"$work/out" 2>"$work/err" || fail "rev: exit code $?"
for t in LENGTHS.DAT CRCVALS.DAT FNAMES.DAT INSTGRPS.DAT pbypdata/pbypinfo.dat; do
  made=$(find "$work/rw" -ipath "$work/rw/$t")
  cmp -s "$made" "$work/disc/$t" || fail "rev: $t differs from mkdisc's"
done

# A drive too small: the warning, the copy stops full, nothing the game
# would take for an install.
install full "$(flow 'tap f9')" KORVA_DRIVE_C_FREE=3000000
expect full "run_install - WARNING:  There is not enough free space"
expect full "run_install - Install Aborted"
expect full "run_install - Your hard drive is full"
[ -z "$(find "$work/full" -iname install.dat)" ] || fail "full: an INSTALL.DAT"
env KORVA_CDROM="$work/disc" KORVA_DRIVE_C="$work/full" 'KORVA_CWD=C:\KORVA' 'KORVA_ENV_PATH=C:\KORVA' \
  timeout 120 "$korva" >"$work/out" 2>"$work/err"
grep -q "You must install Korvane '97\." "$work/out" || fail "full: the game did not refuse"

# The warning declined, on a drive too small: Install pressed with Enter
# held for two seconds shows the warning once (its repeats had answered it
# and pressed Install again, round and round while the key was down), "n"
# goes back to the options, Esc to the menu and Esc out; nothing written.
install declined "2000 tap down
+300 tap down
+300 tap enter
+3000 press enter
+2000 release enter
+1000 tap n
+3000 tap esc
+3000 tap esc" KORVA_DRIVE_C_FREE=3000000
[ $code -eq 0 ] || fail "declined: exit code $code"
[ "$(grep -c "run_install - WARNING:  There is not enough free space" "$work/declined.log")" -eq 1 ] ||
  fail "declined: the warning was not shown exactly once"
[ -z "$(ls "$work/declined")" ] || fail "declined: something written to C:"

# A write-protected drive as the destination (the letter changed to E:),
# and a write-protected C: with no other hard drive.
mkdir -p "$work/e"
install protected "2000 tap down
+300 tap down
+300 tap enter
+3000 tap home
+300 tap del
+300 tap e
+300 tap enter
+2000 tap esc
+3000 tap esc
+3000 tap esc" "KORVA_DRIVE_E=$work/e" KORVA_DRIVE_E_READONLY=1
expect protected "E:\\\\KORVA: Drive E: Cannot be written to"
[ -z "$(ls "$work/e")" ] || fail "protected: something written to E:"
install nodrive "" KORVA_DRIVE_C_READONLY=1
[ $code -eq 0 ] || fail "nodrive: exit code $code"
printf 'Your hard disk is full.  You need to delete some files before you can install this game.\n\n' >"$work/expected"
cmp -s "$work/out" "$work/expected" || fail "nodrive: the output differs"

# Over the recommended install, Esc held through the copy: the old
# settings go first, the file being copied is finished.
cp -R "$work/rec" "$work/over"
install over "2000 tap down
+300 tap down
+300 tap enter
+3000 tap enter
+2000 tap y
+2000 tap y
+100 press esc
+20000 release esc
+3000 tap esc
+3000 tap esc"
expect over "run_install - Install Aborted"
expect over "Will abort after finished copying file"
[ -z "$(find "$work/over" -iname install.dat)" ] || fail "over: the old INSTALL.DAT stayed"
file=$(sed -n 's/.*copy_file - \(.*\): Will abort.*/\1/p' "$work/over.log" | head -n 1 | tr '\\' '/')
[ -n "$file" ] || fail "over: the file being copied is not named"
cmp -s "$work/disc/$file" "$work/over/KORVA/$file" || fail "over: $file was not finished"

# Damaged tables and a source of the wrong size stop with their messages;
# the first leaves the destination untouched.
cp -R "$work/disc" "$work/good"
head -c 100 "$work/good/LENGTHS.DAT" >"$work/disc/LENGTHS.DAT"
install cut "$(flow 'tap f9')"
[ $code -eq 2 ] || fail "cut: exit code $code"
grep -q "lengths.dat: CUT SHORT" "$work/err" "$work/out" || fail "cut: the file is not named"
[ -z "$(ls "$work/cut")" ] || fail "cut: the destination was changed"
cp "$work/good/LENGTHS.DAT" "$work/disc/LENGTHS.DAT"
printf 'x' >>"$work/disc/data/players.att"
install wrongsize "$(flow 'tap f9')"
[ $code -eq 2 ] || fail "wrongsize: exit code $code"
size=$(stat -c %s "$work/good/data/players.att")
grep -q "Incorrect file size: 'data.players.att'  $size  $((size + 1))" "$work/err" "$work/out" ||
  fail "wrongsize: no message"
echo "installrun: all runs as expected"
