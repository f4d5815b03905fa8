#!/bin/sh
# A newcomer's first session, scripted: clones this repository into a fresh
# folder and, from there and without a display, runs every command block of
# the README in its order (the two commands first): each fenced "sh" block
# in one shell that stops at its first failing command. A block ends with
# exit code 0 unless its last line says "# exit N". Each block's time, exit
# code and the load average when it ended are printed, then
# "N passed, N failed".
#
#   sh scripts/newcomer.sh [folder]
#
# folder: where to clone (made; default a new folder under /tmp).
# NEWCOMER_CPUS pins every block to those processors (taskset -c), and
# NEWCOMER_TEST_CPUS the test command alone (its time is the README's
# figure); NEWCOMER_BOUND is a block's time bound in seconds (default 3600).
# NEWCOMER_ONLY="03 07 ..." runs only those blocks, in the clone that an
# earlier run made in folder (nothing cloned), logging beside the first.
here=$(cd "$(dirname "$0")/.." && pwd)
dest="${1:-$(mktemp -d /tmp/newcomer.XXXXXX)/clone}"
bound="${NEWCOMER_BOUND:-3600}"
log="$(dirname "$dest")/newcomer-blocks${NEWCOMER_ONLY:+-only}"
if [ -n "$NEWCOMER_ONLY" ]; then
  [ -f "$dest/README.md" ] || { echo "newcomer: no clone in $dest"; exit 1; }
  rm -rf "$log" && mkdir -p "$log" || exit 1
  echo "newcomer: blocks $NEWCOMER_ONLY of $(git -C "$dest" log -1 --format='%h') in $dest"
else
  rm -rf "$dest" "$log" && mkdir -p "$log" || exit 1
  git clone -q "$here" "$dest" || { echo "newcomer: cannot clone $here"; exit 1; }
  echo "newcomer: $(git -C "$dest" log -1 --format='%h %s') cloned into $dest"
fi
unset DISPLAY WAYLAND_DISPLAY KORVA_HOST KORVA_SCRIPT KORVA_SNAPSHOTS KORVA_DRIVE_C KORVA_CDROM

# The blocks, one file each, numbered in the README's order.
awk -v dir="$log" '
  /^```sh$/ { n++; file = sprintf("%s/%02d.sh", dir, n); inblock = 1; next }
  /^```/ && inblock { inblock = 0; close(file); next }
  inblock { print > file }
' "$dest/README.md"

passed=0 failed=0
for block in "$log"/*.sh; do
  name=$(basename "$block" .sh)
  if [ -n "$NEWCOMER_ONLY" ]; then case " $NEWCOMER_ONLY " in *" $name "*) ;; *) continue ;; esac; fi
  want=$(tail -n 1 "$block" | sed -n 's/.*# exit \([0-9]*\)$/\1/p')
  want=${want:-0}
  pin="$NEWCOMER_CPUS"
  grep -q '^sh test.sh$' "$block" && [ -n "$NEWCOMER_TEST_CPUS" ] && pin="$NEWCOMER_TEST_CPUS"
  echo "---- block $name$([ -n "$pin" ] && echo " (processors $pin)"): $(head -n 1 "$block")"
  start=$(date +%s)
  (cd "$dest" && if [ -n "$pin" ]; then taskset -c "$pin" timeout "$bound" sh -e "$block"; else
    timeout "$bound" sh -e "$block"; fi) >"$log/$name.out" 2>&1 </dev/null
  code=$?
  took=$(($(date +%s) - start))
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  if [ "$code" = "$want" ]; then
    passed=$((passed + 1)); verdict=ok
  else
    failed=$((failed + 1)); verdict="FAILED (expected exit $want)"
  fi
  echo "     exit $code in $((took / 60)) min $((took % 60)) s, load average $load: $verdict"
  if [ "$verdict" != ok ]; then tail -n 15 "$log/$name.out" | sed 's/^/     | /'; fi
done
echo "newcomer: the blocks' output is in $log"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
