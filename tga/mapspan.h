// mapspan.h - the span loops of the texture mappers: one row of a window
// drawn from a line through an 8-bit texture, with the pixel rule of the
// mapping mode, and the bilinear filter through the ARGB palette.
#pragma once
#include "cmn/window.h"

#include <cstdint>

// One span: count pixels of curwindow from (x, y), the first at the
// texture position (u, v) in 16.16 texels, each next one (du, dv) further.
// Texture positions outside the texture are taken at its nearest edge.
struct MAP_SPAN {
    const SHAPE_HEADER *shape; // the texture
    const uint8_t *texels;     // its pixel rows
    const int32_t *rowoffsets; // byte offset of each texture row
    int32_t texwidth;
    int32_t texheight;
    uint8_t *destination; // the window's byte at (x, y) (8-bit windows)
    int32_t x;
    int32_t y;
    int32_t u;
    int32_t du;
    int32_t v;
    int32_t dv;
    int32_t count;
};
using MAPSPANLOOP = void (*)(const MAP_SPAN *span);

// The pixel rules for texel s (remap and shade are remaptable and
// shadetable): solid writes s; trans skips 255; shade writes s below 254,
// darkens the window's pixel through the shade table for 254 and skips 255;
// the remapped forms apply the same to remap[s]; filter blends the four
// neighbouring texels.
void mapspansolid(const MAP_SPAN *span);
void mapspantrans(const MAP_SPAN *span);
void mapspanshade(const MAP_SPAN *span);
void mapspanremap(const MAP_SPAN *span);
void mapspanremaptrans(const MAP_SPAN *span);
void mapspanremapshade(const MAP_SPAN *span);
void mapspanfilter(const MAP_SPAN *span);

// The span loop of each mode of linmappoly (0 to 7).
constexpr int MAPMODES = 8;
extern const MAPSPANLOOP mapspanmodes[MAPMODES];
// 1 for the modes that write through pixel access (the filter), which
// works in any window depth; the others write bytes of an 8-bit window.
int mapmodeanydepth(int mode);

// a mixed toward b by the 16.16 fraction, in eighths, channel by channel.
uint32_t mixargb(uint32_t a, uint32_t b, int32_t fraction);
// Draws count bilinearly filtered pixels of an 8-bit shape at (x, y) of
// curwindow: the texel and its neighbours right, below and below right,
// the last row and column standing in for neighbours past the edge.
void filterspan(const SHAPE_HEADER *shape, int32_t u, int32_t v, int32_t du, int32_t dv, int32_t x,
                int32_t y, int32_t count);
