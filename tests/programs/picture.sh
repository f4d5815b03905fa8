# picture.sh - read by the program tests (". picture.sh"): the picture a
# screen snapshot records, as the mode showed it before the file's stretch
# to 4:3, "<width>x<height> <hash>". Tests compare this, never the stretched
# pixels, so the shape a file is written at changes no expected value.
# The record is a text chunk ahead of the pixels, in the file's first bytes.
rawpicture() {
  head -c 2048 "$1" | tr '\000' ' ' | grep -ao 'Raw picture [0-9]*x[0-9]* [0-9a-f]*' | cut -d' ' -f3-
}
# The same for many files in one process, "<file>:<width>x<height> <hash>"
# a line (a file without the record gives none): a season's thousands of
# snapshots, each read by a pipe of four programs of its own, cost the test
# a fifth of its time.
rawpictures() {
  LC_ALL=C grep -aoHP 'Raw picture\x00\K[0-9]+x[0-9]+ [0-9a-f]+' "$@"
}
