// scale.cpp - scaled, remapped, shaded and zoomed blits.
//
// Every destination pixel samples the source at the centre of its
// footprint; the source column of every drawn column is computed once per
// call into scaleindex, so the writers' inner loops are a table load, a test
// and a store. The rows of a shaded picture that only darken (a panel's
// background) skip even that: they darken what lies beneath through the
// shade table, or copy what a shade memo kept of it.
#include "scale.h"
#include "convshp.h"
#include "initgrf.h"
#include "pixaddr.h"
#include "pixio.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"
#include "pc/pcmem.h"

#include <cstring>
#include <utility>

int32_t scaleindex[SCALEINDEXSIZE];

namespace
{

const uint8_t *scalepixels = nullptr;
const int32_t *scaletable = scaleindex;
SHADE_MEMO *shadememo = nullptr;

void resetscale()
{
    std::memset(scaleindex, 0, sizeof scaleindex);
    scalepixels = nullptr;
    scaletable = scaleindex;
    shadememo = nullptr;
}
PC_RESET scalereset(resetscale);

constexpr int64_t BANK = 65536;

enum SCALEKIND { KEYED, REMAP, SHADE };
const char *const kindname[] = {"scaleshape", "scaleremap", "scaleshade"};

SCALEWRITER writerfor(int kind, int bpp)
{
    if (kind == KEYED) {
        switch (bpp) {
        case 8: return scalespankey8;
        case 16: return scalespankey16;
        case 32: return scalespankey32;
        default: return nullptr;
        }
    }
    if (bpp != 8) return nullptr;
    return kind == REMAP ? scalespanremap8 : scalespanshade8;
}

// A 16.16 product rounded to nearest, halves upward.
int64_t product1616(int64_t a, int64_t b)
{
    return (a * b + 0x8000) >> 16;
}

int64_t magnitude(int64_t v)
{
    return v < 0 ? -v : v;
}

// Writes one row of count pixels at offset from the window's base. In a
// banked window the row is split at the 64 KB boundary: the pixels that fit
// go in this bank, the rest from the start of the next bank window, reading
// on in the index table. A pixel cut by the boundary is put together in a
// small buffer from both banks, drawn there and put back.
void writerow(SCALEWRITER writer, int64_t offset, int32_t sourceoffset, int32_t count, int bytes)
{
    uint8_t *window = (uint8_t *)pcptr(curwindow.base);
    if (!curwindow.banked) {
        writer(window + offset, sourceoffset, count);
        return;
    }
    int32_t bank = (int32_t)(offset / BANK);
    int64_t inbank = offset % BANK;
    setvesabank(bank);
    if (inbank + (int64_t)count * bytes <= BANK) {
        writer(window + inbank, sourceoffset, count);
        return;
    }
    int32_t whole = (int32_t)((BANK - inbank) / bytes);
    int32_t split = (int32_t)((BANK - inbank) % bytes);
    if (whole > 0) writer(window + inbank, sourceoffset, whole);
    const int32_t *table = scaletable;
    int32_t done = whole;
    int64_t next = 0;
    if (split) {
        uint8_t pixel[4];
        uint32_t at = (uint32_t)((int64_t)bank * BANK + BANK - split);
        pixeltransfer(at, pixel, bytes, 0);
        scaletable = table + done;
        writer(pixel, sourceoffset, 1);
        pixeltransfer(at, pixel, bytes, 1);
        done++;
        next = bytes - split;
    }
    setvesabank(bank + 1);
    scaletable = table + done;
    if (count > done) writer(window + next, sourceoffset, count - done);
    scaletable = table;
}

// ---- rows that only darken ----

// The remapped value that darkens what lies beneath.
constexpr uint8_t SHADECOLOUR = 254;

// A row of the shade colour to hold source rows against: the library's
// compare goes many bytes a step.
uint8_t shaderow[SCALEINDEXSIZE];

// All n bytes are the shade colour.
int allshade(const uint8_t *p, int64_t n)
{
    if (shaderow[0] != SHADECOLOUR) std::memset(shaderow, SHADECOLOUR, sizeof shaderow);
    for (int64_t i = 0; i < n; i += SCALEINDEXSIZE) {
        int64_t part = n - i < SCALEINDEXSIZE ? n - i : SCALEINDEXSIZE;
        if (std::memcmp(p + i, shaderow, (size_t)part) != 0) return 0;
    }
    return 1;
}

// Whether every source pixel of a row of count pixels (the table's entries
// run one way, so they lie between its first and last) darkens: stored as
// the shade colour, which the remap keeps. A remap that turns other colours
// to the shade colour has its rows drawn pixel by pixel, to the same end.
int rowdarkens(const uint8_t *row, int32_t count)
{
    if (remaptable[SHADECOLOUR] != SHADECOLOUR) return 0;
    int32_t a = scaleindex[0], b = scaleindex[count - 1];
    if (a > b) std::swap(a, b);
    return allshade(row + a, (int64_t)b - a + 1);
}

void darkenplain(uint8_t *d, int64_t n)
{
    for (int64_t j = 0; j < n; j++)
        d[j] = shadetable[d[j]];
}

// Through the memo's row: pixels as they were last darkened take the
// memo's darkened ones, the whole row at once when none changed, else a
// word at a time; a changed pixel is darkened and remembered.
void darkenmemo(uint8_t *d, uint8_t *before, uint8_t *after, int64_t n)
{
    if (std::memcmp(d, before, (size_t)n) == 0) {
        std::memcpy(d, after, (size_t)n);
        return;
    }
    int64_t j = 0;
    for (; j + 8 <= n; j += 8) {
        uint64_t now, was;
        std::memcpy(&now, d + j, 8);
        std::memcpy(&was, before + j, 8);
        if (now != was)
            for (int64_t k = j; k < j + 8; k++)
                if (d[k] != before[k]) {
                    before[k] = d[k];
                    after[k] = shadetable[d[k]];
                }
        std::memcpy(d + j, after + j, 8);
    }
    for (; j < n; j++) {
        if (d[j] != before[j]) {
            before[j] = d[j];
            after[j] = shadetable[d[j]];
        }
        d[j] = after[j];
    }
}

// n pixels of window row y from column x darkened, through the memo where
// they lie inside its rectangle.
void darkenrow(uint8_t *d, int64_t x, int64_t y, int32_t n)
{
    const SHADE_MEMO *m = shadememo;
    int64_t from = x, to = x;
    if (m && y >= m->y && y < (int64_t)m->y + m->height) {
        from = x > m->x ? x : m->x;
        to = x + n < (int64_t)m->x + m->width ? x + n : (int64_t)m->x + m->width;
    }
    if (from >= to) {
        darkenplain(d, n);
        return;
    }
    int64_t at = (y - m->y) * m->width + (from - m->x);
    darkenplain(d, from - x);
    darkenmemo(d + (from - x), m->before + at, m->after + at, to - from);
    darkenplain(d + (to - x), x + n - to);
}

// The memo made good for the shade table selected: darkened through
// another (a new memo, the palette's tables built again) it is darkened
// anew from what it remembers.
void readymemo()
{
    SHADE_MEMO *m = shadememo;
    if (!m || m->width <= 0 || m->height <= 0) return;
    if (m->made && std::memcmp(m->table, shadetable, sizeof m->table) == 0) return;
    std::memcpy(m->table, shadetable, sizeof m->table);
    int64_t n = (int64_t)m->width * m->height;
    for (int64_t i = 0; i < n; i++)
        m->after[i] = shadetable[m->before[i]];
    m->made = 1;
}

// Keeps the table's columns inside the source: a size far beyond the
// shape's (a step that truncates to 0) would sample past its edge.
void keepcolumns(int32_t count, int64_t width)
{
    if (scaleindex[0] >= 0 && scaleindex[0] < width && scaleindex[count - 1] >= 0 &&
        scaleindex[count - 1] < width)
        return;
    for (int32_t j = 0; j < count; j++) {
        if (scaleindex[j] < 0) scaleindex[j] = 0;
        if (scaleindex[j] >= width) scaleindex[j] = (int32_t)width - 1;
    }
}

// darkens: the shade writer's, whose rows that only darken are drawn as
// such (not on a banked screen, whose rows may break at a bank).
void drawscaled(int64_t w, int64_t h, const SHAPE_HEADER *source, int64_t x, int64_t y,
                SCALEWRITER writer, int darkens)
{
    int64_t sw = source->width, sh = source->height;
    if (sw <= 0 || sh <= 0) return;
    if (x >= curwindow.maxx || y >= curwindow.maxy || x + magnitude(w) <= curwindow.minx ||
        y + magnitude(h) <= curwindow.miny)
        return;
    int64_t du = sw * 65536 / w, dv = sh * 65536 / h;
    int64_t ustart = du / 2, vstart = dv / 2;
    if (w < 0) {
        w = -w;
        ustart += sw * 65536;
    }
    if (h < 0) {
        h = -h;
        vstart += sh * 65536;
    }
    if (y < curwindow.miny) {
        int64_t skip = curwindow.miny - y;
        vstart += dv * skip;
        h -= skip;
        y = curwindow.miny;
    }
    if (y + h > curwindow.maxy) h = curwindow.maxy - y;
    if (x < curwindow.minx) {
        int64_t skip = curwindow.minx - x;
        ustart += du * skip;
        w -= skip;
        x = curwindow.minx;
    }
    if (x + w > curwindow.maxx) w = curwindow.maxx - x;
    if (w <= 0 || h <= 0) return;

    int bytes = curwindow.bpp / 8;
    int32_t rowbytes = shaperowbytes(source);
    const int32_t *rows = (const int32_t *)pcptr(curwindow.rows);
    const int32_t *columns = (const int32_t *)pcptr(curwindow.columns);
    int64_t first = (int64_t)rows[y] + columns[x];
    uint8_t *window = (uint8_t *)pcptr(curwindow.base);
    darkens = darkens && !curwindow.banked;
    if (darkens) readymemo();
    // A row wider than the index table is drawn in table-sized pieces, each
    // going on with the sampling where the last one stopped.
    for (int64_t c = 0; c < w; c += SCALEINDEXSIZE) {
        int32_t n = (int32_t)(w - c < SCALEINDEXSIZE ? w - c : SCALEINDEXSIZE);
        buildscaletable(scaleindex, (int32_t)(ustart + c * du), 0, (int32_t)du, 0, (int32_t)sw, n);
        keepcolumns(n, sw);
        setscalesource(shapepixels(source), scaleindex);
        // Neighbouring rows mostly sample the same source row.
        int64_t checked = -1;
        int dark = 0;
        for (int64_t r = 0; r < h; r++) {
            int64_t row = (vstart + r * dv) >> 16;
            if (row < 0) row = 0;
            if (row >= sh) row = sh - 1;
            int64_t offset = first + r * curwindow.stride + c * bytes;
            if (darkens && row != checked) {
                dark = rowdarkens(shapepixels(source) + row * rowbytes, n);
                checked = row;
            }
            if (darkens && dark)
                darkenrow(window + offset, x + c, y + r, n);
            else
                writerow(writer, offset, (int32_t)(row * rowbytes), n, bytes);
        }
    }
}

// The body the three families share: the shape in the window's type, then
// drawn scaled.
void scalebody(int w, int h, const SHAPE_HEADER *shape, int x, int y, int kind)
{
    if (w == 0 || h == 0) return;
    SCALEWRITER writer = writerfor(kind, curwindow.bpp);
    if (!writer) {
        printdebug("%s - %d BIT WINDOW NOT SUPPORTED\n", kindname[kind], curwindow.bpp);
        return;
    }
    SHAPE_HEADER *temp = nullptr;
    const SHAPE_HEADER *source = shape;
    if (shape->type != curwindow.type) source = temp = convertshape(shape, curwindow.type);
    // A shape that cannot be converted has met the fatal stop, whose hook
    // may return: nothing is drawn.
    if (!source) return;
    drawscaled(w, h, source, x, y, writer, kind == SHADE);
    if (temp) freemem(temp);
}

void scalehot(int w, int h, const SHAPE_HEADER *shape, int x, int y, int kind)
{
    int64_t sw = shape->width, sh = shape->height;
    if (sw <= 0 || sh <= 0) return;
    int64_t sx = (int64_t)w * 65536 / sw, sy = (int64_t)h * 65536 / sh;
    int64_t left = sx >= 0 ? x - product1616(shape->cx, sx) : x + product1616(sw - shape->cx, sx);
    int64_t top = sy >= 0 ? y - product1616(shape->cy, sy) : y + product1616(sh - shape->cy, sy);
    scalebody(w, h, shape, (int)left, (int)top, kind);
}

void zoom(int32_t scale, const SHAPE_HEADER *shape, int x, int y, int kind)
{
    int64_t w = ((int64_t)shape->width * scale) >> 16;
    int64_t h = ((int64_t)shape->height * magnitude(scale)) >> 16;
    scalebody((int)w, (int)h, shape, x, y, kind);
}

void zoomhot(int32_t scale, const SHAPE_HEADER *shape, int x, int y, int kind)
{
    int64_t sw = shape->width;
    int64_t left =
        scale >= 0 ? x - product1616(shape->cx, scale) : x + product1616(sw - shape->cx, scale);
    int64_t top = y - product1616(shape->cy, magnitude(scale));
    zoom(scale, shape, (int)left, (int)top, kind);
}

} // namespace

