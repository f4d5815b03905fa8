// crc.cpp - calccrc: table-driven reflected CRC-16.
#include "crc.h"

#include <array>

namespace
{

// Each entry is the value of its index after eight reflected shift rounds with polynomial 0xA001,
// so one lookup later stands for eight bit steps.
constexpr std::array<uint16_t, 256> maketable()
{
    std::array<uint16_t, 256> t{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
        t[i] = (uint16_t)c;
    }
    return t;
}

constexpr std::array<uint16_t, 256> crctable = maketable();

} // namespace

uint32_t calccrc(const void *data, int32_t length)
{
    return calccrcon(CRCSTART, data, length);
}

uint32_t calccrcon(uint32_t crc, const void *data, int32_t length)
{
    const uint8_t *p = (const uint8_t *)data;
    // Four bytes a turn, then the rest; the same result as byte by byte.
    int32_t i = 0;
    for (; i + 4 <= length; i += 4) {
        // The low byte of the running CRC, XORed with the data byte, picks the entry, while the
        // high byte shifts down into place.
        crc = (crc >> 8) ^ crctable[(crc ^ p[i]) & 0xFF];
        crc = (crc >> 8) ^ crctable[(crc ^ p[i + 1]) & 0xFF];
        crc = (crc >> 8) ^ crctable[(crc ^ p[i + 2]) & 0xFF];
        crc = (crc >> 8) ^ crctable[(crc ^ p[i + 3]) & 0xFF];
    }
    // This loop handles the last 0 to 3 bytes; a length of 0 or less skips both loops and returns
    // crc unchanged.
    for (; i < length; i++)
        crc = (crc >> 8) ^ crctable[(crc ^ p[i]) & 0xFF];
    return crc;
}
