// toolargs.h - the checks every tool makes of its command line before it
// makes anything: a flag it does not take (--help among them) gives its
// usage, an input is a file or a folder that is there, a number lies in its
// range. A check that fails says why on stderr, naming the argument and the
// tool; the tool then exits nonzero having made and replaced nothing.
//
// The tools' first positional argument is often their output: a mistyped
// flag taken for it would be made, or written over, as that file.
#pragma once

// A flag a tool takes and how many values follow it. A tool's table ends
// with a row whose name is null.
struct TOOLFLAG {
    const char *name;
    int values;
};

// The tool's usage lines ("usage: ...") on stderr; returns 0.
int toolusage(const char *usage);

// 1 when every argument from argv[1] on that begins with '-' is one of the
// flags of the table (null for a tool that takes none) with its values
// after it; a value may begin with '-' itself (-hot -3,4). Else the first
// argument that is not is named, the usage printed, and 0.
int toolflags(int argc, char **argv, const TOOLFLAG *flags, const char *usage);

// 1 when path is a file that is there and can be read; else it is named
// ("no such file", "a folder, not a file", "cannot be read") and 0.
int toolinputfile(const char *path);
// 1 when path is a folder that is there; else it is named and 0.
int toolfolder(const char *path);

// 1 when text is a whole number (decimal, or hexadecimal after 0x) from low
// to high, stored in value; else 0 and nothing printed (the caller says
// what it expected there).
int toolnumber(const char *text, long low, long high, long *value);
