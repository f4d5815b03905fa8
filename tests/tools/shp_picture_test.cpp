// The image bank writer's palettes as the library reads them back, pictures
// (PPM, PNG) turned into shapes of every pixel type, and the bank lister.
#include "cmn/loadshp.h"
#include "cmn/getargb.h"
#include "host/png.h"
#include "shpwrite.h"
#include "tga/convshp.h"
#include "testpc.h"
#include "toolfile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Steps red, green and blue by 7, 13 and 29 modulo 256 for a varied opaque colour, so i = 1 gives
// 0xFF070D1D.
uint32_t colour(int i)
{
    return 0xFF000000u | (uint32_t)(i * 7 & 255) << 16 | (uint32_t)(i * 13 & 255) << 8 |
           (uint32_t)(i * 29 & 255);
}

// Widens a 6-bit channel to 8 bits with rounding, so 63 gives 255 and 1 gives (255 + 32) / 63 = 4.
uint32_t scale6(uint32_t v6)
{
    return (v6 * 255 + 32) / 63;
}

// What the library's palette reader gives for entry i of each kind.
uint32_t readback(uint8_t kind, int i)
{
    // Index 255 reads with zero alpha for 6- and 8-bit palettes; the 16-bit kinds stay opaque
    // except for an all-zero entry, and ARGB entries come back exactly as written.
    uint32_t c = colour(i), r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    uint32_t alpha = i == 255 ? 0 : 0xFF000000u;
    switch (kind) {
    case SHAPE_PAL6: return alpha | scale6(r >> 2) << 16 | scale6(g >> 2) << 8 | scale6(b >> 2);
    case SHAPE_PAL8: return alpha | (c & 0xFFFFFF);
    case SHAPE_PAL565: {
        // Each field keeps its top bits and is placed at the top of its byte with no low-bit fill,
        // so red 255 gives r5 = 31 and reads back as 0xF8.
        uint32_t r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
        if ((r5 | g6 | b5) == 0) return 0; // a zero entry reads as the 16-bit key
        return 0xFF000000u | r5 << 19 | g6 << 10 | b5 << 3;
    }
    case SHAPE_PAL555: {
        uint32_t r5 = r >> 3, g5 = g >> 3, b5 = b >> 3;
        if ((r5 | g5 | b5) == 0) return 0;
        return 0xFF000000u | r5 << 19 | g5 << 11 | b5 << 3;
    }
    default: return c;
    }
}

PICTURE fourpixels(uint32_t a, uint32_t b)
{
    PICTURE p;
    p.width = 2;
    p.height = 2;
    p.argb = {0x00123456u, 0xFF000000u, a, b}; // transparent, opaque black, a, b
    return p;
}

} // namespace

TEST(ShapePalettes, EveryKindReadsBack)
{
    for (uint8_t kind : {SHAPE_PAL6, SHAPE_PAL8, SHAPE_PAL565, SHAPE_PAL555, SHAPE_PALARGB}) {
        SCOPED_TRACE((int)kind);
        SHPIMAGE s;
        s.name = "p";
        s.width = 1;
        s.height = 1;
        s.pixels = {0};
        s.palettetype = kind;
        for (int i = 0; i < 256; i++)
            s.palette.push_back(colour(i));
        // The palette is read straight from the written bytes, with no loader in between.
        BYTES bank = writeshapebank({s});
        const SHAPE_HEADER *shape = getnthshape((const SHAPE_FILE *)bank.data(), 0);
        uint32_t buffer[256];
        const uint32_t *palette = getshapepalette(shape, buffer);
        for (int i = 0; i < 256; i++)
            ASSERT_EQ(palette[i], readback(kind, i)) << "entry " << i;
    }
}

TEST(ShapePalettes, NoPaletteReadsTheCurrentOne)
{
    SHAPE_HEADER plain{};
    plain.type = SHAPE_8;
    uint32_t buffer[256];
    // With no attached palette, or with a null shape, argbpalette itself comes back rather than a
    // copy in buffer.
    EXPECT_EQ(getshapepalette(&plain, buffer), argbpalette);
    EXPECT_EQ(getshapepalette(nullptr, buffer), argbpalette);
}

