// shpbytes.cpp - shape type tables, row lengths and n-byte numbers.
#include "shpbytes.h"
#include "init.h"

// clang-format off
const uint8_t shapetypebpp[128] = {
    // 0x00-0x1F: no pixels
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x20-0x2F: 0x22 and 0x24 are palettes of 3-byte entries
    0, 0, 24, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x40-0x44: the older formats
    4, 8, 15, 24, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x68-0x6F: the second family, as 0x78-0x7F
    0, 0, 0, 0, 0, 0, 0, 0, 16, 1, 4, 8, 0, 32, 15, 24,
    // 0x78-0x7F: 16, 1, 4, 8, (comment), 32, 15, 24
    0, 0, 0, 0, 0, 0, 0, 0, 16, 1, 4, 8, 0, 32, 15, 24,
};
// clang-format on

int32_t shaperowbytes(const SHAPE_HEADER *shape)
{
    uint8_t type = shape->type;
    // When FATALERROR returns, the caller gets a row length of 0.
    if (type & SHAPE_PACKED) {
        FATALERROR("cmn\\shpbytes", "shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE %02x\n",
                   type);
        return 0;
    }
    int32_t width = shape->width;
    // 8-bit shapes skip the table.
    if (type == SHAPE_8) return width;
    // The type is below 0x80 here, so it stays inside the table.
    int32_t bpp = shapetypebpp[type];
    if (bpp == 15) bpp = 16;
    int32_t bits = width * bpp;
    // The older types pad rows to 16-bit words. For example, an old 4-bit shape 5 wide has 20 bits
    // and takes (20 + 15) / 16 * 2 = 4 bytes, while the newer 4-bit type takes (20 + 7) / 8 = 3.
    if (type >= 0x40 && type <= 0x4F) return (bits + 15) / 16 * 2;
    return (bits + 7) / 8;
}

uint8_t basicshapetype(uint8_t type)
{
    // For example, 0x6B becomes 0x7B.
    return type >= 0x68 && type <= 0x6F ? (uint8_t)(type + 0x10) : type;
}

int getconvindex(uint8_t type)
{
    // The second family is mapped first, so each type shares its twin's class.
    switch (basicshapetype(type)) {
    case SHAPE_4:
    case SHAPE_OLD4: return 0;
    case SHAPE_8:
    case SHAPE_OLD8: return 1;
    case SHAPE_15: return 2;
    case SHAPE_16: return 3;
    case SHAPE_24:
    case SHAPE_OLD24: return 4;
    case SHAPE_32: return 5;
    case SHAPE_OLD15: return 6;
    default: return -1;
    }
}

uint32_t getbigendian(const void *address, int n)
{
    const uint8_t *p = (const uint8_t *)address;
    uint32_t v = 0;
    // At most four bytes are read, and n of 0 or less gives 0. For example, bytes 12 34 with n 2
    // give 0x1234.
    for (int i = 0; i < n && i < 4; i++)
        v = v << 8 | p[i];
    return v;
}

uint32_t getlittleendian(const void *address, int n)
{
    const uint8_t *p = (const uint8_t *)address;
    uint32_t v = 0;
    // The read starts at the highest byte, so bytes 12 34 give 0x3412.
    for (int i = (n < 4 ? n : 4) - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

void putbigendian(void *address, uint32_t value, int n)
{
    uint8_t *p = (uint8_t *)address;
    if (n > 4) n = 4;
    // The lowest byte goes last, so 0x1234 with n 2 writes 12 34; any bytes of value beyond n are
    // dropped.
    for (int i = n - 1; i >= 0; i--, value >>= 8)
        p[i] = (uint8_t)value;
}

void putlittleendian(void *address, uint32_t value, int n)
{
    uint8_t *p = (uint8_t *)address;
    // With the low byte first, 0x1234 with n 2 writes 34 12.
    for (int i = 0; i < n && i < 4; i++, value >>= 8)
        p[i] = (uint8_t)value;
}
