#!/bin/sh
# The run command (play.sh) keeps the player's install folder: a first run
# lays out the sample disc and the install folder and plays (the team select
# turned to another home club, which the master save keeps); between runs
# the player's setup picks a sound card (INSTALL.DAT) and a file of his lies
# in the folder; a second run keeps all of it, and so does a third after the
# disc tool changed, which lays the disc out again, brings back a game file
# the player lost and leaves his files as they were.
# Arguments: the korva program, the mkdisc tool, the source folder.
korva="$1" mkdisc="$2" source="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "playkeep: $1"; cat "$work/out" 2>/dev/null | tail -n 20; exit 1; }

# play.sh takes the programs of a build folder as they are. Its disc tool
# here lays out the disc the test run made (KORVA_SAMPLEDISC) as mkdisc
# would, replacing files of the same names and leaving the others, which
# spares the sanitizers' minutes of making it; without one it is mkdisc.
# Another line in it makes it another tool, as a rebuilt mkdisc is.
mkdir -p "$work/build/shell" "$work/build/tools"
ln -s "$korva" "$work/build/shell/korva"
if [ -n "$KORVA_SAMPLEDISC" ] && [ -f "$KORVA_SAMPLEDISC/made" ]; then
  cat >"$work/build/tools/mkdisc" <<EOF
#!/bin/sh
set -e
mkdir -p "\$1" "\$2"
cp -R "$KORVA_SAMPLEDISC/disc/." "\$1"
cp -R "$KORVA_SAMPLEDISC/install/." "\$2"
EOF
  chmod +x "$work/build/tools/mkdisc"
else
  ln -s "$mkdisc" "$work/build/tools/mkdisc"
fi
sample="$work/sample" install="$work/sample/install"
unset KORVA_DRIVE_C KORVA_CDROM KORVA_SNAPSHOTS KORVA_SCRIPT
export KORVA_PLAY_BUILD="$work/build" KORVA_PLAY_SAMPLE="$sample" KORVA_HOST=headless KORVA_DATE=852076800

play() { # SCRIPT
  KORVA_SCRIPT="$1" timeout 600 sh "$source/play.sh" >"$work/out" 2>&1
  code=$?
}
master() { od -An -tu1 -j"$1" -N1 "$install/KVMASTER.SAV" | tr -d ' '; }

# The main menu stands open by 20 s: the team select, the home club one to
# the right (6 -> 7), back, and quit (Esc, Yes).
cat >"$work/teams" <<'EOF'
20000 tap enter
+1500 tap right
+1500 tap esc
+1500 tap esc
+1500 tap up
+800 tap enter
EOF
printf '20000 tap esc\n+1500 tap up\n+800 tap enter\n' >"$work/quit"

play "$work/teams"
[ $code -eq 0 ] || fail "first run: exit code $code"
grep -q "laying out the sample disc" "$work/out" || fail "first run: nothing laid out"
[ -f "$sample/disc/DOS4GW.EXE" ] || fail "first run: no disc"
[ "$(master 10)" = 7 ] || fail "first run: home club $(master 10) in the master save, expected 7"
ls "$sample/pictures" | grep -q png || fail "first run: no pictures"

# The player's own between the runs: a sound card set up (byte 1, the Sound
# Blaster 16) and a file of his.
printf '\000\005\000\001\004\001\000\001' >"$install/install.dat"
echo "mine" >"$install/NOTES.TXT"
cp "$install/install.dat" "$work/install.dat"
cp "$install/KVMASTER.SAV" "$work/master"

kept() { # RUN
  [ "$(master 10)" = 7 ] || fail "$1: home club $(master 10) in the master save, expected 7"
  cmp -s "$install/install.dat" "$work/install.dat" || fail "$1: INSTALL.DAT not the player's"
  [ "$(ls "$install" | grep -ci '^install\.dat$')" = 1 ] || fail "$1: two INSTALL.DAT"
  [ "$(cat "$install/NOTES.TXT" 2>/dev/null)" = mine ] || fail "$1: the player's file is gone"
}

play "$work/quit"
[ $code -eq 0 ] || fail "second run: exit code $code"
grep -q "laying out" "$work/out" && fail "second run: laid out again with nothing changed"
kept "second run"
cmp -s "$install/KVMASTER.SAV" "$work/master" || fail "second run: the master save changed"

# Another disc tool, a game file lost from the install folder and a stale
# file on the old disc.
if [ -L "$work/build/tools/mkdisc" ]; then
  echo "an older disc tool" >"$sample/made"
else
  echo "# rebuilt" >>"$work/build/tools/mkdisc"
fi
rm "$install/art/genv9.ffn"
echo stale >"$sample/disc/STALE.TXT"
play "$work/quit"
[ $code -eq 0 ] || fail "changed disc: exit code $code"
grep -q "laying out" "$work/out" || fail "changed disc: not laid out again"
kept "changed disc"
cmp -s "$install/KVMASTER.SAV" "$work/master" || fail "changed disc: the master save changed"
[ -f "$install/art/genv9.ffn" ] || fail "changed disc: the lost game file is not back"
[ ! -f "$sample/disc/STALE.TXT" ] || fail "changed disc: the old disc's file stayed"
[ ! -e "$sample/install.dat.player" ] || fail "changed disc: the settings' copy was left behind"
echo "playkeep: passed"
