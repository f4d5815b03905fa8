// movdfl.cpp - the span blitter: clipping a shape's rectangle to the current
// window, converting its pixels where the formats differ, and handing its
// rows to a span writer, across the 64 KB banks of a banked screen.
//
// Positions inside the source and the window are kept in bits, so a 4-bit
// row clipped or placed at an odd pixel starts at the right nibble.
#include "movdfl.h"
#include "initgrf.h"
#include "pixaddr.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"
#include "pc/pcmem.h"

ROWCONVERTER rowconverter = nullptr;
SPANWRITER rowwriter = nullptr;

namespace
{

constexpr int32_t ROWBUFFER = 5120;
constexpr int64_t BANK = 65536;

// Bits per source pixel of the current call, for convertspan's pieces.
int rowsourcebits = 8;

void resetmovdfl()
{
    rowconverter = nullptr;
    rowwriter = nullptr;
    rowsourcebits = 8;
}
PC_RESET movdflreset(resetmovdfl);

// One call's rectangle after clipping.
struct SPANJOB {
    SPANWRITER writer;
    const uint8_t *pixels; // the source's first pixel row
    int64_t sourcebits;    // bit position of the first drawn pixel
    int64_t sourcerow;     // bytes per source row
    int s;                 // bits per source pixel (rounded to even)
    int d;                 // bits per window pixel
    int32_t width;
    int32_t height;
    int64_t windowbits; // bit offset of the first drawn pixel from the base
};

// The address of a byte position. Header-only shapes (fill and xor) have no
// pixels behind them, so no pointer is formed through them by arithmetic.
const uint8_t *at(const uint8_t *base, int64_t bytes)
{
    return (const uint8_t *)((uintptr_t)base + (uintptr_t)bytes);
}

void writespan(const SPANJOB &job, int64_t sourcebits, uint8_t *destination, int destphase,
               int32_t count)
{
    if (count <= 0) return;
    srcnibble = (int)(sourcebits >> 2 & 1);
    dstnibble = destphase;
    job.writer(at(job.pixels, sourcebits >> 3), destination, count);
}

SPANWRITER depthwriter(const SPAN_TABLE *table, int depth)
{
    switch (depth) {
    case 4: return table->write4;
    case 8: return table->write8;
    case 16: return table->write16;
    case 24: return table->write24;
    case 32: return table->write32;
    default: return nullptr;
    }
}

// Rows at bit offset windowbits from base, none of them crossing a bank:
// one call for all of them when neither side has a gap between rows.
void drawrows(const SPANJOB &job, uint8_t *base)
{
    int64_t stride = curwindow.stride;
    if (job.sourcerow * 8 == (int64_t)job.width * job.s &&
        stride * 8 == (int64_t)job.width * job.d && job.writer != convertspan &&
        (job.sourcebits & 7) == 0 && (job.windowbits & 7) == 0) {
        writespan(job, job.sourcebits, base + (job.windowbits >> 3), 0, job.width * job.height);
        return;
    }
    for (int32_t r = 0; r < job.height; r++) {
        int64_t w = job.windowbits + r * stride * 8;
        writespan(job, job.sourcebits + r * job.sourcerow * 8, base + (w >> 3), (int)(w >> 2 & 1),
                  job.width);
    }
}

// A row that crosses the end of the bank at offset 'inbank' of bank 'bank'.
// The whole pixels before the boundary are written in this bank, the rest
// at the start of the next; a pixel split by the boundary (24-bit rows) is
// gathered from both banks into a small buffer, drawn there, and put back,
// so keyed and grabbing writers see the window's own pixels.
void drawstraddle(const SPANJOB &job, int64_t sourcebits, int64_t inbank, int32_t bank)
{
    uint8_t *window = (uint8_t *)pcptr(curwindow.base);
    int bytes = job.d / 8;
    int64_t before = BANK - inbank;
    int32_t whole = (int32_t)(before / bytes);
    writespan(job, sourcebits, window + inbank, 0, whole);
    int32_t split = (int32_t)(before % bytes);
    int64_t rest = whole;
    int64_t next = 0; // where the rest starts in the next bank
    if (split) {
        uint8_t pixel[4];
        uint32_t at = (uint32_t)((int64_t)bank * BANK + BANK - split);
        pixeltransfer(at, pixel, bytes, 0);
        writespan(job, sourcebits + whole * job.s, pixel, 0, 1);
        pixeltransfer(at, pixel, bytes, 1);
        rest++;
        next = bytes - split;
    }
    setvesabank(bank + 1);
    writespan(job, sourcebits + rest * job.s, window + next, 0, job.width - (int32_t)rest);
}

// Rows of a banked screen: the rows that lie wholly in the current bank
// go without a bank test, then the row that reaches into the next one.
void drawbanked(const SPANJOB &job)
{
    uint8_t *window = (uint8_t *)pcptr(curwindow.base);
    int64_t stride = curwindow.stride;
    int64_t rowbytes = (int64_t)job.width * job.d / 8;
    int64_t sourcebits = job.sourcebits, offset = job.windowbits >> 3;
    int32_t left = job.height;
    while (left > 0) {
        int32_t bank = (int32_t)(offset / BANK);
        int64_t inbank = offset % BANK;
        setvesabank(bank);
        if (inbank + rowbytes <= BANK) {
            int64_t fit = stride > 0 ? (BANK - inbank - rowbytes) / stride + 1 : left;
            int32_t n = fit < left ? (int32_t)fit : left;
            SPANJOB part = job;
            part.sourcebits = sourcebits;
            part.windowbits = inbank * 8;
            part.height = n;
            drawrows(part, window);
            sourcebits += n * job.sourcerow * 8;
            offset += n * stride;
            left -= n;
            continue;
        }
        drawstraddle(job, sourcebits, inbank, bank);
        sourcebits += job.sourcerow * 8;
        offset += stride;
        left--;
    }
}

} // namespace

