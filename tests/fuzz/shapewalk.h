// shapewalk.h - what the image-bank targets hold every shape to: its chain
// of attached records, walked as the library's searches walk it, lies whole
// in the bytes it was given (each record with the bytes its kind is read
// for) and ends; then the library's own walks and the drawing run on it.
#pragma once
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shape.h"
#include "cmn/shpbytes.h"
#include "tga/convshp.h"
#include "tga/movdfl.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Aborts unless the chain from the shape at 'at' of the size bytes from
// base stays in them and ends within as many steps as records fit.
inline void walkinside(const uint8_t *base, int64_t at, int64_t size)
{
    for (int64_t steps = 0;; steps++) {
        if (steps > size / 4 + 1) std::abort(); // a loop
        int32_t next = shapenext((const SHAPE_HEADER *)(base + at));
        if (next == 0) return;
        at += next;
        if (at < 0 || at + 4 > size) std::abort();
        uint8_t type = base[at];
        int64_t need = isshapepalette(type) ? SHAPERECORDHEADER + 256 * shapepaletteentry(type) : 4;
        if (at + need > size) std::abort();
        if (type == SHAPE_COMMENT &&
            (at + SHAPECOMMENTTEXT > size ||
             !std::memchr(base + at + SHAPECOMMENTTEXT, 0, (size_t)(size - at - SHAPECOMMENTTEXT))))
            std::abort();
    }
}

// The library's searches and palette on a shape known to pass walkinside,
// then the shape drawn into the current 8-bit window and converted to 16
// bits when its pixels can be converted and it is small: the walks are the
// targets' concern, and large pictures would slow every run.
inline void useshape(const SHAPE_HEADER *shape)
{
    findshapepalette(shape);
    findshapecomment(shape);
    uint32_t palette[256];
    getshapepalette(shape, palette);
    if ((shape->type & SHAPE_PACKED) || getconvindex(shape->type) < 0) return;
    if ((int64_t)shape->width * shape->height > 1 << 14) return;
    drawshape(shape, 0, 0);
    drawshapetrans(shape, shape->cx, shape->cy);
    if (SHAPE_HEADER *deeper = convertshapedepth(shape, SHAPE_16, 0, 1)) freemem(deeper);
}
