# disc.sh - read by the program tests (". disc.sh"): a sample disc and
# install folder of the test's own at $1 and $2, copied from the one the
# test run made (KORVA_SAMPLEDISC, when its mark says it is whole), made
# by mkdisc ($mkdisc) otherwise, which names each stage as it goes (it
# takes minutes). The tests change both.
sampledisc() {
  if [ -n "$KORVA_SAMPLEDISC" ] && [ -f "$KORVA_SAMPLEDISC/made" ]; then
    cp -R "$KORVA_SAMPLEDISC/disc" "$1" && cp -R "$KORVA_SAMPLEDISC/install" "$2"
  else
    "$mkdisc" "$1" "$2"
  fi
}
