// mapspan.cpp - the span loops of the texture mappers.
//
// The texture is walked in 16.16 texels; each pixel reads the texel at the
// integer parts of (u, v), taken at the texture's nearest edge when the
// position lies outside it, so a span never reads beyond the shape.
#include "mapspan.h"
#include "writepix.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/getargb.h"
#include "cmn/shape.h"
#include "cmn/shpbytes.h"

#include <bit>
#include <cstring>

namespace
{

int32_t clampto(int32_t v, int32_t last)
{
    return v < 0 ? 0 : v > last ? last : v;
}

uint8_t texel(const MAP_SPAN *s, int32_t u, int32_t v)
{
    int32_t row = clampto(v >> 16, s->texheight - 1), column = clampto(u >> 16, s->texwidth - 1);
    return s->texels[s->rowoffsets[row] + column];
}

// 1 when every position start, start + step, ... of count steps lies in
// [0, size) texels. The positions move one way, so the two ends decide; and
// within that range the 32-bit sums the loop makes equal the true ones.
int inside(int32_t start, int32_t step, int32_t count, int32_t size)
{
    int64_t last = (int64_t)start + (int64_t)step * (count - 1), limit = (int64_t)size << 16;
    return start >= 0 && start < limit && last >= 0 && last < limit;
}

// The loop shared by every rule but the filter: rule (texel, destination)
// returns the byte to store, or -1 to leave the pixel. The span's fields
// are held in locals: a store through the byte pointer could otherwise be
// taken to change them, and they would be read again for every pixel. A
// span that stays inside the texture (most of them) needs no edge taken,
// and one that keeps to one row reads that row alone.
template <typename RULE> void spanloop(const MAP_SPAN *s, int32_t v, int32_t dv, RULE rule)
{
    uint32_t u = (uint32_t)s->u, vv = (uint32_t)v, du = (uint32_t)s->du;
    const int32_t count = s->count;
    uint8_t *d = s->destination;
    const uint8_t *texels = s->texels;
    const int32_t *rowoffsets = s->rowoffsets;
    auto put = [&](int32_t i, uint8_t t) {
        int r = rule(t, d[i]);
        if (r >= 0) d[i] = (uint8_t)r;
    };
    if (count > 0 && inside(s->u, s->du, count, s->texwidth) &&
        inside(v, dv, count, s->texheight)) {
        if (dv == 0) {
            const uint8_t *row = texels + rowoffsets[v >> 16];
            for (int32_t i = 0; i < count; i++, u += du)
                put(i, row[u >> 16]);
        } else {
            for (int32_t i = 0; i < count; i++, u += du, vv += (uint32_t)dv)
                put(i, texels[rowoffsets[vv >> 16] + (int32_t)(u >> 16)]);
        }
        return;
    }
    for (int32_t i = 0; i < count; i++, u += du, vv += (uint32_t)dv)
        put(i, texel(s, (int32_t)u, (int32_t)vv));
}

// 1 when the span's pixels lie apart from every texel it can read: then
// eight pixels may be gathered and stored as one word, which is the same
// as storing them one by one, and a checked build tests each word once.
int apartfromtexture(const MAP_SPAN *s)
{
    size_t texture = (size_t)(uint32_t)s->rowoffsets[s->texheight - 1] + (uint32_t)s->texwidth;
    return blocksapart(s->texels, texture, s->destination, (uint32_t)s->count);
}

// Eight texels as the word whose bytes, lowest first, are the pixels.
static_assert(std::endian::native == std::endian::little);
inline uint64_t eight(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g,
                      uint8_t h)
{
    return (uint64_t)a | (uint64_t)b << 8 | (uint64_t)c << 16 | (uint64_t)d << 24 |
           (uint64_t)e << 32 | (uint64_t)f << 40 | (uint64_t)g << 48 | (uint64_t)h << 56;
}

// The opaque rule's loop for a span inside the texture: the texel's place
// is summed without sign (both parts are known non-negative there), and
// the loop runs to the span's end pointer; eight pixels a turn as a word
// where the span lies apart from the texture, then four a turn.
void solidinside(const MAP_SPAN *s, uint32_t v, uint32_t dv)
{
    uint32_t u = (uint32_t)s->u;
    const uint32_t du = (uint32_t)s->du;
    uint8_t *d = s->destination, *end = d + s->count;
    const uint8_t *texels = s->texels;
    const int32_t *rowoffsets = s->rowoffsets;
    const int words = apartfromtexture(s);
    if (dv == 0) {
        const uint8_t *row = texels + rowoffsets[v >> 16];
        auto at = [&](uint32_t uu) { return row[uu >> 16]; };
        for (; words && end - d >= 8; d += 8, u += 8 * du) {
            uint64_t w = eight(at(u), at(u + du), at(u + 2 * du), at(u + 3 * du), at(u + 4 * du),
                               at(u + 5 * du), at(u + 6 * du), at(u + 7 * du));
            std::memcpy(d, &w, 8);
        }
        for (; end - d >= 4; d += 4, u += 4 * du) {
            d[0] = row[u >> 16];
            d[1] = row[(u + du) >> 16];
            d[2] = row[(u + 2 * du) >> 16];
            d[3] = row[(u + 3 * du) >> 16];
        }
        for (; d != end; d++, u += du)
            *d = row[u >> 16];
        return;
    }
    // The row's start is looked up again only when the row changes, which
    // across a span it seldom does.
    uint32_t rowat = v >> 16;
    const uint8_t *row = texels + (uint32_t)rowoffsets[rowat];
    auto at = [&](uint32_t uu, uint32_t vv) {
        if (vv >> 16 != rowat) {
            rowat = vv >> 16;
            row = texels + (uint32_t)rowoffsets[rowat];
        }
        return row[uu >> 16];
    };
    for (; words && end - d >= 8; d += 8, u += 8 * du, v += 8 * dv) {
        uint64_t w = eight(at(u, v), at(u + du, v + dv), at(u + 2 * du, v + 2 * dv),
                           at(u + 3 * du, v + 3 * dv), at(u + 4 * du, v + 4 * dv),
                           at(u + 5 * du, v + 5 * dv), at(u + 6 * du, v + 6 * dv),
                           at(u + 7 * du, v + 7 * dv));
        std::memcpy(d, &w, 8);
    }
    for (; end - d >= 4; d += 4, u += 4 * du, v += 4 * dv) {
        d[0] = at(u, v);
        d[1] = at(u + du, v + dv);
        d[2] = at(u + 2 * du, v + 2 * dv);
        d[3] = at(u + 3 * du, v + 3 * dv);
    }
    for (; d != end; d++, u += du, v += dv)
        *d = at(u, v);
}

int shaded(int t, uint8_t under)
{
    return t < 254 ? t : t == 254 ? shadetable[under] : -1;
}

} // namespace

