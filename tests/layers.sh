#!/bin/sh
# Program code reaches the host only through pc/: no host headers, no
# headers of host/, no direct calls of the C library's file, environment,
# clock, exit or standard output functions, no threads, no <filesystem>, no
# <random>. Comments and the text of string and character literals are
# blanked before the search, so words in them are not taken for calls.
#
# And the folders stand on floors: a folder includes only the folders its
# row of the floor table below allows, and no folders include each other in
# a circle (the library's cmn/, tga/ and font/ count as one).
#
#   sh tests/layers.sh <source root>    exit 1 and the lines at fault when any
root="$1"
status=0

# Prints file:line:code for each line of the files named, with comments
# and the contents of literals blanked; #include lines keep their names.
strip='
FNR == 1 { block = 0 }
{
    line = $0
    if (!block && line ~ /^[ \t]*#[ \t]*include/) {
        sub(/[\/][\/].*$/, "", line)
        sub(/[\/][*].*$/, "", line)
        print FILENAME ":" FNR ":" line
        next
    }
    out = ""
    n = length(line)
    i = 1
    while (i <= n) {
        c = substr(line, i, 1)
        d = substr(line, i, 2)
        if (block) {
            if (d == "*/") { block = 0; out = out " "; i += 2 } else i++
            continue
        }
        if (d == "//") break
        if (d == "/*") { block = 1; i += 2; continue }
        # A quote after a digit is a digit separator (1'"'"'000), not a literal.
        if (c == "\"" || (c == "'"'"'" && substr(line, i - 1, 1) !~ /[0-9]/)) {
            out = out c c
            for (i++; i <= n; i++) {
                e = substr(line, i, 1)
                if (e == "\\") { i++; continue }
                if (e == c) { i++; break }
            }
            continue
        }
        out = out c
        i++
    }
    print FILENAME ":" FNR ":" out
}'

# Reads stripped lines and prints "file:line: kind: code" for each line at
# fault. A rule is a kind, how it is matched and a pattern:
#   include  the name in an #include line
#   call     a call of one of the names, not a member of an object
#   word     the name anywhere in the code
# remove and rename are the host's only with the C library's arguments
# (a path; two paths): the algorithm std::remove takes three, and a
# program's own member or namespace function is not the host's. Standard
# headers are matched in angle brackets only, so the program's own
# "random.h" is not <random>.
check='
function rule(kind, how, pattern) { kinds[++rules] = kind; hows[rules] = how; patterns[rules] = pattern }
BEGIN {
    id = "[A-Za-z0-9_]"
    rule("host header", "include", "[<\"](SDL|unistd[.]h|fcntl[.]h|sys/|dirent[.]h|iostream|fstream|sstream|chrono|ctime|time[.]h|signal[.]h|csignal)")
    rule("host/ header", "include", "[<\"]([.][.]/)*host/")
    rule("<filesystem>", "include", "<(experimental/)?filesystem>")
    rule("<filesystem>", "word", "std::(experimental::)?filesystem")
    rule("threads", "include", "<(thread|mutex|shared_mutex|condition_variable|future|semaphore|latch|barrier|stop_token|pthread[.]h|threads[.]h)>")
    rule("threads", "word", "std::(thread|jthread|this_thread|mutex|recursive_mutex|timed_mutex|recursive_timed_mutex|shared_mutex|shared_timed_mutex|lock_guard|unique_lock|scoped_lock|shared_lock|condition_variable|condition_variable_any|async)|pthread_[a-z_]+")
    rule("<random>", "include", "<random>")
    rule("<random>", "word", "std::(random_device|mt19937|mt19937_64|minstd_rand|minstd_rand0|default_random_engine|knuth_b|ranlux[a-z0-9_]+|[a-z_]+_distribution)")
    rule("stdout/stderr write", "call", "printf|vprintf|puts|putchar")
    rule("stdout/stderr write", "word", "stdout|stderr")
    rule("host file call", "call", "fopen|freopen|popen|system")
    rule("host file call", "remove", "remove")
    rule("host file call", "rename", "rename")
    rule("environment", "call", "getenv|secure_getenv")
    rule("exit", "call", "exit|_exit|abort|atexit|quick_exit|at_quick_exit")
    rule("clock", "call", "time")
}
# Arguments of a call, counted from just after its "(" to the end of the
# line.
function arguments(rest,    depth, commas, empty, k, c) {
    depth = 1; commas = 0; empty = 1
    for (k = 1; k <= length(rest); k++) {
        c = substr(rest, k, 1)
        if (index("([{", c)) depth++
        else if (index(")]}", c)) { if (--depth == 0) break }
        else if (c == "," && depth == 1) commas++
        if (c !~ /[ \t)]/) empty = 0
    }
    return empty ? 0 : commas + 1
}
# 1 when a call of name with the C library arity appears in code, called
# neither on an object nor in a namespace other than std.
function librarycall(code, name, arity,    s, at, before, head) {
    s = code; at = 0
    while (match(s, name "[ \t]*[(]")) {
        before = substr(code, 1, at + RSTART - 1)
        head = at + RSTART + RLENGTH - 1
        s = substr(s, RSTART + RLENGTH); at = head
        if (before ~ (id "$") || before ~ /([.]|->)[ \t]*$/) continue
        if (before ~ /::$/ && before !~ /(^|[^A-Za-z0-9_:])(std)?::$/) continue
        if (arguments(substr(code, head + 1)) == arity) return 1
    }
    return 0
}
{
    code = $0
    sub(/^[^:]*:[0-9]+:/, "", code)
    where = substr($0, 1, length($0) - length(code) - 1)
    include = code ~ /^[ \t]*#[ \t]*include/
    for (r = 1; r <= rules; r++) {
        how = hows[r]; p = patterns[r]; hit = 0
        if (how == "include") hit = include && code ~ ("^[ \t]*#[ \t]*include[ \t]*(" p ")")
        else if (include) continue
        else if (how == "call") hit = code ~ ("(^|[^A-Za-z0-9_>.])(std::|::)?(" p ")[ \t]*[(]")
        else if (how == "word") hit = code ~ ("(^|[^A-Za-z0-9_])(" p ")([^A-Za-z0-9_]|$)")
        else if (how == "remove") hit = librarycall(code, p, 1)
        else if (how == "rename") hit = librarycall(code, p, 2)
        if (hit) { print where ": " kinds[r] ": " code; break }
    }
}'