void convertspan(const uint8_t *source, uint8_t *destination, int32_t count)
{
    // A row wider than the buffer goes in pieces of an even pixel count, so
    // 4-bit rows keep their nibble phase from piece to piece.
    static uint8_t buffer[ROWBUFFER];
    int depth = curwindow.bpp;
    int32_t piece = (int32_t)(ROWBUFFER * 8 / depth) & ~1;
    int sourcephase = srcnibble, destphase = dstnibble;
    int64_t sourcebits = 0, destbits = 0;
    while (count > 0) {
        int32_t n = count < piece ? count : piece;
        srcnibble = sourcephase;
        dstnibble = 0;
        rowconverter(at(source, sourcebits >> 3), buffer, n);
        srcnibble = 0;
        dstnibble = destphase;
        rowwriter(buffer, destination + (destbits >> 3), n);
        sourcebits += (int64_t)n * rowsourcebits;
        destbits += (int64_t)n * depth;
        count -= n;
    }
    srcnibble = sourcephase;
    dstnibble = destphase;
}

namespace
{

// Clips the shape's rectangle at (x, y) to curwindow's clip rectangle
// (minimum edges inclusive, maximum exclusive): top, bottom, left, right.
// 0 when nothing remains.
int clipjob(SPANJOB &job, const SHAPE_HEADER *source, int x, int y)
{
    int64_t w = source->width, h = source->height, left = x, top = y, sourcebits = 0;
    if (top < curwindow.miny) {
        int64_t skip = curwindow.miny - top;
        sourcebits += skip * job.sourcerow * 8;
        h -= skip;
        top = curwindow.miny;
    }
    if (top + h > curwindow.maxy) h = curwindow.maxy - top;
    if (left < curwindow.minx) {
        int64_t skip = curwindow.minx - left;
        sourcebits += skip * job.s;
        w -= skip;
        left = curwindow.minx;
    }
    if (left + w > curwindow.maxx) w = curwindow.maxx - left;
    if (w <= 0 || h <= 0) return 0;
    const int32_t *rows = (const int32_t *)pcptr(curwindow.rows);
    const int32_t *columns = (const int32_t *)pcptr(curwindow.columns);
    // 4-bit windows have a column table of zeros: their nibbles are counted
    // here.
    int64_t column = job.d >= 8 ? (int64_t)columns[left] * 8 : left * job.d;
    job.windowbits = (int64_t)rows[top] * 8 + column;
    job.sourcebits = sourcebits;
    job.width = (int32_t)w;
    job.height = (int32_t)h;
    return 1;
}

} // namespace

void movdfl(SHAPE_HEADER *shape, int x, int y, const SPAN_TABLE *table)
{
    uint8_t target = (uint8_t)(table->type ? table->type : curwindow.type);
    // The installer's build does not check the target's type: a window of
    // no type is refused further on, as a conversion to an unknown type.
    if (target == 0 && !installerlibrary) {
        setfatalsource("tga\\movdfl", 44);
        fatalerror("movdfl - INVALID TARGET (WINDOW) TYPE %d\n", target);
        return;
    }
    // A grab into a shape of another type would land in a converted copy
    // that is freed at once, and the shape would keep its old pixels.
    if (table == &spanmove && shape->type != target) {
        FATALERROR("tga\\movdfl", "moveshape - SHAPE TYPE $%02x IS NOT THE WINDOW TYPE $%02x\n",
                   shape->type, target);
        return;
    }
    int d = (curwindow.bpp + 1) & ~1;
    SPANWRITER own = depthwriter(table, d);
    if ((!own && !table->override) || (curwindow.banked && d < 8)) {
        FATALERROR("tga\\movdfl", "movdfl - UNSUPPORTED WINDOW DEPTH %d\n", curwindow.bpp);
        return;
    }

    const SHAPE_HEADER *source = shape;
    SHAPE_HEADER *temp = nullptr;
    SPANWRITER writer = table->override;
    if (!writer) {
        writer = own;
        if (shape->type != target) {
            ROWCONVERTER convert = getrowconverter(shape, target, table->mode != 2);
            if (!convert) {
                temp = convertshapedepth(shape, target, table->mode == 1, table->mode != 2);
                // A shape that cannot be converted has met the fatal stop,
                // whose hook may return: nothing is drawn.
                if (!temp) return;
                source = temp;
            } else if (table->mode == 2) {
                writer = convert;
            } else {
                rowconverter = convert;
                rowwriter = own;
                writer = convertspan;
            }
        }
    }

    SPANJOB job{};
    job.writer = writer;
    job.pixels = shapepixels(source);
    job.s = (shapetypebpp[source->type & 0x7F] + 1) & ~1;
    job.sourcerow = shaperowbytes(source);
    job.d = d;
    rowsourcebits = job.s;
    if (clipjob(job, source, x, y)) {
        if (curwindow.banked)
            drawbanked(job);
        else
            drawrows(job, (uint8_t *)pcptr(curwindow.base));
    }
    srcnibble = dstnibble = 0;
    if (temp) freemem(temp);
}
