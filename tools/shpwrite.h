// shpwrite.h - the image bank writer: shapes of every pixel type with their
// palettes and comments into a ".fsh" bank, pictures (PNG, PPM) into
// shapes, and a listing of a bank's directory, shapes and records.
#pragma once
#include "cmn/shape.h"
#include "packwrite.h"

#include <cstdint>
#include <string>
#include <vector>

// One shape of a bank.
struct SHPIMAGE {
    std::string name; // 4 characters; a shorter name is padded with zero bytes
    uint8_t type = SHAPE_8;
    int16_t width = 0;
    int16_t height = 0;
    int16_t cx = 0, cy = 0; // hot spot
    int16_t x = 0, y = 0;   // stored position
    // height rows of shaperowbytes each; a packed type (bit 7) takes its
    // bytes as they are.
    BYTES pixels;
    uint8_t palettetype = 0;       // 0 none, else SHAPE_PAL6, PAL8, PAL565, PAL555, PALARGB
    std::vector<uint32_t> palette; // 256 ARGB colours written in that form
    std::string comment;           // empty: no comment record
    std::vector<BYTES> records;    // further attached records, each whole, chained last
};

// The bank: header, directory, then each shape followed by its palette and
// comment records, chained by their next offsets. signature: "SHPI" or
// "SHPF". Returns an empty result when a shape's pixels do not match its
// size and type (the reason in *error).
BYTES writeshapebank(const std::vector<SHPIMAGE> &images, const char *signature = "SHPI",
                     std::string *error = nullptr);
// The 256 entries of a palette record in its kind's form.
BYTES encodepalette(uint8_t type, const std::vector<uint32_t> &argb);

// A picture: ARGB pixels, and for an indexed picture (a paletted PNG) its
// indices and palette as well.
struct PICTURE {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    std::vector<uint8_t> indices; // empty unless the file was indexed
    std::vector<uint32_t> palette;
};
// A PNG or binary PPM (P6) file, told apart by its first bytes.
int readpicture(const std::string &path, PICTURE &picture, std::string &error);

// A shape of the given pixel type from a picture. Transparent pixels (alpha
// below 0x80) become each type's key: 255 at 8 bits, 0 at 4 bits, 0 at 15,
// 16, 24 and 32 bits; opaque pixels that would read as the key are nudged
// off it. Indexed types take the picture's own indices and palette when it
// has them, else the picture's colours (or a fixed colour cube when there
// are too many). 0 with the reason in error when the type cannot be made.
int picturetoshape(const PICTURE &picture, uint8_t type, SHPIMAGE &shape, std::string &error);

// The bank's directory, every shape's type, size, hot spot, position and
// row length, and its attached records, one line each; a bank that is
// packed is unpacked first. 0 when it is not a bank or is corrupt (the
// listing then ends with the reason).
int listshapebank(const BYTES &file, std::string &listing);
