// pixio.h - loads and stores of pixels at any byte address (shape rows in a
// bank need not be aligned), and the nibbles of 4-bit rows.
#pragma once
#include <cstdint>
#include <cstring>

inline uint16_t load16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline uint32_t load32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint32_t load24(const uint8_t *p)
{
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
}

inline void store16(uint8_t *p, uint32_t v)
{
    uint16_t h = (uint16_t)v;
    std::memcpy(p, &h, 2);
}

inline void store32(uint8_t *p, uint32_t v)
{
    std::memcpy(p, &v, 4);
}

inline void store24(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
}

// Pixel i of a 4-bit row: the even pixel in the low nibble of its byte.
inline uint8_t getnibble(const uint8_t *row, int32_t i)
{
    uint8_t b = row[i >> 1];
    return i & 1 ? (uint8_t)(b >> 4) : (uint8_t)(b & 15);
}

inline void setnibble(uint8_t *row, int32_t i, uint32_t v)
{
    uint8_t &b = row[i >> 1];
    b = i & 1 ? (uint8_t)((b & 0x0F) | (v & 15) << 4) : (uint8_t)((b & 0xF0) | (v & 15));
}