TEST(ShapePictures, EveryPixelType)
{
    const uint32_t a = 0xFF8040C0u, b = 0xFFFFFFFFu;
    // Pixels come in the order transparent, black, a, b. With 8 bits transparent is 255 and black
    // is 0. 0x78 writes transparent as 0, black as 0x0001, and a as 0x8218 (red 16, green 16, blue
    // 24). 0x42 holds a as 0x6110, with blue 24 high and red 16 low. 24- and 32-bit types store
    // blue first. Only 32-bit keeps an alpha byte, with black left at 0.
    struct CASE {
        uint8_t type;
        BYTES pixels;
    } cases[] = {
        {0x7B, {255, 0, 1, 2}},
        {0x41, {255, 0, 1, 2}},
        {0x7A, {0x10, 0x32}},
        {0x40, {0x10, 0, 0x32, 0}},
        {0x79, {0x00, 0xC0}},
        {0x78, {0, 0, 1, 0, 0x18, 0x82, 0xFF, 0xFF}},
        {0x7E, {0, 0, 1, 0, 0x18, 0x41, 0xFF, 0x7F}},
        {0x42, {0, 0, 1, 0, 0x10, 0x61, 0xFF, 0x7F}},
        {0x7F, {0, 0, 0, 1, 0, 0, 0xC0, 0x40, 0x80, 0xFF, 0xFF, 0xFF}},
        {0x7D, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xC0, 0x40, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x6B, {255, 0, 1, 2}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE((int)c.type);
        SHPIMAGE s;
        std::string error;
        ASSERT_TRUE(picturetoshape(fourpixels(a, b), c.type, s, error)) << error;
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.width, 2);
        EXPECT_EQ(s.pixels, c.pixels);
    }
    SHPIMAGE s;
    std::string error;
    ASSERT_TRUE(picturetoshape(fourpixels(a, b), SHAPE_8, s, error));
    // The 8-bit palette lists black, a and b in the order they appear, while transparent takes
    // index 255.
    EXPECT_EQ(s.palette[0], 0xFF000000u);
    EXPECT_EQ(s.palette[1], a);
    EXPECT_EQ(s.palette[2], b);
    // Packed type 0xFB cannot be made from a picture.
    EXPECT_FALSE(picturetoshape(fourpixels(a, b), 0xFB, s, error));
}

TEST(ShapePictures, TooManyColours)
{
    PICTURE p;
    p.width = 300;
    p.height = 1;
    for (int i = 0; i < 300; i++)
        p.argb.push_back(0xFF000000u | (uint32_t)i * 0x10305u);
    SHPIMAGE s;
    std::string error;
    // Three hundred colours are more than a 4-bit shape's limit of 15, and the error says so.
    EXPECT_FALSE(picturetoshape(p, SHAPE_4, s, error));
    EXPECT_EQ(error, "more than 15 colours for a 4-bit shape");
    // 8 bits: the colour cube, each pixel its nearest cube colour.
    ASSERT_TRUE(picturetoshape(p, SHAPE_8, s, error));
    // Each channel of the chosen palette colour must lie within 26 of the pixel's own.
    for (int i = 0; i < 300; i++) {
        uint32_t want = p.argb[i], got = s.palette[s.pixels[i]];
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_LE(std::abs((int)(want >> shift & 255) - (int)(got >> shift & 255)), 26);
    }
}

