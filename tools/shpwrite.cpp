// shpwrite.cpp - writing image banks, turning pictures into shapes, and
// listing banks.
#include "shpwrite.h"
#include "toolfile.h"
#include "cmn/loadshp.h"
#include "cmn/shpbytes.h"
#include "cmn/unpack.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{

// Appends the lowest n bytes of v, low byte first; v = 0x1234 with n = 2 gives 0x34 then 0x12.
void append(BYTES &b, uint32_t v, int n)
{
    for (int i = 0; i < n; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// Rounds up to the next multiple of 4: 5 becomes 8, and 8 stays 8.
size_t align4(size_t v)
{
    return (v + 3) & ~(size_t)3;
}

// Only these fields come from the image; every other header field starts at zero, including the
// link to a following record that writeshapebank sets later.
SHAPE_HEADER headerof(const SHPIMAGE &image)
{
    SHAPE_HEADER h{};
    h.type = image.type;
    h.width = image.width;
    h.height = image.height;
    h.cx = image.cx;
    h.cy = image.cy;
    h.x = image.x;
    h.y = image.y;
    return h;
}

// Keeps the text when the caller asked for it and returns 0, so a check can end with return
// fail(...).
int fail(std::string *error, const std::string &text)
{
    if (error) *error = text;
    return 0;
}

// Checked before anything is written, so a bad image leaves no partial bank. The name goes into a
// 4-byte directory entry, and each record must at least hold its own head.
int checkimage(const SHPIMAGE &image, std::string *error)
{
    if (image.name.size() > 4) return fail(error, "name '" + image.name + "' is longer than 4");
    if (image.width < 0 || image.height < 0)
        return fail(error, "shape '" + image.name + "' has a negative size");
    if (image.palettetype && !isshapepalette(image.palettetype))
        return fail(error, "shape '" + image.name + "' has an unknown palette kind");
    for (const BYTES &record : image.records)
        if (record.size() < 4)
            return fail(error, "shape '" + image.name + "' has a record shorter than its head");
    // Packed shapes and types with no pixel depth hold their bytes as given, so only plain pixel
    // shapes must match height times row bytes.
    if (image.type & SHAPE_PACKED || shapetypebpp[image.type] == 0) return 1;
    SHAPE_HEADER h = headerof(image);
    size_t expected = (size_t)image.height * (size_t)shaperowbytes(&h);
    if (image.pixels.size() != expected)
        return fail(error, "shape '" + image.name + "' has " + std::to_string(image.pixels.size()) +
                               " pixel bytes, not " + std::to_string(expected));
    return 1;
}

// The attached records of a shape, each a whole record.
std::vector<BYTES> recordsof(const SHPIMAGE &image)
{
    // The records come out in a fixed order: the palette, then the comment, then the image's own
    // records.
    std::vector<BYTES> records;
    if (image.palettetype) {
        // A palette reads as one row of 256 entries.
        SHAPE_HEADER head{};
        // Only the first SHAPERECORDHEADER bytes of this header are copied into the record.
        head.type = image.palettetype;
        head.width = 256;
        head.height = 1;
        BYTES r((const uint8_t *)&head, (const uint8_t *)&head + SHAPERECORDHEADER);
        BYTES entries = encodepalette(image.palettetype, image.palette);
        r.insert(r.end(), entries.begin(), entries.end());
        records.push_back(r);
    }
    if (!image.comment.empty()) {
        // The text starts at SHAPECOMMENTTEXT behind a zeroed head whose first byte is the type,
        // and ends with a zero; listshapebank reads it back from that offset.
        BYTES r(SHAPECOMMENTTEXT, 0);
        r[0] = SHAPE_COMMENT;
        r.insert(r.end(), image.comment.begin(), image.comment.end());
        r.push_back(0);
        records.push_back(r);
    }
    records.insert(records.end(), image.records.begin(), image.records.end());
    return records;
}

// Keeps the top 5 bits of red, 6 of green and 5 of blue; pure red 0xFF0000 becomes 31 << 11 =
// 0xF800.
uint32_t to565(uint32_t c)
{
    return (c >> 19 & 31) << 11 | (c >> 10 & 63) << 5 | (c >> 3 & 31);
}

// Five bits each, red highest; pure red becomes 0x7C00.
uint32_t to555(uint32_t c)
{
    return (c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31);
}

// Same as to555 but with red and blue exchanged, so pure red becomes 0x001F.
uint32_t to555swapped(uint32_t c)
{
    return (c >> 3 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 19 & 31);
}

// Alpha of 128 or more counts as opaque.
int opaque(uint32_t c)
{
    return c >> 24 >= 0x80;
}

// ---- indexed pictures ----

// The picture's indices and palette for an indexed type of at most
// 'colours' colours plus the key 'key'.
int indexpicture(const PICTURE &p, int colours, int key, std::vector<uint8_t> &indices,
                 std::vector<uint32_t> &palette, std::string &error)
{
    // Every index starts as the key, so pixels left unset below stay transparent.
    size_t n = (size_t)p.width * p.height;
    indices.assign(n, (uint8_t)key);
    palette.assign(256, 0);
    // An indexed source keeps its own indices and palette.
    if (!p.indices.empty()) {
        // Only the 4-bit case (key 0) limits the palette to 16 entries.
        if (p.palette.size() > (size_t)colours + 1 && key == 0) {
            error = "a 4-bit shape takes at most 16 colours";
            return 0;
        }
        for (size_t i = 0; i < p.palette.size() && i < 256; i++)
            palette[i] = p.palette[i];
        for (size_t i = 0; i < n; i++) {
            uint8_t v = p.indices[i];
            // A colour the file marks transparent becomes the key.
            indices[i] = v < p.palette.size() && !opaque(p.palette[v]) ? (uint8_t)key : v;
        }
        return 1;
    }
    // Gathers the distinct opaque colours in the order first seen, with alpha forced to full so
    // that colours differing only in alpha share one entry.
    std::map<uint32_t, int> seen;
    std::vector<uint32_t> order;
    for (size_t i = 0; i < n; i++)
        if (opaque(p.argb[i]) && !seen.count(p.argb[i] | 0xFF000000u)) {
            seen[p.argb[i] | 0xFF000000u] = 0;
            order.push_back(p.argb[i] | 0xFF000000u);
        }
    // With key 0, colours start at index 1 so 0 stays the key; with key 255 they fill 0 to 254.
    int first = key == 0 ? 1 : 0;
    if ((int)order.size() <= colours) {
        for (size_t i = 0; i < order.size(); i++) {
            seen[order[i]] = first + (int)i;
            palette[first + i] = order[i];
        }
        for (size_t i = 0; i < n; i++)
            if (opaque(p.argb[i])) indices[i] = (uint8_t)seen[p.argb[i] | 0xFF000000u];
        return 1;
    }
    // A 4-bit shape has no fallback palette, so too many colours is an error.
    if (key == 0) {
        error = "more than 15 colours for a 4-bit shape";
        return 0;
    }
    // Too many colours: a cube of 6 reds, 7 greens and 6 blues.
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 7; g++)
            for (int b = 0; b < 6; b++)
                palette[r * 42 + g * 6 + b] =
                    0xFF000000u | (uint32_t)(r * 51) << 16 | (uint32_t)(g * 255 / 6) << 8 | b * 51;
    // Each channel is rounded to the nearest cube step. Red 200 gives (200 + 25) / 51 = 4; green
    // 200 gives (1200 + 127) / 255 = 5. The largest index is 5*42 + 6*6 + 5 = 251, so it never
    // reaches the key 255.
    for (size_t i = 0; i < n; i++) {
        uint32_t c = p.argb[i];
        if (!opaque(c)) continue;
        int r = ((c >> 16 & 0xFF) + 25) / 51, g = ((c >> 8 & 0xFF) * 6 + 127) / 255,
            b = ((c & 0xFF) + 25) / 51;
        indices[i] = (uint8_t)(r * 42 + g * 6 + b);
    }
    return 1;
}

// ---- PNG ----

// libpng leaves through longjmp on an error, so everything with a
// destructor lives here, outside the frame it jumps out of.
struct PNGREAD {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::vector<uint8_t> *file = nullptr; // the file's bytes
    size_t at = 0;                              // the next one libpng reads
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    // Frees the read and info structures, whichever were made, on every exit, including after a
    // longjmp.
    ~PNGREAD()
    {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// libpng's reads, from the bytes already read; one past their end is a
// broken file.
void pngbytes(png_structp png, png_bytep out, size_t n)
{
    // The io pointer is the PNGREAD handed to png_set_read_fn. Because at never passes the file
    // size, the subtraction cannot wrap, and png_error jumps out before the copy.
    PNGREAD &r = *(PNGREAD *)png_get_io_ptr(png);
    if (n > r.file->size() - r.at) png_error(png, "file too short");
    std::memcpy(out, r.file->data() + r.at, n);
    r.at += n;
}

int readpngrows(PNGREAD &r, PICTURE &p)
{
    // Any libpng error returns here with 0, and the caller's PNGREAD then frees what was made.
    if (setjmp(png_jmpbuf(r.png))) return 0;
    png_set_read_fn(r.png, &r, pngbytes);
    png_read_info(r.png, r.info);
    int type = png_get_color_type(r.png, r.info);
    p.width = (int)png_get_image_width(r.png, r.info);
    p.height = (int)png_get_image_height(r.png, r.info);
    if (png_get_bit_depth(r.png, r.info) == 16) png_set_strip_16(r.png);
    // With interlace handling on, png_read_image returns whole rows even for an interlaced file.
    png_set_interlace_handling(r.png);
    int indexed = type == PNG_COLOR_TYPE_PALETTE;
    if (indexed) {
        // Indices packed 1, 2 or 4 to a byte are widened to one byte each.
        png_set_packing(r.png);
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(r.png, r.info, &colours, &count);
        png_bytep alpha = nullptr;
        int alphas = 0;
        // Only the first alphas palette entries have an alpha in the file; the rest are opaque.
        png_get_tRNS(r.png, r.info, &alpha, &alphas, nullptr);
        p.palette.assign((size_t)count, 0);
        for (int i = 0; i < count; i++) {
            uint32_t a = i < alphas ? alpha[i] : 0xFF;
            p.palette[i] = a << 24 | (uint32_t)colours[i].red << 16 |
                           (uint32_t)colours[i].green << 8 | colours[i].blue;
        }
    } else {
        // These transforms bring every non-indexed type to 8-bit RGBA, 4 bytes a pixel, which the
        // copy below assumes.
        png_set_expand(r.png);
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(r.png);
        if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    }
    // Applies the transforms so that rowbytes describes the rows as delivered.
    png_read_update_info(r.png, r.info);
    size_t rowbytes = png_get_rowbytes(r.png, r.info);
    r.pixels.assign(rowbytes * (size_t)p.height, 0);
    r.rows.resize((size_t)p.height);
    for (int y = 0; y < p.height; y++)
        r.rows[y] = &r.pixels[(size_t)y * rowbytes];
    png_read_image(r.png, r.rows.data());
    size_t n = (size_t)p.width * p.height;
    p.argb.resize(n);
    // Indices beyond the palette become 0, a transparent pixel.
    if (indexed) {
        p.indices.resize(n);
        for (int y = 0; y < p.height; y++)
            std::memcpy(&p.indices[(size_t)y * p.width], r.rows[y], (size_t)p.width);
        for (size_t i = 0; i < n; i++)
            p.argb[i] = p.indices[i] < p.palette.size() ? p.palette[p.indices[i]] : 0;
        return 1;
    }
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            // Reorders the R, G, B, A bytes into one ARGB value.
            const uint8_t *c = r.rows[y] + (size_t)x * 4;
            p.argb[(size_t)y * p.width + x] =
                (uint32_t)c[3] << 24 | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
        }
    return 1;
}

// The picture is cleared before reading. A failed creation or read gives one message for the path.
int pngpicture(const std::string &path, const std::vector<uint8_t> &data, PICTURE &picture,
               std::string &error)
{
    PNGREAD r;
    r.file = &data;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (r.png) r.info = png_create_info_struct(r.png);
    picture = PICTURE();
    if (!r.png || !r.info || !readpngrows(r, picture)) {
        error = path + ": not a readable PNG";
        return 0;
    }
    return 1;
}

// ---- PPM ----

int ppmpicture(const std::string &path, const std::vector<uint8_t> &data, PICTURE &picture,
               std::string &error)
{
    // P6: "P6", width, height, maximum value (whitespace and # comments
    // between), one whitespace byte, then the samples.
    size_t at = 2;
    // The fields are width, height and maximum value, in that order.
    long fields[3];
    for (long &field : fields) {
        for (;;) {
            // Skips whitespace and whole comment lines until a digit or some other byte comes up.
            while (at < data.size() && std::isspace(data[at]))
                at++;
            if (at < data.size() && data[at] == '#') {
                while (at < data.size() && data[at] != '\n')
                    at++;
                continue;
            }
            break;
        }
        field = 0;
        size_t digits = 0;
        // At most 9 digits are read, so the value fits in a long; a longer number leaves digits
        // for the next field, which then fails.
        for (; at < data.size() && std::isdigit(data[at]) && digits < 9; at++, digits++)
            field = field * 10 + (data[at] - '0');
        // A field with no digits is -1, which the check below rejects.
        if (!digits) field = -1;
    }
    // Skips the single whitespace byte after the maximum value.
    at++;
    long width = fields[0], height = fields[1], maximum = fields[2];
    if (data.size() < 2 || data[0] != 'P' || data[1] != '6' || width <= 0 || height <= 0 ||
        maximum <= 0 || maximum > 255 || width > 32767 || height > 32767 ||
        at + (size_t)(width * height * 3) > data.size()) {
        error = path + ": not a binary PPM (P6) with 8-bit samples";
        return 0;
    }
    picture = PICTURE();
    picture.width = (int)width;
    picture.height = (int)height;
    picture.argb.resize((size_t)width * height);
    for (size_t i = 0; i < picture.argb.size(); i++, at += 3) {
        // Scales samples to 0 to 255; with maximum 15, sample 15 gives 255 and 7 gives 119.
        uint32_t r = data[at] * 255u / maximum, g = data[at + 1] * 255u / maximum,
                 b = data[at + 2] * 255u / maximum;
        picture.argb[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    return 1;
}

} // namespace

// Always writes 256 entries, padding missing colours with 0: 768 bytes for the two RGB kinds, 512
// for the 16-bit kinds and 1024 for ARGB. An unknown type writes nothing.
BYTES encodepalette(uint8_t type, const std::vector<uint32_t> &argb)
{
    BYTES out;
    for (int i = 0; i < 256; i++) {
        uint32_t c = i < (int)argb.size() ? argb[i] : 0;
        uint8_t r = (uint8_t)(c >> 16), g = (uint8_t)(c >> 8), b = (uint8_t)c;
        switch (type) {
        case SHAPE_PAL6:
            out.insert(out.end(), {(uint8_t)(r >> 2), (uint8_t)(g >> 2), (uint8_t)(b >> 2)});
            break;
        case SHAPE_PAL8: out.insert(out.end(), {r, g, b}); break;
        case SHAPE_PAL565: append(out, to565(c), 2); break;
        case SHAPE_PAL555: append(out, to555swapped(c), 2); break;
        case SHAPE_PALARGB: append(out, c, 4); break;
        default: break;
        }
    }
    return out;
}

// The bank is a SHAPE_FILE head, the directory of entries, then each shape at a 4-aligned offset:
// its header, its pixels and its records, each record also 4-aligned. The file head is written
// last, once the size is known.
BYTES writeshapebank(const std::vector<SHPIMAGE> &images, const char *signature, std::string *error)
{
    for (const SHPIMAGE &image : images)
        if (!checkimage(image, error)) return {};
    BYTES out(sizeof(SHAPE_FILE) + images.size() * sizeof(SHAPE_ENTRY), 0);
    for (size_t i = 0; i < images.size(); i++) {
        const SHPIMAGE &image = images[i];
        size_t at = align4(out.size());
        out.resize(at, 0);
        SHAPE_ENTRY entry{};
        std::memcpy(entry.name, image.name.data(), image.name.size());
        entry.offset = (uint32_t)at;
        std::memcpy(&out[sizeof(SHAPE_FILE) + i * sizeof entry], &entry, sizeof entry);
        SHAPE_HEADER h = headerof(image);
        out.resize(at + sizeof h);
        std::memcpy(&out[at], &h, sizeof h);
        out.insert(out.end(), image.pixels.begin(), image.pixels.end());
        size_t previous = at;
        for (const BYTES &record : recordsof(image)) {
            size_t place = align4(out.size());
            // A record's distance from the block before it must stay below 0x800000.
            if (place - previous >= 0x800000) {
                fail(error, "shape '" + image.name + "' is too large for its records' offsets");
                return {};
            }
            out.resize(place, 0);
            out.insert(out.end(), record.begin(), record.end());
            // The link is stored in the previous block, the shape header or the last record, as a
            // distance. If that block starts at 64 and the bytes end at 150, the record goes at
            // 152 and the link is 88.
            setshapenext((SHAPE_HEADER *)&out[previous], (int32_t)(place - previous));
            previous = place;
        }
    }
    SHAPE_FILE file{};
    std::memcpy(file.signature, signature, 4);
    file.size = (uint32_t)out.size();
    file.count = (int32_t)images.size();
    std::memcpy(out.data(), &file, sizeof file);
    return out;
}

// Files opening with the 8-byte PNG signature go to libpng; everything else is tried as P6, which
// rejects any other format.
int readpicture(const std::string &path, PICTURE &picture, std::string &error)
{
    std::vector<uint8_t> data;
    if (!readhostfile(path, data)) {
        error = path + ": cannot read";
        return 0;
    }
    if (data.size() >= 8 && !png_sig_cmp(data.data(), 0, 8))
        return pngpicture(path, data, picture, error);
    return ppmpicture(path, data, picture, error);
}

// Sets only the type, size and pixels, plus the palette for indexed depths; the caller's name, hot
// spot and records are kept.
int picturetoshape(const PICTURE &p, uint8_t type, SHPIMAGE &shape, std::string &error)
{
    if (type & SHAPE_PACKED) {
        error = "packed shapes are written from their bytes only";
        return 0;
    }
    if (p.width <= 0 || p.height <= 0 || p.width > 32767 || p.height > 32767) {
        error = "a shape is 1 to 32767 pixels wide and high";
        return 0;
    }
    shape.type = type;
    shape.width = (int16_t)p.width;
    shape.height = (int16_t)p.height;
    SHAPE_HEADER h = headerof(shape);
    int depth = shapetypebpp[type];
    // Palette types have a depth but hold no pixels, so they are refused along with depthless
    // types.
    if (!depth || type == SHAPE_PAL6 || type == SHAPE_PAL8) {
        error = "type is not a pixel format";
        return 0;
    }
    size_t rowbytes = (size_t)shaperowbytes(&h);
    // Pixels start at zero because the 1-bit and 4-bit cases OR their bits in.
    shape.pixels.assign(rowbytes * p.height, 0);
    std::vector<uint8_t> indices;
    // A 4-bit shape takes 15 colours with key 0; an 8-bit shape takes 255 colours with key 255.
    if (depth == 4 || depth == 8) {
        if (!indexpicture(p, depth == 4 ? 15 : 255, depth == 4 ? 0 : 255, indices, shape.palette,
                          error))
            return 0;
    }
    for (int y = 0; y < p.height; y++) {
        uint8_t *row = &shape.pixels[(size_t)y * rowbytes];
        for (int x = 0; x < p.width; x++) {
            size_t i = (size_t)y * p.width + x;
            uint32_t c = p.argb[i];
            switch (depth) {
            case 1:
                // A pixel is set when it is opaque and its channel sum is at least 384, an average
                // of 128. Bits go high first, so x = 9 sets 0x40 in byte 1.
                if (opaque(c) && (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF) >= 384)
                    row[x / 8] |= (uint8_t)(0x80 >> (x & 7));
                break;
            // An even x goes in the low nibble, an odd x in the high nibble.
            case 4: row[x / 2] |= (uint8_t)((indices[i] & 15) << (x & 1 ? 4 : 0)); break;
            case 8: row[x] = indices[i]; break;
            case 15:
            case 16: {
                uint32_t v = 0;
                if (opaque(c)) {
                    v = type == SHAPE_OLD15 ? to555swapped(c) : depth == 15 ? to555(c) : to565(c);
                    // Zero marks a transparent pixel, so an opaque colour that packs to zero is
                    // stored as 1.
                    if (v == 0) v = 1; // black stays opaque
                }
                putlittleendian(row + 2 * x, v, 2);
                break;
            }
            case 24: {
                uint32_t v = opaque(c) ? (c & 0xFFFFFF) : 0;
                if (opaque(c) && v == 0) v = 1;
                putlittleendian(row + 3 * x, v, 3);
                break;
            }
            // A 32-bit pixel keeps its full ARGB whenever alpha is nonzero, unlike the 128
            // threshold of opaque.
            default: putlittleendian(row + 4 * x, c >> 24 ? c : 0, 4); break;
            }
        }
    }
    return 1;
}

int listshapebank(const BYTES &file, std::string &out)
{
    BYTES data = file;
    char line[200];
    // A positive unpacked size marks a packed file; the listing then works on the unpacked bytes.
    int32_t size = unpacksize(file.data(), (int32_t)file.size());
    if (size > 0) {
        data.assign((size_t)size, 0);
        // Getting fewer bytes than the packed head promised means corrupt data.
        if (unpackquiet(file.data(), (int32_t)file.size(), data.data(), size) < size) {
            out += "packed data is corrupt\n";
            return 0;
        }
        std::snprintf(line, sizeof line, "packed: %zu bytes unpack to %d\n", file.size(), size);
        out += line;
    }
    if (data.size() < 4 ||
        (std::memcmp(data.data(), "SHPI", 4) && std::memcmp(data.data(), "SHPF", 4))) {
        out += "not an image bank (no SHPI or SHPF signature)\n";
        return 0;
    }
    const SHAPE_FILE *bank = (const SHAPE_FILE *)data.data();
    // The directory and record chains below are read only after checkshapefile accepts the bank.
    if (const char *wrong = checkshapefile(bank, (int32_t)data.size())) {
        out += std::string("corrupt: ") + wrong + "\n";
        return 0;
    }
    std::snprintf(line, sizeof line, "%.4s, %d shapes, %zu bytes (size field %u)\n",
                  bank->signature, bank->count > 0 ? bank->count : 0, data.size(), bank->size);
    out += line;
    for (int32_t i = 0; i < bank->count; i++) {
        const SHAPE_ENTRY *e = shapeentry(bank, i);
        const SHAPE_HEADER *s = (const SHAPE_HEADER *)(data.data() + e->offset);
        char name[5] = {};
        std::memcpy(name, e->name, 4);
        int packed = s->type & SHAPE_PACKED;
        // The high bit marks packing, so the depth is looked up from the low 7 bits.
        int depth = shapetypebpp[s->type & 0x7F];
        std::snprintf(line, sizeof line,
                      "%3d '%s' at %u: type 0x%02X (%d-bit%s) %dx%d hot %d,%d pos %d,%d", i, name,
                      e->offset, s->type, depth, packed ? ", packed" : "", s->width, s->height,
                      s->cx, s->cy, s->x, s->y);
        out += line;
        if (!packed && depth) {
            std::snprintf(line, sizeof line, " row %d bytes", shaperowbytes(s));
            out += line;
        }
        out += "\n";
        int64_t at = e->offset;
        // Each link is a distance from the block it sits in; starting at the shape header, the
        // walk stops at a zero link.
        for (int32_t next = shapenext(s); next; next = shapenext((const SHAPE_HEADER *)&data[at])) {
            at += next;
            uint8_t type = data[at];
            const char *kind = type == SHAPE_PAL6      ? "palette, 6-bit RGB"
                               : type == SHAPE_PAL8    ? "palette, 8-bit RGB"
                               : type == SHAPE_PAL565  ? "palette, 5-6-5"
                               : type == SHAPE_PAL555  ? "palette, 5-5-5 blue high"
                               : type == SHAPE_PALARGB ? "palette, ARGB"
                               : type == SHAPE_COMMENT ? "comment"
                                                       : "record";
            std::snprintf(line, sizeof line, "      +%d at %lld: 0x%02X %s", next, (long long)at,
                          type, kind);
            out += line;
            if (type == SHAPE_COMMENT)
                out += std::string(" \"") + (const char *)&data[at + SHAPECOMMENTTEXT] + "\"";
            out += "\n";
        }
    }
    return 1;
}
