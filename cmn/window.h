// window.h - the records every drawing routine shares: the shape header a
// window embeds, the window descriptor, the current window and the screen.
//
// A window's memory block holds its WINDOW_HEADER, then a SHAPE_HEADER that
// describes the same pixels, then the pixel rows; so a window is itself a
// shape that the blitters draw from. Addresses in the descriptor are linear
// addresses of the PC's memory (pcptr gives the host pointer).
#pragma once
#include <cstdint>

// Pixel formats of shapes and windows (the type byte of SHAPE_HEADER).
enum SHAPE_TYPE : uint8_t {
    SHAPE_1 = 0x79,  // eight pixels a byte, the leftmost in bit 7
    SHAPE_4 = 0x7A,  // two pixels a byte, the even one in the low nibble
    SHAPE_8 = 0x7B,  // a palette index a byte
    SHAPE_16 = 0x78, // 5-6-5
    SHAPE_15 = 0x7E, // 5-5-5
    SHAPE_24 = 0x7F, // blue, green, red
    SHAPE_32 = 0x7D, // blue, green, red, alpha
};

#pragma pack(push, 1)
struct SHAPE_HEADER {
    uint8_t type;    // SHAPE_TYPE; bit 7 set = packed pixels
    uint8_t next[3]; // signed 24-bit offset of the next attached record, 0 none
    int16_t width;
    int16_t height;
    int16_t cx; // hot spot
    int16_t cy;
    int16_t x; // stored position
    int16_t y;
};

struct WINDOW_HEADER {
    int32_t width;
    int32_t height;
    int32_t minx; // clip rectangle: minimum inclusive,
    int32_t miny;
    int32_t maxx; // maximum exclusive
    int32_t maxy;
    uint8_t bpp;  // storage bits per pixel: 2, 4, 8, 16, 24 or 32
    uint8_t type; // SHAPE_TYPE of the pixels
    uint8_t pad[2];
    int32_t stride;   // bytes per pixel row
    int32_t banked;   // 1: the pixels lie in banked VESA memory (the screen)
    uint32_t rows;    // row table: byte offset of row y from base
    uint32_t base;    // address the row and column offsets are added to
    uint32_t columns; // column table: byte offset of column x
};
#pragma pack(pop)
static_assert(sizeof(SHAPE_HEADER) == 16);
static_assert(sizeof(WINDOW_HEADER) == 48);

// The descriptor every drawing routine reads: a copy of the window made
// current last. The screen's descriptor (initgraphics fills it).
extern WINDOW_HEADER curwindow;
extern WINDOW_HEADER screenwindow;

// The shape that describes a window's pixels: it lies right behind the
// window's header in the same block.
inline SHAPE_HEADER *windowshape(WINDOW_HEADER *window)
{
    return (SHAPE_HEADER *)(window + 1);
}
inline const SHAPE_HEADER *windowshape(const WINDOW_HEADER *window)
{
    return (const SHAPE_HEADER *)(window + 1);
}

// The shape type of a depth: 1, 4, 8, 15, 16, 24, 32; anything else 0.
uint8_t bpptoshapetype(int bpp);