TEST(ShapePictures, PpmAndPng)
{
    TestPC pc;
    // The header has a comment line, a size of 3 by 2 and a maximum of 255, followed by 18 bytes
    // of i * 14; pixel 1 is bytes 42, 56, 70, which read as 0xFF2A3846.
    std::string ppm = "P6\n# made by a test\n3 2\n255\n";
    BYTES data(ppm.begin(), ppm.end());
    for (int i = 0; i < 18; i++)
        data.push_back((uint8_t)(i * 14));
    pc.write("PIC.PPM", data);
    PICTURE picture;
    std::string error;
    ASSERT_TRUE(readpicture(pc.path("PIC.PPM"), picture, error)) << error;
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(picture.argb.size(), 6u);
    EXPECT_EQ(picture.argb[1], 0xFF2A3846u);
    EXPECT_TRUE(picture.indices.empty());

    uint32_t rgb[6] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000000};
    // A 3 by 2 RGB PNG must read back opaque with the same colours.
    ASSERT_EQ(hostwritepng(pc.path("PIC.PNG").c_str(), rgb, 3, 2), 1);
    ASSERT_TRUE(readpicture(pc.path("PIC.PNG"), picture, error)) << error;
    ASSERT_EQ(picture.argb.size(), 6u);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(picture.argb[i], 0xFF000000u | rgb[i]);

    // Two data bytes stand where 18 are needed.
    pc.write("BAD.PPM", std::string("P6\n3 2\n255\nxx"));
    EXPECT_FALSE(readpicture(pc.path("BAD.PPM"), picture, error));
    EXPECT_NE(error.find("not a binary PPM"), std::string::npos);
    BYTES png = pc.read("PIC.PNG");
    // Cut to 40 bytes, the PNG must fail to read.
    png.resize(40);
    pc.write("CUT.PNG", png);
    EXPECT_FALSE(readpicture(pc.path("CUT.PNG"), picture, error));
    EXPECT_NE(error.find("not a readable PNG"), std::string::npos);
}

TEST(ShapeLister, ListsDirectoryShapesAndRecords)
{
    SHPIMAGE a;
    a.name = "ball";
    a.width = 2;
    a.height = 1;
    a.cx = 1;
    a.pixels = {1, 2};
    a.palettetype = SHAPE_PAL8;
    a.palette.assign(256, 0);
    a.comment = "seams";
    SHPIMAGE b;
    b.name = "bat";
    b.type = SHAPE_4;
    b.width = 3;
    b.height = 2;
    b.pixels = {0x12, 0x03, 0x45, 0x06};
    std::string listing;
    // 'ball' starts at 32, after the 16-byte header and two directory entries. Its palette is 20
    // bytes on (16 header bytes plus 2 pixels padded to 4). The comment is 784 = 16 + 768 bytes
    // further on. 'bat' starts at 852 once the 14-byte comment is padded. The total is 852 + 16 +
    // 2 rows of 2 bytes = 872.
    ASSERT_TRUE(listshapebank(writeshapebank({a, b}), listing)) << listing;
    EXPECT_EQ(listing, "SHPI, 2 shapes, 872 bytes (size field 872)\n"
                       "  0 'ball' at 32: type 0x7B (8-bit) 2x1 hot 1,0 pos 0,0 row 2 bytes\n"
                       "      +20 at 52: 0x24 palette, 8-bit RGB\n"
                       "      +784 at 836: 0x7C comment \"seams\"\n"
                       "  1 'bat' at 852: type 0x7A (4-bit) 3x2 hot 0,0 pos 0,0 row 2 bytes\n");

    BYTES packed = packdata(PACK_LZ, writeshapebank({b}));
    listing.clear();
    ASSERT_TRUE(listshapebank(packed, listing));
    // The lister also accepts packed bytes and announces them at the start of the listing.
    EXPECT_EQ(listing.rfind("packed: ", 0), 0u);

    BYTES bad = writeshapebank({b});
    bad[8] = 9; // nine shapes in a directory of one
    listing.clear();
    // A count that runs past the directory fails the listing and puts the corrupt reason in it.
    EXPECT_FALSE(listshapebank(bad, listing));
    EXPECT_NE(listing.find("corrupt: DIRECTORY OF 9 SHAPES"), std::string::npos);
    listing.clear();
    // A bank with a BIGF signature cannot be listed.
    EXPECT_FALSE(listshapebank(BYTES{'B', 'I', 'G', 'F'}, listing));
}
