// bigwrite.h - writers of BIG archives ("BIGF") and the older unit files.
#pragma once
#include "cmn/locatbig.h"

#include <cstdint>
#include <string>
#include <vector>

struct BIGMEMBER {
    std::string name;
    std::vector<uint8_t> data;
};

// The archive: header, directory in the given order, then the members' data
// in the same order. writeunit returns an empty vector when the members do
// not fit the unit file's 16-bit directory or 24-bit offsets.
std::vector<uint8_t> writebig(const std::vector<BIGMEMBER> &members);
// The same with each member's data starting at a multiple of align bytes
// (zero bytes between), for archives whose members are read in place.
std::vector<uint8_t> writebigaligned(const std::vector<BIGMEMBER> &members, int align);
std::vector<uint8_t> writeunit(const std::vector<BIGMEMBER> &members);
