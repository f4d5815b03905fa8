#!/bin/sh
# Runs the manager's screens from a freshly made sample disc: the main
# menu's manager item, then player information (a club stepped to, a card
# opened and closed), team information (across the banks), the league
# leaders (a list opened and turned), create-a-player (a player named and
# stored) and the trades (the new free agent traded to the club on the
# right), each left back to the manager's menu; then the main menu quits.
# The created player and the trade are in the master save, and a second
# start that opens the trades again keeps them.
# Arguments: the korva program, the mkdisc tool; a third, a folder that
# keeps the walk's pictures.
korva="$1" mkdisc="$2" keep="$3"
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "manager: $1"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

. "$here"/disc.sh
sampledisc "$work/disc" "$work/install" || fail "no sample disc"
export KORVA_DRIVE_C="$work/install" KORVA_CDROM="$work/disc" KORVA_DATE=852076800
unset KORVA_SNAPSHOTS KORVA_SCRIPT

# The main menu stands open by 20 s on the exhibition; the manager is the
# sixth item. The manager's menu opens on player information.
cat >"$work/walk" <<'EOF'
20000 tap left
+700 tap left
+700 tap left
+700 tap left
+700 tap left
+900 tap enter      # the manager's menu
+1500 tap enter     # player information, team 0
+1500 tap right     # team 1
+600 tap down
+400 tap enter      # the card
+1200 tap esc       # closed
+1000 tap esc       # back to the manager
+1500 tap left
+700 tap enter      # team information on team 14
+1500 tap right
+600 tap left
+600 tap left       # team 13: the other bank
+1500 tap esc
+1500 tap left
+700 tap left
+700 tap enter      # the leaders
+1500 tap enter     # the home run list
+900 tap left       # win percentage
+900 tap up         # the other league
+900 tap esc        # closed
+900 tap esc
+1500 tap right
+700 tap right
+700 tap enter      # create-a-player
+1500 tap slash     # the name
+300 tap z
+150 tap e
+150 tap d
+150 tap space
+150 tap n
+150 tap o
+150 tap v
+150 tap a
+400 tap enter      # the batter's ratings
+900 tap enter      # stored: the confirmation
+1000 tap enter     # read; back to the manager
+1500 tap right
+700 tap enter      # the trades: the free agents on the left
+1500 tap slash     # traded for the right side's first player
+1200 tap esc
+1500 tap esc       # the main menu
+1500 tap esc       # the quit question, on "no"
+1500 tap up
+800 tap enter
EOF

# A second start: the manager's trades and back, then quit.
cat >"$work/again" <<'EOF'
20000 tap left
+700 tap left
+700 tap left
+700 tap left
+700 tap left
+900 tap enter
+1500 tap right
+700 tap enter
+2000 tap esc
+1500 tap esc
+1500 tap esc
+1500 tap up
+800 tap enter
EOF

# The bound: the longer run takes 27 s of the host's time under the
# sanitizers on 8 cores at load 30; 300 s allow ten times.
run() {
  rm -rf "$work/pictures"; mkdir "$work/pictures"
  env KORVA_HOST=headless KORVA_SCRIPT="$1" KORVA_SNAPSHOTS="$work/pictures" \
    KORVA_SNAPSHOT_MS=250 timeout 300 "$korva" >"$work/out" 2>"$work/err"
  code=$?
  if [ -n "$keep" ]; then mkdir -p "$keep/$2" && cp "$work"/pictures/* "$keep/$2/"; fi
}

# The master save: the rosters (72 bytes a team from byte 1610, the ids
# from byte 22 of each) and the created players' names. The save's 16-bit
# words are read once a check, one a line (the word at byte b on line
# b / 2 + 1): a program started for each of the 700 places took seconds.
save="$work/install/KVMASTER.SAV" words="$work/words"
rosterid() { awk -v at=$(((1610 + $1 * 72 + 22 + $2 * 2) / 2 + 1)) 'NR == at { print $1 }' "$words"; }
onaclub() {
  awk '{ w[NR] = $1 }
       END { for (t = 0; t < 28; t++) for (s = 0; s < 25; s++) if (w[(1610 + t * 72 + 22 + s * 2) / 2 + 1] == 701) exit 0; exit 1 }' "$words"
}
checksave() {
  [ -f "$save" ] || fail "$1: no master save"
  od -An -td2 -v -w2 "$save" >"$words"
  grep -a -q "zed nova" "$save" || fail "$1: the created player is not in the master save"
  [ "$(rosterid 30 0)" != 701 ] || fail "$1: the created player is still a free agent"
  [ "$(rosterid 30 0)" -ge 0 ] || fail "$1: the free agents' place is empty"
  onaclub || fail "$1: no club has the created player"
}

run "$work/walk" walk
[ $code -eq 0 ] || fail "walk: exit code $code, expected 0 after quitting"
checksave walk
count=$(ls "$work/pictures" | wc -l)
[ "$count" -ge 150 ] || fail "walk: only $count pictures"

run "$work/again" again
[ $code -eq 0 ] || fail "restart: exit code $code, expected 0"
checksave restart
echo "manager: passed"