void buildscaletable(int32_t *table, int32_t ustart, int32_t vstart, int32_t du, int32_t dv,
                     int32_t stride, int32_t count)
{
    int32_t entries = (count + 1) & ~1;
    int64_t u = ustart, v = vstart;
    for (int32_t j = 0; j < entries; j++, u += du, v += dv)
        table[j] = (int32_t)((v >> 16) * stride + (u >> 16));
}

void setshadememo(SHADE_MEMO *memo)
{
    shadememo = memo;
}

void setscalesource(const uint8_t *pixels, const int32_t *table)
{
    scalepixels = pixels;
    scaletable = table;
}

void scalespankey8(uint8_t *d, int32_t sourceoffset, int32_t n)
{
    const uint8_t *s = scalepixels + sourceoffset;
    for (int32_t j = 0; j < n; j++) {
        uint8_t v = s[scaletable[j]];
        if (v != 255) d[j] = v;
    }
}

void scalespankey16(uint8_t *d, int32_t sourceoffset, int32_t n)
{
    const uint8_t *s = scalepixels + sourceoffset;
    for (int32_t j = 0; j < n; j++) {
        uint16_t v = load16(s + 2 * (int64_t)scaletable[j]);
        if (v) store16(d + 2 * j, v);
    }
}

void scalespankey32(uint8_t *d, int32_t sourceoffset, int32_t n)
{
    const uint8_t *s = scalepixels + sourceoffset;
    for (int32_t j = 0; j < n; j++) {
        uint32_t v = load32(s + 4 * (int64_t)scaletable[j]);
        if (v) store32(d + 4 * j, v);
    }
}

