// png.cpp - the PNG writer, through libpng, and the screen snapshots at
// their 4:3 shape.
//
// Snapshots are taken often (every picture a headless run shows), so the
// files are written for speed: zlib's fastest level, matching runs only
// (screens are mostly flat colour, which runs pack as well as a full search
// does), and one fixed filter instead of libpng's trial of all five on every
// row.
#include "png.h"
#include "aspect.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

// The pixels to write: rows of bytes, and for a palette picture its colours.
struct PNG_PICTURE {
    const uint8_t *rows;
    size_t rowbytes;
    int width, height;
    const uint32_t *palette; // null for an RGB picture
    int colours;
    const char *raw = nullptr; // the raw picture record of a snapshot
};

// libpng reports errors by longjmp; everything the jump skips is plain data
// or closed below, so no destructor is bypassed.
int write_rows(std::FILE *f, const PNG_PICTURE &p)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    png_color plte[256];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, f);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    // Palette indices do not predict one another: no filter. RGB rows are
    // mostly runs, which the left neighbour predicts.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, p.palette ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_set_IHDR(png, info, (png_uint_32)p.width, (png_uint_32)p.height, 8,
                 p.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (p.palette) {
        for (int i = 0; i < p.colours; i++)
            plte[i] = png_color{(png_byte)(p.palette[i] >> 16), (png_byte)(p.palette[i] >> 8),
                                (png_byte)p.palette[i]};
        png_set_PLTE(png, info, plte, p.colours);
    }
    // Set before the header is written, the record goes ahead of the
    // pixels, where a script finds it in the file's first bytes.
    png_text text{};
    if (p.raw) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = (png_charp) "Raw picture";
        text.text = (png_charp)p.raw;
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    for (int y = 0; y < p.height; y++)
        png_write_row(png, p.rows + (size_t)y * p.rowbytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

int write_file(const char *path, const PNG_PICTURE &p)
{
    std::FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    int ok = write_rows(f, p);
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}

// The picture's row (or column) that row `at` of the stretched picture
// shows: the stretch only repeats, so every row of the picture is kept.
int source_of(int at, int stretched, int size)
{
    return (int)((int64_t)at * size / stretched);
}

// The buffers of the last snapshot, kept for the next: a snapshot is a few
// hundred KB, which the allocator would otherwise map afresh and fault in
// page by page for every picture of a run that takes thousands.
std::vector<uint8_t> stretchedrows, rgbrows;
std::vector<size_t> stretchedcolumns;

// The picture's pixels (bytes of size each) at the 4:3 shape, in
// stretchedrows. A row that shows the same picture row as the one above it
// is that row again.
const uint8_t *stretch(const uint8_t *pixels, int size, int width, int height, int outw, int outh)
{
    size_t rowbytes = (size_t)outw * (size_t)size;
    stretchedrows.resize(rowbytes * (size_t)outh);
    stretchedcolumns.resize((size_t)outw);
    for (int x = 0; x < outw; x++)
        stretchedcolumns[(size_t)x] = (size_t)source_of(x, outw, width) * (size_t)size;
    const size_t *columns = stretchedcolumns.data();
    int last = -1;
    for (int y = 0; y < outh; y++) {
        int source = source_of(y, outh, height);
        uint8_t *to = stretchedrows.data() + (size_t)y * rowbytes;
        if (source == last) {
            std::memcpy(to, to - rowbytes, rowbytes);
            continue;
        }
        last = source;
        const uint8_t *row = pixels + (size_t)source * (size_t)width * (size_t)size;
        if (size == 1) {
            for (int x = 0; x < outw; x++)
                to[x] = row[columns[x]];
            continue;
        }
        for (int x = 0; x < outw; x++) {
            const uint8_t *p = row + columns[x];
            for (int b = 0; b < size; b++)
                to[(size_t)x * size + b] = p[b];
        }
    }
    return stretchedrows.data();
}

// The picture's pixels as bytes R, G, B, in rgbrows.
const uint8_t *rgb_bytes(const uint32_t *pixels, int width, int height)
{
    rgbrows.resize((size_t)width * (size_t)height * 3);
    uint8_t *rgb = rgbrows.data();
    for (size_t i = 0; i < (size_t)width * (size_t)height; i++) {
        rgb[i * 3] = (uint8_t)(pixels[i] >> 16);
        rgb[i * 3 + 1] = (uint8_t)(pixels[i] >> 8);
        rgb[i * 3 + 2] = (uint8_t)pixels[i];
    }
    return rgb;
}

} // namespace

int hostwritepng(const char *path, const uint32_t *pixels, int width, int height)
{
    if (!path || !pixels || width <= 0 || height <= 0) return 0;
    const uint8_t *rgb = rgb_bytes(pixels, width, height);
    return write_file(path, PNG_PICTURE{rgb, (size_t)width * 3, width, height, nullptr, 0});
}

int hostwritepngpalette(const char *path, const uint8_t *indices, const uint32_t *palette,
                        int colours, int width, int height)
{
    if (!path || !indices || !palette || colours < 1 || colours > 256 || width <= 0 || height <= 0)
        return 0;
    return write_file(path, PNG_PICTURE{indices, (size_t)width, width, height, palette, colours});
}

void hostrawpicture(char *out, int width, int height, uint64_t hash)
{
    std::snprintf(out, 40, "%dx%d %016llx", width, height, (unsigned long long)hash);
}

int hostwritesnapshot(const char *path, const uint32_t *pixels, int width, int height)
{
    if (!path || !pixels || width <= 0 || height <= 0) return 0;
    char raw[40];
    hostrawpicture(raw, width, height, hostpicturehash(pixels, width, height));
    int outw, outh;
    hostaspect(width, height, &outw, &outh);
    const uint8_t *rgb = stretch(rgb_bytes(pixels, width, height), 3, width, height, outw, outh);
    return write_file(path, PNG_PICTURE{rgb, (size_t)outw * 3, outw, outh, nullptr, 0, raw});
}

int hostwritesnapshotpalette(const char *path, const uint8_t *indices, const uint32_t *palette,
                             int colours, int width, int height)
{
    if (!path || !indices || !palette || colours < 1 || colours > 256 || width <= 0 || height <= 0)
        return 0;
    char raw[40];
    hostrawpicture(raw, width, height, hostpicturehashpalette(indices, palette, width, height));
    int outw, outh;
    hostaspect(width, height, &outw, &outh);
    const uint8_t *rows = stretch(indices, 1, width, height, outw, outh);
    return write_file(path, PNG_PICTURE{rows, (size_t)outw, outw, outh, palette, colours, raw});
}
