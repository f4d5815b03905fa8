// progstart.h - the installer's first steps: where it was started from,
// which switch it was given, and the destination it proposes.
#pragma once

// Reads the program's path and its first switch ("setup", "rev", "win",
// "mem" with two sizes in KB, "db"), or, without a usable path, takes the
// current folder when "install.exe" is there. 0 (with the message printed)
// when the installer was not started from its disc.
int find_source(int argc, char **argv);