void scalespanremap8(uint8_t *d, int32_t sourceoffset, int32_t n)
{
    const uint8_t *s = scalepixels + sourceoffset;
    for (int32_t j = 0; j < n; j++) {
        uint8_t r = remaptable[s[scaletable[j]]];
        if (r != 255) d[j] = r;
    }
}

void scalespanshade8(uint8_t *d, int32_t sourceoffset, int32_t n)
{
    const uint8_t *s = scalepixels + sourceoffset;
    for (int32_t j = 0; j < n; j++) {
        uint8_t r = remaptable[s[scaletable[j]]];
        if (r < 254)
            d[j] = r;
        else if (r == 254)
            d[j] = shadetable[d[j]];
    }
}

void scaleshape(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scalebody(w, h, shape, x, y, KEYED);
}
void scaleshapehot(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scalehot(w, h, shape, x, y, KEYED);
}
void scaleshapepos(int w, int h, const SHAPE_HEADER *shape)
{
    scalebody(w, h, shape, shape->x, shape->y, KEYED);
}
void zoomshape(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoom(scale, shape, x, y, KEYED);
}
void zoomshapehot(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomhot(scale, shape, x, y, KEYED);
}

void scaleremap(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scalebody(w, h, shape, x, y, REMAP);
}
void scaleremaphot(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scalehot(w, h, shape, x, y, REMAP);
}
void scaleremappos(int w, int h, const SHAPE_HEADER *shape)
{
    scalebody(w, h, shape, shape->x, shape->y, REMAP);
}
void zoomremap(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoom(scale, shape, x, y, REMAP);
}
void zoomremaphot(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomhot(scale, shape, x, y, REMAP);
}

