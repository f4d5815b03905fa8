#!/bin/sh
# Damages the files of the sample disc and of the install folder one at a
# time, each in three ways (emptied, cut to half its length, one byte of its
# middle flipped), and starts an exhibition headless on each damaged copy:
# through the exhibition's screens to the match, its first pitches, then
# the pause menu's "Quit Game" and the main menu's quit; a minute after the
# last key the window is closed, so a run whose damage sent it back to a
# menu the keys no longer match still ends, and only a program that does not
# answer the close counts as a hang. Run by hand (it
# takes hours on the sanitizer build); it prints one line a run and the
# counts at the end:
#   refused   the program stopped (exit 2) with a message naming the file
#   handled   it went on (exit 0) and said so naming the file (stderr or
#             the debug log)
#   quiet     it went on (exit 0) without a word of the file
#   unnamed   it stopped with a message that does not name the file
#   crash     a signal, or a sanitizer report
#   hang      it did not end within the bound
#
#   sh scripts/sweep.sh <korva> <mkdisc> [pattern [disc|install]]
# pattern (a grep -E expression) keeps the files whose path under the disc
# or install folder it matches, e.g. 'stad/|art/|position'; the last
# argument keeps to one of the two folders.
korva="$1" mkdisc="$2" pattern="${3:-.}" folders="${4:-disc install}"
if [ ! -x "$korva" ] || [ ! -x "$mkdisc" ]; then
  echo "usage: sh scripts/sweep.sh <korva> <mkdisc> [pattern [disc|install]]"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$mkdisc" "$work/disc" "$work/install" || { echo "sweep: mkdisc failed"; exit 1; }
export KORVA_DATE=852076800 TZ=UTC KORVA_HOST=headless
cat >"$work/script" <<'EOF'
20000 tap enter
+1500 tap enter
+1500 tap enter
+1500 tap enter
45000 tap esc
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+400 tap down
+600 tap enter
+800 tap down
+600 tap enter
+4000 tap esc
+1500 tap up
+800 tap enter
+60000 quit
EOF

# damage <file> <kind>: empty, half or flip.
damage() {
  size=$(stat -c %s "$1")
  case $2 in
    empty) : >"$1" ;;
    half) truncate -s $((size / 2)) "$1" ;;
    flip)
      [ "$size" -gt 0 ] || return 1
      at=$((size / 2))
      byte=$(od -An -tu1 -j "$at" -N1 "$1" | tr -d ' ')
      printf "$(printf '\\%03o' $((byte ^ 0xFF)))" |
        dd of="$1" bs=1 seek="$at" conv=notrunc status=none
      ;;
  esac
}

refused=0 handled=0 quiet=0 unnamed=0 crash=0 hang=0
# One run on fresh copies with <where>/<name> damaged by <kind>.
sweepone() {
  where=$1 name=$2 kind=$3
  rm -rf "$work/d" "$work/i"
  cp -r "$work/disc" "$work/d"
  cp -r "$work/install" "$work/i"
  root=$work/d
  [ "$where" = install ] && root=$work/i
  damage "$root/$name" "$kind" || return
  # The PC adds to its debug log: a log of its own for each run, or a file
  # an earlier run named would count as handled in every run after it.
  rm -f "$work/log"
  env KORVA_CDROM="$work/d" KORVA_DRIVE_C="$work/i" KORVA_SCRIPT="$work/script" \
    KORVA_DEBUGLOG="$work/log" timeout 900 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  base=$(basename "$name")
  named=0
  grep -qiF "$base" "$work/out" "$work/err" && named=1
  if grep -qE "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$work/err"; then
    outcome=crash
  elif [ $code -eq 124 ]; then
    outcome=hang
  elif [ $code -gt 128 ]; then
    outcome=crash
  elif [ $code -eq 2 ] || [ $code -eq 1 ]; then
    if [ $named -eq 1 ]; then outcome=refused; else outcome=unnamed; fi
  elif [ $named -eq 1 ] || grep -qiF "$base" "$work/log" 2>/dev/null; then
    outcome=handled
  else
    outcome=quiet
  fi
  eval "$outcome=\$(($outcome + 1))"
  line=$(grep -m1 -iF "$base" "$work/err" "$work/out" 2>/dev/null | cut -c1-120)
  echo "$outcome $where/$name $kind (exit $code) $line"
}

for where in $folders; do
  (cd "$work/$where" && find . -type f | sed 's|^\./||' | sort) | grep -E "$pattern" >"$work/list.$where"
  while read -r name; do
    for kind in empty half flip; do
      sweepone "$where" "$name" "$kind"
    done
  done <"$work/list.$where"
done
echo "sweep: refused $refused, handled $handled, quiet $quiet, unnamed $unnamed, crash $crash, hang $hang"
[ $((unnamed + crash + hang)) -eq 0 ]
