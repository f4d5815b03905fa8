#!/bin/sh
# Runs a test program whole, all its cases in one process: ctest gives each
# case a process of its own, which would hide state one case leaves to the
# next. The output goes to <program>.whole.log beside the program; on a
# failure its last lines are shown and the log named.
# Argument: the test program.
program="$1"
log="$program.whole.log"
# The one search for leaks, after every case (a case alone does not search).
# The bound: the longest program, test_render, takes 7 minutes of the
# host's time under the sanitizers on 8 cores at load 25; an hour allows
# eight times that.
if ! ASAN_OPTIONS=detect_leaks=1 timeout 3600 "$program" >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "$(basename "$program") fails when run whole; its output is in $log"
  exit 1
fi
