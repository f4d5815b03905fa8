#!/bin/sh
# layers.sh on small trees: a clean tree, whose comments, strings and own
# functions only look like host calls, passes; each kind of host use, one
# offending line added to it at a time, is caught and named; so are an
# include of a higher floor and two folders that include each other.
layers="$(cd "$(dirname "$0")" && pwd)/layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

clean() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/shell" "$work/tree/install" "$work/tree/game" "$work/tree/match" "$work/tree/cmn" "$work/tree/tga"
  # Includes the floors allow: down the table, and within the library.
  printf '%s\n' '#include "game/game.h"' '#include "league/rosters.h"' '#include "render/frame.h"' >"$work/tree/shell/top.cpp"
  printf '%s\n' '#include "game/game.h"' '#include "field/input.h"' '#include "cmn/init.h"' '#include "game.h"' >"$work/tree/match/play.cpp"
  printf '%s\n' '#include "cmn/init.h"' '// #include "match/play.h"' >"$work/tree/game/game.cpp"
  printf '%s\n' '#include "tga/tga.h"' '#include "font/textman.h"' >"$work/tree/cmn/a.cpp"
  printf '%s\n' '#include "cmn/init.h"' >"$work/tree/tga/a.cpp"
  cat >"$work/tree/shell/clean.cpp" <<'EOF'
// printf("x"); fprintf(stderr, "x"); puts("x"); #include <thread>
/* std::remove("SAVE.DAT");
   rename(a, b); fwrite(p, 1, n, stdout); atexit(done); */
#include "shell/random.h"
#include "random.h"
#include <algorithm>
#include <cstdio>
#include <vector>
void pcprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void keep(std::vector<int> &v, char *text, FILES &files, FILES *disk)
{
    std::snprintf(text, 40, "printf(%s) to stderr", "puts(");
    vsnprintf(text, 40, "exit(%d)", args);
    pcprintf("time(%d) getenv(\"X\")\n", 1);
    v.erase(std::remove(v.begin(), v.end(), 0), v.end());
    std::ranges::remove(v, 1);
    renamefile("A.DAT", "B.DAT");
    removefile("A.DAT");
    _dos_rename("A.DAT", "B.DAT");
    files.rename("A.DAT", "B.DAT");
    disk->remove("A.DAT");
    dos::rename("A.DAT", "B.DAT");
    pcatexit(done);
    pcexit(0);
    char quote = '"', apostrophe = '\'';
    const char *s = "a \"quoted\" printf( and stdout";
    int big = 1'000'000;
    random_shuffle_own(v);
}
EOF
}

# offends <kind> <file under the tree> <line>
offends() {
  clean
  mkdir -p "$(dirname "$work/tree/$2")"
  printf '%s\n' "$3" >"$work/tree/$2"
  out=$(sh "$layers" "$work/tree" 2>&1)
  code=$?
  dir=${2%%/*}
  if [ $code -ne 1 ] || ! printf '%s\n' "$out" | grep -qF "$dir: $1 in program code"; then
    echo "layers_test: not caught as $1: $2: $3"
    printf '%s\n' "$out"
    status=1
  fi
}

clean
if ! out=$(sh "$layers" "$work/tree" 2>&1); then
  echo "layers_test: the clean tree was refused"
  printf '%s\n' "$out"
  status=1
fi

offends "stdout/stderr write" shell/a.cpp '    printf("%d\n", 1);'
offends "stdout/stderr write" shell/a.cpp '    std::puts("hello");'
offends "stdout/stderr write" shell/a.cpp '    fwrite(buffer, 1, n, stdout);'
offends "stdout/stderr write" shell/a.cpp '    std::fprintf(stderr, "x");'
offends "stdout/stderr write" shell/a.cpp '/* a comment */ putchar(10);'
offends "stdout/stderr write" tga/a.hpp '    puts("in a header of the other kind");'
offends "<filesystem>" install/a.cpp '#include <filesystem>'
offends "<filesystem>" install/a.cpp '    std::filesystem::remove_all(folder);'
offends "host file call" league/a.cpp '    std::remove("SAVE.DAT");'
offends "host file call" league/a.cpp '    remove(name.c_str());'
offends "host file call" league/a.cpp '    ::remove(name);'
offends "host file call" league/a.cpp '    std::rename(from, to);'
offends "host file call" league/a.cpp '    if (rename(from.c_str(), to.c_str()) != 0) return;'
offends "host file call" league/a.cpp '    FILE *f = fopen("A", "rb");'
offends "threads" link/a.cpp '#include <thread>'
offends "threads" link/a.cpp '#include <mutex>'
offends "threads" link/a.cpp '    std::thread reader(run);'
offends "threads" link/a.cpp 'static std::mutex queue;'
offends "threads" link/a.cpp '    pthread_create(&id, nullptr, run, nullptr);'
offends "<random>" match/a.cpp '#include <random>'
offends "<random>" match/a.cpp '    std::mt19937 generator(1);'
offends "exit" frontend/a.cpp '    atexit(shutdown);'
offends "exit" frontend/a.cpp '    std::quick_exit(2);'
offends "exit" frontend/a.cpp '    at_quick_exit(shutdown);'
offends "exit" frontend/a.cpp '    exit(1);'
offends "environment" audio/a.cpp '    const char *home = secure_getenv("HOME");'
offends "environment" audio/a.cpp '    const char *v = std::getenv("BLASTER");'
offends "clock" render/a.cpp '    long now = time(nullptr);'
offends "host/ header" cmn/a.cpp '#include "host/host.h"'
offends "host/ header" cmn/a.cpp '#include "../host/headless.h"'
offends "host header" font/a.h '#include <SDL2/SDL.h>'
offends "host header" font/a.h '#include <unistd.h>'

# refuses <expected line of the output> <file under the tree> <line>...
refuses() {
  clean
  expect="$1"
  shift
  while [ $# -ge 2 ]; do
    mkdir -p "$(dirname "$work/tree/$1")"
    printf '%s\n' "$2" >"$work/tree/$1"
    shift 2
  done
  out=$(sh "$layers" "$work/tree" 2>&1)
  code=$?
  if [ $code -ne 1 ] || ! printf '%s\n' "$out" | grep -qxF "$expect"; then
    echo "layers_test: not caught: $expect"
    printf '%s\n' "$out"
    status=1
  fi
}

refuses "game: include of match, not below it (1 lines)" game/up.cpp '#include "match/play.h"'
refuses "cmn: include of game, not below it (1 lines)" cmn/up.h '  #  include "game/game.h" // the record'
refuses "league: include of link, not below it (1 lines)" league/a.cpp '#include "link/link.h"'
refuses "link: include of rules, not below it (1 lines)" link/a.cpp '#include "rules/stats.h"'
refuses "install: include of game, not below it (1 lines)" install/a.cpp '#include "game/paths.h"'
refuses "render: include of audio, not below it (2 lines)" render/a.cpp '#include "audio/sndpxp.h"' render/b.h '#include "audio/music.h"'
refuses "circle: audio render include each other" render/a.cpp '#include "audio/sndpxp.h"' audio/a.cpp '#include "render/frame.h"'
refuses "circle: fekit field match include each other" match/up.cpp '#include "fekit/feinput.h"' \
  fekit/a.cpp '#include "field/input.h"' field/a.cpp '#include "match/play.h"'
refuses "circle: cmn game include each other" font/up.cpp '#include "game/game.h"'

[ $status -eq 0 ] && echo "layers_test: every kind caught, the clean tree passes"
exit $status
