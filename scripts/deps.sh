#!/bin/sh
# Installs with apt what a fresh Debian machine lacks for building, testing
# and running the programs. Run by play.sh and test.sh, the packages as
# its arguments: sh scripts/deps.sh <package> ...
need=""
for pkg in "$@"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  echo "installing:$need"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need >/dev/null
fi
