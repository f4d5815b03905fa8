// crc.h - the 16-bit CRC of the library and the CRC trailer that a data
// file may carry as its last 12 bytes.
//
// calccrc is used by the trailer check (loadcall), the serial link's frames
// and the installer's file table; the trailer record is shared with the
// trailer writer under tools/.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct CRC_TRAILER {
    char tag[4];       // "CRCF"
    uint8_t unused[4]; // not examined
    uint8_t crc[4];    // 32-bit little-endian, upper 16 bits 0
};
#pragma pack(pop)
static_assert(sizeof(CRC_TRAILER) == 12);

constexpr int32_t CRCTRAILERSIZE = sizeof(CRC_TRAILER);
constexpr uint32_t CRCSTART = 0xFBEA;

// Reflected CRC-16 (polynomial 0xA001) started at 0xFBEA, no final XOR.
// A length of 0 or less gives 0xFBEA.
uint32_t calccrc(const void *data, int32_t length);
// The CRC of more data after bytes whose CRC is crc: a file checked a
// piece at a time.
uint32_t calccrcon(uint32_t crc, const void *data, int32_t length);
