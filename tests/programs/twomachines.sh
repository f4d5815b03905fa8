#!/bin/sh
# The README's two-machine commands, run exactly as the README gives them
# (the block after its "two-machines" mark), headless from a folder laid out
# as the run command leaves a clone: build/shell/korva, build/sample/disc
# and build/sample/install, scripts/. They make the two install folders,
# start one PC listening on the cable and the other calling it; the two go
# through the Modem item to the link set-up, connect, play into the match
# and quit. Checked: the commands end with exit code 0, the two install
# folders were made from the sample install, both PCs' links came up (the
# caller side 0, the answerer side 1) and both loaded the match's park.
# In a network namespace of its own where the system allows one, so that the
# cable's fixed port is free whatever else runs on the machine.
# Arguments: the korva program, the mkdisc tool, the source folder.
korva="$1" mkdisc="$2" source="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "twomachines: $1"; tail -c 3000 "$work/err" 2>/dev/null; exit 1; }

# The block of sh lines after the mark, up to the fence that closes it.
sed -n '/<!-- two-machines -->/,$p' "$source/README.md" |
  sed -n '/^```sh$/,/^```$/p' | sed '1d' | sed '/^```$/,$d' >"$work/commands"
[ -s "$work/commands" ] || fail "no two-machine commands in the README"

clone="$work/clone"
mkdir -p "$clone/build/shell" "$clone/build/sample"
ln -s "$korva" "$clone/build/shell/korva"
ln -s "$source/scripts" "$clone/scripts"
. "$source/tests/programs/disc.sh"
sampledisc "$clone/build/sample/disc" "$clone/build/sample/install" || fail "no sample disc"

unset KORVA_DRIVE_C KORVA_CDROM KORVA_SNAPSHOTS KORVA_SNAPSHOT KORVA_SCRIPT KORVA_COM1
export KORVA_HOST=headless KORVA_DATE=852076800 TZ=UTC KORVA_DEBUGLOG=stderr

run() {
  if unshare -rn true 2>/dev/null; then
    (cd "$clone" && timeout 1500 unshare -rn sh -c 'ip link set lo up 2>/dev/null ||
      python3 -c "import socket,fcntl,struct; s=socket.socket(); fcntl.ioctl(s, 0x8914, struct.pack(\"16sH\", b\"lo\", 0x41))"
      sh "$1"' - "$work/commands") >"$work/out" 2>"$work/err"
  else
    (cd "$clone" && timeout 1500 sh "$work/commands") >"$work/out" 2>"$work/err"
  fi
  code=$?
}

run
[ $code -eq 0 ] || fail "the commands ended with exit code $code"
for pc in install1 install2; do
  [ -f "$clone/build/link/$pc/DOS4GW.EXE" ] || fail "no install folder $pc"
done
grep -q "ConnectLink: side 0, link up" "$work/err" || fail "the calling PC did not connect"
grep -q "ConnectLink: side 1, link up" "$work/err" || fail "the answering PC did not connect"
[ "$(grep -c "Stadium" "$work/err")" -ge 2 ] || fail "the two PCs did not both come to the match"

echo "twomachines: passed"
