// scale.h - scaled blits: stretched, shrunk and mirrored shapes with the
// keyed, remapped and shaded pixel rules, and the index table and span
// writers they share with the triangle mapper.
#pragma once
#include "cmn/shape.h"

#include <cstdint>

// Entry j: the source offset, in pixels, of destination pixel j of a span.
// No span is longer than the table.
constexpr int32_t SCALEINDEXSIZE = 1536;
extern int32_t scaleindex[SCALEINDEXSIZE];

// Fills count entries (rounded up to even) with (v >> 16) x stride +
// (u >> 16), u = ustart + j x du and v = vstart + j x dv in 16.16.
void buildscaletable(int32_t *table, int32_t ustart, int32_t vstart, int32_t du, int32_t dv,
                     int32_t stride, int32_t count);

// A scale writer draws count pixels at destination: pixel j comes from
// source pixel (source offset in bytes) + table[j] of the pixels that
// setscalesource names.
using SCALEWRITER = void (*)(uint8_t *destination, int32_t sourceoffset, int32_t count);
void setscalesource(const uint8_t *pixels, const int32_t *table);
// Keyed: skip 255 / 0 / a 32-bit 0.
void scalespankey8(uint8_t *destination, int32_t sourceoffset, int32_t count);
void scalespankey16(uint8_t *destination, int32_t sourceoffset, int32_t count);
void scalespankey32(uint8_t *destination, int32_t sourceoffset, int32_t count);
// r = remaptable[s]: skip 255, else write r.
void scalespanremap8(uint8_t *destination, int32_t sourceoffset, int32_t count);
// r = remaptable[s]: below 254 write r, 254 darkens the pixel beneath
// through shadetable, 255 skip.
void scalespanshade8(uint8_t *destination, int32_t sourceoffset, int32_t count);

// A shade memo: for a rectangle of the current window, each pixel as it was
// when last darkened (before) and as darkened (after), through the shade
// table kept with them. A panel darkened again each frame over a field that
// mostly stands still then costs a copy where the field is unchanged, not a
// lookup a pixel. The caller owns the memory (width x height bytes each)
// and sets made to 0 for a new memo; the scaled shade blits keep the rest.
struct SHADE_MEMO {
    int32_t x, y, width, height; // the window pixels it covers
    uint8_t *before, *after;
    uint8_t table[256]; // after = table[before] while made is set
    int32_t made;
};
// Attached to the scaled shade blits (null: none): the rows of a picture
// whose sampled pixels all darken go through it where they lie inside its
// rectangle, on any window that is not banked. What they draw is the same
// with a memo or without.
void setshadememo(SHADE_MEMO *memo);

// w, h: drawn size (negative mirrors); scale: 16.16 factor of the shape's
// size (negative mirrors horizontally). The b forms are second names.
void scaleshape(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshapehot(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshapepos(int w, int h, const SHAPE_HEADER *shape);
void zoomshape(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void zoomshapehot(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void scaleremap(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleremaphot(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleremappos(int w, int h, const SHAPE_HEADER *shape);
void zoomremap(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void zoomremaphot(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void scaleshade(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshadehot(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshadepos(int w, int h, const SHAPE_HEADER *shape);
void zoomshade(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void zoomshadehot(int32_t scale, const SHAPE_HEADER *shape, int x, int y);

void scaleshapeb(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshapehotb(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshapeposb(int w, int h, const SHAPE_HEADER *shape);
void zoomshapeb(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void zoomshapehotb(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void scaleremapb(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleremaphotb(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleremapposb(int w, int h, const SHAPE_HEADER *shape);
void zoomremapb(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void zoomremaphotb(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void scaleshadeb(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshadehotb(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void scaleshadeposb(int w, int h, const SHAPE_HEADER *shape);
void zoomshadeb(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
void zoomshadehotb(int32_t scale, const SHAPE_HEADER *shape, int x, int y);
