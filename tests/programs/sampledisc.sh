#!/bin/sh
# Makes the sample disc and its install folder once for a test run, in
# <folder>/disc and <folder>/install; the mark <folder>/made, written last,
# tells the tests that read them (KORVA_SAMPLEDISC) that both are whole.
# Arguments: the mkdisc tool, the folder (emptied first).
set -e
mkdisc="$1" folder="$2"
rm -rf "$folder"
"$mkdisc" "$folder/disc" "$folder/install" >/dev/null
: >"$folder/made"