# The floor table, from the ground up: folder, floor, the folders it may
# include. "<n" stands for every folder on a floor below n; "-" for none.
floors='
host      0  -
pc        1  host
cmn       2  pc,tga,font
tga       2  pc,cmn,font
font      2  pc,cmn,tga
sound     3  <3
instdat   3  <3
game      4  <4
rules     5  <5
league    6  <6
link      6  <5
field     7  <7
match     8  <8
render    9  <9
audio     9  <9
fekit     10 <10
frontend  11 <11
shell     12 <12
install   -  cmn,tga,font,sound,instdat,pc
'

# Every file of the table's folders, stripped once: a find and an awk for
# the whole tree, not for each folder and search (the checks below read
# this one copy).
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
set --
for dir in $(printf '%s\n' "$floors" | awk 'NF == 3 { print $1 }'); do
  [ -d "$root/$dir" ] && set -- "$@" "$root/$dir"
done
[ $# -eq 0 ] || find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -exec awk "$strip" {} + >"$stripped"

# The faults of program code, a folder at a time in the order below: its
# lines at fault, then each kind of fault it has.
faults=$(awk "$check" "$stripped" | awk -v root="$root/" \
  -v order="cmn tga font sound instdat game rules shell match render audio league field fekit frontend link install" '
  BEGIN { n = split(order, folders, " "); for (i = 1; i <= n; i++) checked[folders[i]] = 1 }
  substr($0, 1, length(root)) == root {
    dir = substr($0, length(root) + 1); sub(/\/.*$/, "", dir)
    if (!(dir in checked)) next
    lines[dir] = lines[dir] $0 "\n"
    kind = $0; sub(/^[^:]*:[0-9]*: /, "", kind); sub(/:.*$/, "", kind)
    if (!((dir, kind) in seen)) { seen[dir, kind] = 1; kinds[dir, ++count[dir]] = kind }
  }
  END {
    for (i = 1; i <= n; i++) {
      dir = folders[i]
      if (!(dir in lines)) continue
      printf "%s", lines[dir]
      for (a = 2; a <= count[dir]; a++)
        for (b = a; b > 1 && kinds[dir, b - 1] > kinds[dir, b]; b--) {
          t = kinds[dir, b]; kinds[dir, b] = kinds[dir, b - 1]; kinds[dir, b - 1] = t
        }
      for (a = 1; a <= count[dir]; a++) print dir ": " kinds[dir, a] " in program code"
    }
  }')
if [ -n "$faults" ]; then
  printf '%s\n' "$faults"
  status=1
fi
# The includes between folders: "from to file:line" for every #include
# "folder/..." of a folder of the table, and of a file's own folder.
edges=$(awk -v root="$root/" '
  substr($0, 1, length(root)) == root && match($0, /^[^:]*:[0-9]+:[ \t]*#[ \t]*include[ \t]*"[A-Za-z0-9_]+\//) {
    where = substr($0, length(root) + 1); sub(/:[ \t]*#.*$/, "", where)
    dir = where; sub(/\/.*$/, "", dir)
    name = $0; sub(/^[^"]*"/, "", name); sub(/\/.*$/, "", name)
    if (name != dir) print dir, name, where
  }' "$stripped")

# Includes a folder's row does not allow.
upward=$(printf '%s\n' "$edges" | awk -v table="$floors" '
  BEGIN {
    n = split(table, rows, "\n")
    for (i = 1; i <= n; i++) {
      if (split(rows[i], f, " ") != 3) continue
      floor[f[1]] = f[2]; allow[f[1]] = f[3]; known[f[1]] = 1
    }
  }
  function allowed(from, to,    k, m, list) {
    m = split(allow[from], list, ",")
    for (k = 1; k <= m; k++) {
      if (list[k] == to) return 1
      if (list[k] ~ /^</ && floor[to] != "-" && floor[to] + 0 < substr(list[k], 2) + 0) return 1
    }
    return 0
  }
  NF == 3 && known[$2] && !allowed($1, $2) { print $3 ": " $1 " includes " $2 " (floor " floor[$1] " may not include floor " floor[$2] ")" }')
if [ -n "$upward" ]; then
  printf '%s\n' "$upward"
  printf '%s\n' "$upward" | sed 's/^[^ ]* \([a-z]*\) includes \([a-z]*\) .*/\1: include of \2, not below it/' | sort | uniq -c |
    awk '{ c = $1; $1 = ""; sub(/^ /, ""); print $0 " (" c " lines)" }'
  status=1
fi

# Circles: two folders that reach each other through includes. The
# library's folders are one.
circles=$(printf '%s\n' "$edges" | awk '
  function node(d) { return d == "tga" || d == "font" ? "cmn" : d }
  NF == 3 { a = node($1); b = node($2); if (a != b) { reach[a, b] = 1; nodes[a] = 1; nodes[b] = 1 } }
  END {
    for (k in nodes) for (i in nodes) if ((i, k) in reach) for (j in nodes) if ((k, j) in reach) reach[i, j] = 1
    for (i in nodes) {
      group = ""
      for (j in nodes) if (i == j || ((i, j) in reach && (j, i) in reach)) group = group " " j
      if (group != " " i) print group
    }
  }' | while read -r group; do printf '%s\n' $group | sort | tr '\n' ' '; echo; done | sort -u |
  sed 's/ $//; s/^/circle: /; s/$/ include each other/')
if [ -n "$circles" ]; then
  printf '%s\n' "$circles"
  status=1
fi

[ $status -eq 0 ] && echo "layers: program code keeps to pc/ and to its floor"
exit $status
