#!/bin/sh
# The tools' command lines, and the game's and the installer's: a help or
# an unknown flag gives the usage and a nonzero exit, a run without its
# inputs makes nothing, a folder or a missing file named as an input is
# refused by name, numbers outside their range are refused; none of them
# makes a file or changes one that was there. A few good runs make what
# they name. The game and the installer answer --help and start nothing;
# the game names a bad PC setting with the value it uses instead.
# Arguments: the tools' folder, the korva program, the install program.
# The cases run in a folder of their own: the paths are made absolute.
tools=$(readlink -f "$1") korva=$(readlink -f "$2") install=$(readlink -f "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "tools: $1"
  sed 's/^/  | /' "$work/err" 2>/dev/null | head -20
  failures=$((failures + 1))
}

# The folder the cases run in: a file they must not change, a folder, a
# folder holding a file of someone else's and a one-pixel picture. Made
# again only after a case that changed it.
listing() { (cd "$work/run" && find . | sort && md5sum existing full/stray pixel.ppm) 2>&1; }
fixture() {
  rm -rf "$work/run" && mkdir -p "$work/run/folder" "$work/run/full"
  printf 'not to be lost\n' >"$work/run/existing"
  printf 'mine\n' >"$work/run/full/stray"
  printf 'P6\n1 1\n255\n\377\000\000' >"$work/run/pixel.ppm"
  listing >"$work/before"
}
fixture

# A case: the exit code it must end with, what its error output must say
# (an extended grep pattern), the file it makes ("-" for none), then the
# command. Programs are named by their target's name.
check() {
  expected="$1" says="$2" makes="$3"
  shift 3
  program="$1"
  shift
  case $program in
    korva) path=$korva ;;
    install) path=$install ;;
    env) path=env ;;
    *) path=$tools/$program ;;
  esac
  (cd "$work/run" && KORVA_DRIVE_C="$work/run" KORVA_HOST=headless timeout 120 "$path" "$@") \
    >"$work/out" 2>"$work/err"
  code=$?
  cat "$work/out" >>"$work/err"
  what="$program $*"
  [ $code -eq "$expected" ] || fail "$what: exit code $code, expected $expected"
  [ -z "$says" ] || tr '\n' ' ' <"$work/err" | grep -qE -- "$says" || fail "$what: does not say /$says/"
  ! grep -qE "AddressSanitizer|runtime error|bad_alloc" "$work/err" || fail "$what: crashed"
  if [ "$makes" != - ]; then
    [ -s "$work/run/$makes" ] || fail "$what: made no $makes"
    rm -f "$work/run/$makes"
  fi
  listing >"$work/after"
  cmp -s "$work/before" "$work/after" || {
    diff "$work/before" "$work/after" >"$work/err"
    fail "$what: made or changed files"
    fixture
  }
}

usage="usage: "
unknown="not an option of this tool.*usage: "

# Help and unknown flags, with the tool's usage exit code.
for tool in korvaanim korvabig korvacrc korvafont korvahdt korvainst korvaleague korvapack \
  korvapos korvascene korvaseason korvashp korvashpls korvasnd korvatgv korvatgvdump mkdisc \
  korvacam korvastad; do
  check 1 "$unknown" - $tool --help
  check 1 "$unknown" - $tool existing -zz
done
for tool in korvabox korvalineup korvapanel linkrelay; do
  check 2 "$unknown" - $tool --help
  check 2 "$unknown" - $tool -zz existing
done

# The output named and nothing to make it of: an existing file stays.
check 1 "$usage" - korvabig existing
check 1 "$usage" - korvabig -unit existing
check 1 "$usage" - korvainst existing
check 1 "$usage" - korvaleague existing
check 1 "$usage" - korvashp existing
check 1 "$usage" - korvashp -pack lz existing -type 8
check 1 "$usage" - korvatgv existing
check 1 "$usage" - korvahdt existing
check 1 "$usage" - korvapack lz existing
check 1 "$usage" - mkdisc existing

