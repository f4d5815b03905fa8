// blits.cpp - the blit families over movdfl: keyed, opaque, fast copy and
// grab, at a point, at the stored position and at the hot spot; rectangle
// fill and exclusive-or.
#include "movdfl.h"
#include "cmn/getargb.h"
#include "cmn/shpbytes.h"

namespace
{

SHAPE_HEADER *writable(const SHAPE_HEADER *shape)
{
    return (SHAPE_HEADER *)shape;
}

// The value replicated by the window's depth byte into 32 bits.
uint32_t replicate(uint32_t value)
{
    switch (curwindow.bpp) {
    case 4: return (value & 15) * 0x11111111u;
    case 8: return (value & 0xFF) * 0x01010101u;
    case 16: return (value & 0xFFFF) * 0x00010001u;
    default: return value;
    }
}

// A header-only shape of the window's type over the part of the rectangle
// inside the clip rectangle (so sizes beyond a 16-bit field still fill what
// they cover); the writers never read its pixels.
void rectangle(int x, int y, int width, int height, const SPAN_TABLE *table)
{
    int64_t left = x, top = y, right = (int64_t)x + width, bottom = (int64_t)y + height;
    if (left < curwindow.minx) left = curwindow.minx;
    if (top < curwindow.miny) top = curwindow.miny;
    if (right > curwindow.maxx) right = curwindow.maxx;
    if (bottom > curwindow.maxy) bottom = curwindow.maxy;
    SHAPE_HEADER box{};
    box.type = curwindow.type;
    box.width = (int16_t)(right > left ? right - left : 0);
    box.height = (int16_t)(bottom > top ? bottom - top : 0);
    movdfl(&box, (int)left, (int)top, table);
}

} // namespace

void drawshapetrans(const SHAPE_HEADER *shape, int x, int y)
{
    // The key colour's palette entry reads as transparent for the call, so
    // conversions to direct colour turn it into the writers' key.
    int key = getconvindex(shape->type) == 0 ? 0 : 255;
    uint32_t saved = argbpalette[key];
    argbpalette[key] = 0;
    spantrans.override = nullptr;
    if (getconvindex(shape->type) == 1 && curwindow.bpp == 16) {
        uint32_t buffer[256];
        const uint32_t *palette = getshapepalette(shape, buffer);
        ROWCONVERTER convert = curwindow.type == SHAPE_15 ? convertpalette15 : convertpalette16;
        convert((const uint8_t *)palette, (uint8_t *)pal16table, 256);
        spantrans.override = transspan8to16;
    }
    movdfl(writable(shape), x, y, &spantrans);
    spantrans.override = nullptr;
    argbpalette[key] = saved;
}

void drawshapetransb(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapetrans(shape, x, y);
}
void drawshapetranspos(const SHAPE_HEADER *shape)
{
    drawshapetrans(shape, shape->x, shape->y);
}
void drawshapetransposb(const SHAPE_HEADER *shape)
{
    drawshapetranspos(shape);
}
void drawshapetranshot(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapetrans(shape, x - shape->cx, y - shape->cy);
}
void drawshapetranshotb(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapetranshot(shape, x, y);
}

void drawshape(const SHAPE_HEADER *shape, int x, int y)
{
    movdfl(writable(shape), x, y, &spanopaque);
}
void drawshapeb(const SHAPE_HEADER *shape, int x, int y)
{
    drawshape(shape, x, y);
}
void drawshapepos(const SHAPE_HEADER *shape)
{
    drawshape(shape, shape->x, shape->y);
}
void drawshapeposb(const SHAPE_HEADER *shape)
{
    drawshapepos(shape);
}
void drawshapehot(const SHAPE_HEADER *shape, int x, int y)
{
    drawshape(shape, x - shape->cx, y - shape->cy);
}
void drawshapehotb(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapehot(shape, x, y);
}

void copyshape(const SHAPE_HEADER *shape, int x, int y)
{
    movdfl(writable(shape), x, y, &spancopy);
}
void copyshapepos(const SHAPE_HEADER *shape)
{
    copyshape(shape, shape->x, shape->y);
}
void copyshapehot(const SHAPE_HEADER *shape, int x, int y)
{
    copyshape(shape, x - shape->cx, y - shape->cy);
}

void moveshape(SHAPE_HEADER *shape, int x, int y)
{
    movdfl(shape, x, y, &spanmove);
    shape->x = (int16_t)x;
    shape->y = (int16_t)y;
}
void moveshapeb(SHAPE_HEADER *shape, int x, int y)
{
    moveshape(shape, x, y);
}
void moveshapepos(SHAPE_HEADER *shape)
{
    moveshape(shape, shape->x, shape->y);
}
void moveshapeposb(SHAPE_HEADER *shape)
{
    moveshapepos(shape);
}
void moveshapehot(SHAPE_HEADER *shape, int x, int y)
{
    moveshape(shape, x - shape->cx, y - shape->cy);
}
void moveshapehotb(SHAPE_HEADER *shape, int x, int y)
{
    moveshapehot(shape, x, y);
}

void fillrect(int x, int y, int width, int height, uint32_t value)
{
    fillvalue = replicate(value);
    rectangle(x, y, width, height, &spanfill);
}

void xorfillrect(int x, int y, int width, int height, uint32_t value)
{
    xorvalue = replicate(value);
    rectangle(x, y, width, height, &spanxor);
}