void mapspansolid(const MAP_SPAN *s)
{
    int32_t v = s->v, dv = s->dv;
    // A step in v with almost no fraction keeps to whole rows: the fraction
    // of v is dropped for the span (the opaque loop's fast path).
    if ((dv & 0xFFFF) < 64) {
        v = (int32_t)((uint32_t)v & 0xFFFF0000u);
        dv = (int32_t)((uint32_t)dv & 0xFFFF0000u);
    }
    if (s->count > 0 && inside(s->u, s->du, s->count, s->texwidth) &&
        inside(v, dv, s->count, s->texheight)) {
        solidinside(s, (uint32_t)v, (uint32_t)dv);
        return;
    }
    spanloop(s, v, dv, [](int t, uint8_t) { return t; });
}

void mapspantrans(const MAP_SPAN *s)
{
    spanloop(s, s->v, s->dv, [](int t, uint8_t) { return t == 255 ? -1 : t; });
}

void mapspanshade(const MAP_SPAN *s)
{
    spanloop(s, s->v, s->dv, [](int t, uint8_t under) { return shaded(t, under); });
}

void mapspanremap(const MAP_SPAN *s)
{
    spanloop(s, s->v, s->dv, [](int t, uint8_t) { return (int)remaptable[t]; });
}

void mapspanremaptrans(const MAP_SPAN *s)
{
    spanloop(s, s->v, s->dv, [](int t, uint8_t) {
        int r = remaptable[t];
        return r == 255 ? -1 : r;
    });
}

void mapspanremapshade(const MAP_SPAN *s)
{
    spanloop(s, s->v, s->dv, [](int t, uint8_t under) { return shaded(remaptable[t], under); });
}

void mapspanfilter(const MAP_SPAN *s)
{
    filterspan(s->shape, s->u, s->v, s->du, s->dv, s->x, s->y, s->count);
}

const MAPSPANLOOP mapspanmodes[MAPMODES] = {
    mapspansolid, mapspantrans,      mapspanshade,      mapspanfilter,
    mapspanremap, mapspanremaptrans, mapspanremapshade, mapspanfilter,
};

int mapmodeanydepth(int mode)
{
    return mode == 3 || mode == 7;
}

uint32_t mixargb(uint32_t a, uint32_t b, int32_t fraction)
{
    int32_t k = fraction >> 13;
    if (k > 7 || k <= 0) return a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t p = a >> shift & 0xFF, q = b >> shift & 0xFF, c = p;
        switch (k) {
        case 1: c = p - (p >> 3) + (q >> 3); break;
        case 2: c = p - (p >> 2) + (q >> 2); break;
        case 3: c = 5 * (p >> 3) + 3 * (q >> 3); break;
        case 4: c = (p >> 1) + (q >> 1); break;
        case 5: c = 3 * (p >> 3) + 5 * (q >> 3); break;
        case 6: c = (p >> 2) + 3 * (q >> 2); break;
        case 7: c = (p >> 3) + q - (q >> 3); break;
        }
        out |= (c & 0xFF) << shift;
    }
    return out;
}

void filterspan(const SHAPE_HEADER *shape, int32_t u, int32_t v, int32_t du, int32_t dv, int32_t x,
                int32_t y, int32_t count)
{
    const uint8_t *texels = shapepixels(shape);
    int32_t rowbytes = shaperowbytes(shape), lastx = shape->width - 1, lasty = shape->height - 1;
    int direct16 = curwindow.bpp == 16;
    for (int32_t i = 0; i < count; i++, x++) {
        int32_t tx = clampto(u >> 16, lastx), ty = clampto(v >> 16, lasty);
        int32_t nx = tx < lastx ? tx + 1 : lastx, ny = ty < lasty ? ty + 1 : lasty;
        const uint8_t *top = texels + (int64_t)ty * rowbytes,
                      *below = texels + (int64_t)ny * rowbytes;
        uint32_t upper = mixargb(argbpalette[top[tx]], argbpalette[top[nx]], u & 0xFFFF);
        uint32_t lower = mixargb(argbpalette[below[tx]], argbpalette[below[nx]], u & 0xFFFF);
        uint32_t c = mixargb(upper, lower, v & 0xFFFF);
        uint32_t alpha = c >> 24;
        if (alpha > 0xF0 && direct16)
            writepixel(x, y, (c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F));
        else if (alpha > 0x10)
            blendpixel(x, y, c);
        u = (int32_t)((uint32_t)u + (uint32_t)du);
        v = (int32_t)((uint32_t)v + (uint32_t)dv);
    }
}
