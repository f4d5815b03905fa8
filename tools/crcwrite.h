// crcwrite.h - writer of the CRC trailer.
#pragma once
#include "cmn/crc.h"

#include <cstdint>
#include <vector>

// Appends the 12-byte trailer: "CRCF", 4 zero bytes, then calccrc of all the
// data before it, 32-bit little-endian.
void addcrctrailer(std::vector<uint8_t> &data);