void scaleshade(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scalebody(w, h, shape, x, y, SHADE);
}
void scaleshadehot(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scalehot(w, h, shape, x, y, SHADE);
}
void scaleshadepos(int w, int h, const SHAPE_HEADER *shape)
{
    scalebody(w, h, shape, shape->x, shape->y, SHADE);
}
void zoomshade(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoom(scale, shape, x, y, SHADE);
}
void zoomshadehot(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomhot(scale, shape, x, y, SHADE);
}

void scaleshapeb(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleshape(w, h, shape, x, y);
}
void scaleshapehotb(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleshapehot(w, h, shape, x, y);
}
void scaleshapeposb(int w, int h, const SHAPE_HEADER *shape)
{
    scaleshapepos(w, h, shape);
}
void zoomshapeb(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomshape(scale, shape, x, y);
}
void zoomshapehotb(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomshapehot(scale, shape, x, y);
}
void scaleremapb(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleremap(w, h, shape, x, y);
}
void scaleremaphotb(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleremaphot(w, h, shape, x, y);
}
void scaleremapposb(int w, int h, const SHAPE_HEADER *shape)
{
    scaleremappos(w, h, shape);
}
void zoomremapb(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomremap(scale, shape, x, y);
}
void zoomremaphotb(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomremaphot(scale, shape, x, y);
}
void scaleshadeb(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleshade(w, h, shape, x, y);
}
void scaleshadehotb(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleshadehot(w, h, shape, x, y);
}
void scaleshadeposb(int w, int h, const SHAPE_HEADER *shape)
{
    scaleshadepos(w, h, shape);
}
void zoomshadeb(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomshade(scale, shape, x, y);
}
void zoomshadehotb(int32_t scale, const SHAPE_HEADER *shape, int x, int y)
{
    zoomshadehot(scale, shape, x, y);
}