# A folder, or a file that is not there, where a file is read.
folder="folder: a folder, not a file"
missing="missing: no such file"
check 1 "$folder" - korvabig out.big folder
check 1 "$missing" - korvabig out.big missing
check 1 "$folder" - korvashp out.fsh A=folder
check 1 "$folder" - korvashpls folder
check 1 "$missing" - korvashpls missing
check 1 "$folder" - korvatgv out.tgv folder
check 1 "$folder" - korvatgvdump folder
check 1 "existing: not a folder" - korvatgvdump pixel.ppm existing
check 2 "$folder" - korvabox folder
check 1 "$folder" - korvacrc folder out
check 1 "$folder" - korvahdt folder out
check 1 "$folder" - korvapack lz folder out
check 1 "$folder" - korvapos folder out.png
check 1 "$folder" - korvasnd list folder
check 1 "$folder" - korvaseason save folder
check 1 "$folder" - korvafont out.ffn -sheet folder -cell 8,8
# ... and a file, or nothing, where a folder is read.
check 1 "missing: no such folder" - korvastad missing 1 out
check 1 "existing: not a folder" - korvacam existing 1 out
check 2 "missing: no such folder" - korvapanel missing out
check 1 "missing: no such folder" - korvascene missing out
check 1 "missing: no such folder" - korvaanim missing folder
check 1 "missing: no such folder" - korvaseason run missing 0
# The lineup viewer's PC works in a folder of its own.
check 2 "full holds stray, which the viewer does not write" - korvalineup full out

# Numbers outside their range, or not numbers.
check 1 "expected a seed" - korvaleague out.att 4294967296
check 1 "expected a seed" - korvaleague out.att 1x
check 1 "expected 1 to 8" - korvaanim folder folder -zoom 9
check 1 "no animation x" - korvaanim folder folder x
check 1 "expected a frame" - korvascene folder out 99
check 1 "$usage" - korvastad folder 30 out
check 2 "expected a record's number" - korvabox existing 0
check 1 "12x: expected a number" - korvasnd text 12x
check 1 "not a codec" - korvapack zip existing out
check 2 "-c 200: expected a share from 0 to 100" - linkrelay -c 200
check 2 "-d -5: expected a share from 0 to 100" - linkrelay -d -5
check 2 "-n -1: expected seconds from 0" - linkrelay -n -1
check 2 "-u x: expected a share" - linkrelay -u x
check 2 "-s 9999999999: expected a seed" - linkrelay -s 9999999999
check 2 "-o needs 1 value" - linkrelay -o

# Good runs make what they name.
check 0 "" out.big korvabig out.big existing
check 0 "" out.dat korvainst out.dat lang=0
check 0 "" out.att korvaleague out.att 1997
check 0 "" out.fsh korvashp out.fsh -hot -1,-1 A=pixel.ppm

# The game and the installer.
check 0 "takes nothing from its command line.*KORVA_HOST" - korva --help
check 2 "-x: the program takes nothing from its command line" - korva -x
check 0 "usage: install \[setup \| rev \| win .*KORVA_SCRIPT" - install --help
# A bad setting is named with what is used instead; the game then finds no
# install here and says so.
check 0 "KORVA_HOST=bogus: expected sdl or headless; using (sdl|headless)" - env KORVA_HOST=bogus "$korva"
check 0 "KORVA_CLOCK=fast: expected real or virtual; using virtual" - env KORVA_CLOCK=fast "$korva"
check 0 "KORVA_SCALE=big: expected whole or fit; using whole" - env KORVA_SCALE=big "$korva"
check 0 "KORVA_VESA_LFB=yes: expected 0 or 1; using 1" - env KORVA_VESA_LFB=yes "$korva"
check 0 "KORVA_VESA_MODES=101,1x: 1x is not a VESA mode" - env KORVA_VESA_MODES=101,1x "$korva"
check 0 "KORVA_DRIVE_D_READONLY=2: expected 0 or 1; using 1" - env KORVA_DRIVE_D_READONLY=2 "$korva"
check 0 "KORVA_COM1_ANSWER=x: expected a port" - env KORVA_COM1=modem KORVA_COM1_ANSWER=x "$korva"

[ $failures -eq 0 ] || { echo "tools: $failures cases failed"; exit 1; }
echo "tools: every case held"
