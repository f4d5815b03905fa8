// hdtwrite.h - the writer of the help file "korva.hdt": one record of 11
// lines of 70 zero-padded bytes for each of the 27 screen ids, record
// id - 1 at offset (id - 1) x 770. The sizes are the help panel's reader's
// (HELPLINES, HELPLINEBYTES) and the screen machine's (NUMSCREENS).
#pragma once
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"

#include <cstdint>
#include <string>
#include <vector>

// records[i]: the lines of screen i + 1 (at most 11 of at most 70 bytes;
// fewer records or lines stay empty). Empty with a message in *error when
// a record or line does not fit.
std::vector<uint8_t> hdtbytes(const std::vector<std::vector<std::string>> &records,
                              std::string *error);

// The help text form: a line "[N]" starts the record of screen N (1..27);
// the lines after it are its lines. 1 when read, or 0 with the line number
// and fault in *error.
int parsehdttext(const std::string &text, std::vector<std::vector<std::string>> *records,
                 std::string *error);

// 1 on success; on failure a message goes to stderr.
int writehdt(const std::string &path, const std::vector<std::vector<std::string>> &records);
