// chunkwrite.h - writer of chunk streams: the files the CD stream reader
// plays (audio streams, videos), a series of chunks each made of a
// 4-character id, a 32-bit little-endian size that counts the 8-byte head,
// and the data.
#pragma once
#include "cmn/cdstream.h"

#include <cstdint>
#include <string>
#include <vector>

struct CHUNKOUT {
    std::string id; // 4 characters
    std::vector<uint8_t> data;
};

// Appends one chunk to stream; 0 (and nothing appended) when the id is not 4
// characters or the chunk would not fit a 32-bit signed size.
int appendchunk(std::vector<uint8_t> &stream, const std::string &id,
                const std::vector<uint8_t> &data);
// The chunks one after another; an empty vector when one cannot be written.
std::vector<uint8_t> writechunkstream(const std::vector<CHUNKOUT> &chunks);
