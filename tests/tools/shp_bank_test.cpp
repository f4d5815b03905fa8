// Image banks: the writer's layout, loading through the packed loader,
// finding shapes and their records, and refusing banks whose directory,
// shapes or records do not lie inside them.
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "packwrite.h"
#include "shpwrite.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace
{

// Builds an 8-bit shape whose pixels count up from first and wrap past 255 through the byte cast,
// so image8("abcd", 3, 2, 10) gives 10 to 15 and shapepixels(a)[5] later reads 15.
SHPIMAGE image8(const std::string &name, int w, int h, uint8_t first = 0)
{
    SHPIMAGE s;
    s.name = name;
    s.type = SHAPE_8;
    s.width = (int16_t)w;
    s.height = (int16_t)h;
    for (int i = 0; i < w * h; i++)
        s.pixels.push_back((uint8_t)(first + i));
    return s;
}

// Two shapes: an 8-bit one with a palette and a comment, then a 16-bit one.
std::vector<SHPIMAGE> twoshapes()
{
    SHPIMAGE a = image8("abcd", 3, 2, 10);
    a.cx = 1;
    a.cy = -2;
    a.palettetype = SHAPE_PAL6;
    for (int i = 0; i < 256; i++)
        a.palette.push_back(0xFF000000u | (uint32_t)i << 16);
    a.comment = "hi";
    SHPIMAGE b;
    b.name = "ef";
    b.type = SHAPE_16;
    b.width = 2;
    b.height = 1;
    b.pixels = {1, 2, 3, 4};
    return {a, b};
}

// Reads a little-endian 32-bit value; the top byte is widened to uint32_t before its shift so a
// byte of 0x80 or more does not shift into an int's sign bit.
uint32_t get32(const BYTES &b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

void set32(BYTES &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}

void set16(BYTES &b, size_t at, uint16_t v)
{
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}

// Writes the low 24 bits of v into bytes 1 to 3 of the record at `at`, its next-offset field, and
// leaves the type byte at `at` alone; negative offsets keep their 24-bit two's-complement form,
// which the backward and loop cases below need.
void setnext(BYTES &b, size_t at, int32_t v)
{
    b[at + 1] = (uint8_t)v;
    b[at + 2] = (uint8_t)(v >> 8);
    b[at + 3] = (uint8_t)(v >> 16);
}

// Each test gets its own TestPC and memory manager, and SetUp stops the test unless
// initmemmandefault(100) returns a positive value.
struct Banks : testing::Test {
    TestPC pc;
    void SetUp() override { ASSERT_GT(initmemmandefault(100), 0); }
};

} // namespace

TEST(ShapeWriter, BankLayout)
{
    SHPIMAGE s = image8("ab", 2, 1, 7);
    s.cx = -1;
    s.comment = "x";
    BYTES bank = writeshapebank({s});
    // The header holds the total size 54 and a count of 1; the directory entry's offset 24 is 16
    // header bytes plus 8 directory bytes; the shape's next offset 20 is its 16-byte header plus 2
    // pixels plus 2 padding; cx -1 is stored as 0xFFFF; the comment record ends the chain with a
    // next of 0.
    BYTES expected = {
        'S',  'H', 'P', 'I', 54, 0, 0, 0, 1,    0,    0, 0, 0, 0, 0, 0, // header
        'a',  'b', 0,   0,   24, 0, 0, 0,                               // directory
        0x7B, 20,  0,   0,   2,  0, 1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, // shape header
        7,    8,   0,   0,                                              // pixels, padding
        0x7C, 0,   0,   0,   0,  0, 0, 0, 'x',  0,                      // comment record
    };
    EXPECT_EQ(bank, expected);
}

TEST(ShapeWriter, RefusesPixelsThatDoNotMatchTheSize)
{
    SHPIMAGE s = image8("ab", 2, 2);
    s.pixels.pop_back();
    std::string error;
    // Two by two needs four pixel bytes, so with three the writer returns an empty bank and
    // explains in error.
    EXPECT_TRUE(writeshapebank({s}, "SHPI", &error).empty());
    EXPECT_NE(error.find("3 pixel bytes, not 4"), std::string::npos);
}

// The row lengths the writer and the loader share.
TEST(ShapeWriter, RowBytesOfEveryType)
{
    struct CASE {
        uint8_t type;
        int width, rowbytes;
    } cases[] = {
        {0x7B, 5, 5}, {0x7A, 5, 3},  {0x40, 5, 4}, {0x79, 9, 2}, {0x78, 3, 6},  {0x7E, 3, 6},
        {0x7F, 3, 9}, {0x7D, 3, 12}, {0x41, 3, 4}, {0x42, 3, 6}, {0x43, 3, 10}, {0x44, 17, 4},
        {0x6B, 5, 5}, {0x6A, 5, 3},  {0x6D, 2, 8}, {0x6F, 1, 3},
    };
    // As worked rows, a 4-bit width of 5 takes 3 bytes as 0x7A but 4 as 0x40, and a 24-bit width
    // of 3 takes 9 bytes as 0x7F but 10 as 0x43; every 0x40 to 0x44 case comes out even.
    for (const CASE &c : cases) {
        SHAPE_HEADER h{};
        h.type = c.type;
        h.width = (int16_t)c.width;
        EXPECT_EQ(shaperowbytes(&h), c.rowbytes) << std::hex << (int)c.type;
    }
}

TEST(ShapeWriter, PackedShapeHasNoRowLength)
{
    SHAPE_HEADER h{};
    h.type = 0xFB;
    h.width = 4;
    // 0xFB is a packed type, so asking for its row length ends the process with code 2; the death
    // statement builds its own TestPC and calls tostderr before the call, and EXPECT_EXIT matches
    // the message against stderr.
    EXPECT_EXIT(
        {
            TestPC pc;
            tostderr();
            shaperowbytes(&h);
        },
        testing::ExitedWithCode(2), "shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE fb");
}

TEST(ShapeWriter, NumbersOfNBytes)
{
    uint8_t b[4] = {0x12, 0x34, 0x56, 0x78};
    // getbigendian reads the first n bytes most significant first and getlittleendian least
    // significant first, so 12 34 56 reads as 0x123456 and as 0x563412.
    EXPECT_EQ(getbigendian(b, 3), 0x123456u);
    EXPECT_EQ(getlittleendian(b, 3), 0x563412u);
    EXPECT_EQ(getlittleendian(b, 4), 0x78563412u);
    putbigendian(b, 0xA1B2, 2);
    EXPECT_EQ(b[0], 0xA1);
    EXPECT_EQ(b[1], 0xB2);
    // Only bytes 1 to 3 are written, so byte 0, set to 0xA1 just above, must keep its value.
    putlittleendian(b + 1, 0xC3D4E5, 3);
    EXPECT_EQ(getlittleendian(b + 1, 3), 0xC3D4E5u);
    EXPECT_EQ(b[0], 0xA1);
}

TEST_F(Banks, LoadsAndFindsShapesAndRecords)
{
    pc.write("ART/PLAYERS.FSH", writeshapebank(twoshapes()));
    // The file was written as ART/PLAYERS.FSH, yet a lower-case name with a backslash and no
    // extension finds it, and the block is named after the file alone, in lower case.
    MEM_BLOCK *block = loadshapequiet("art\\players", 0); // ".fsh" appended
    ASSERT_NE(block, nullptr);
    // The name is read for at most 12 bytes, even if no zero byte comes first.
    EXPECT_EQ(std::string(block->name, strnlen(block->name, 12)), "players.fsh");
    const SHAPE_FILE *bank = (const SHAPE_FILE *)getmemaddress(block);
    EXPECT_EQ(getshapecount(bank), 2);

    SHAPE_HEADER *a = locateshape(bank, "abcd");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, SHAPE_8);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->cy, -2);
    EXPECT_EQ(shapepixels(a)[5], 15);
    EXPECT_EQ(getnthshape(bank, 0), a);
    SHAPE_HEADER *b = locateshapequiet(bank, "ef");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, SHAPE_16);
    EXPECT_EQ(locateshapequiet(bank, "ef\0\0x"), b);  // four exact bytes
    EXPECT_EQ(locateshapequiet(bank, "EF"), nullptr); // case counts
    EXPECT_EQ(getnthshape(bank, 2), nullptr);
    EXPECT_EQ(getnthshape(bank, -1), nullptr);

    char name[4];
    // The name comes back packed little-endian with 'a' (0x61) in the low byte, so "abcd" is
    // 0x64636261; an index past the count returns 0.
    EXPECT_EQ(getshapename(bank, 0, name), 0x64636261u);
    EXPECT_EQ(std::memcmp(name, "abcd", 4), 0);
    EXPECT_EQ(getshapename(bank, 5, name), 0u);

    // Shape a has a palette and a comment attached on its record chain, while b has none, so both
    // finders return null for b.
    SHAPE_HEADER *palette = findshapepalette(a);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->type, SHAPE_PAL6);
    EXPECT_STREQ(findshapecomment(a), "hi");
    EXPECT_EQ(findshapepalette(b), nullptr);
    EXPECT_EQ(findshapecomment(b), nullptr);

    // out starts zeroed, so a null entry may be unwritten or written null; in the second call
    // "zzzz" names no shape, and the quiet form gives null rather than ending the process.
    SHAPE_HEADER *out[3] = {};
    locateshapes(bank, "ef\0\0abcd", out); // stops at the zero byte after "ef"
    EXPECT_EQ(out[0], b);
    EXPECT_EQ(out[1], nullptr);
    locateshapesquiet(bank, "abcdzzzzef\0\0", out);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], nullptr);
    EXPECT_EQ(out[2], b);
    SHAPE_HEADER *untouched = a;
    // An empty name list writes nothing into out.
    locateshapes(bank, "", &untouched);
    EXPECT_EQ(untouched, a);
}

TEST_F(Banks, NameWithExtensionSignaturesAndPacking)
{
    // LOGO.QFS carries the SHPF signature and is asked for with its own extension; PACKED.FSH
    // holds the two-shape bank packed with PACK_LZ and must load unpacked; ARCHIVE.FSH has a BIGF
    // signature and must be refused.
    pc.write("LOGO.QFS", writeshapebank({image8("logo", 2, 2)}, "SHPF"));
    pc.write("PACKED.FSH", packdata(PACK_LZ, writeshapebank(twoshapes())));
    pc.write("ARCHIVE.FSH", BYTES{'B', 'I', 'G', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    SHAPE_FILE *logo = loadshapeadrquiet("logo.qfs", 0);
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(locateshapequiet(logo, "logo"), nullptr);
    SHAPE_FILE *packed = loadshapeadrquiet("packed", 0);
    ASSERT_NE(packed, nullptr);
    EXPECT_STREQ(findshapecomment(locateshape(packed, "abcd")), "hi");
    EXPECT_EQ(loadshapequiet("archive", 0), nullptr);
    // A refused bank must leave no block behind under its name.
    EXPECT_EQ(findrammemblockbyname("archive.fsh"), nullptr);
    EXPECT_EQ(loadshapequiet("missing", 0), nullptr);
}

TEST_F(Banks, EmptyBank)
{
    BYTES bank = writeshapebank({});
    pc.write("NONE.FSH", bank);
    // Offset 8 is the shape count; all ones, which is -1 when read as signed, must still load as a
    // bank with no shapes.
    set32(bank, 8, 0xFFFFFFFF);
    pc.write("MINUS.FSH", bank);
    for (const char *name : {"none", "minus"}) {
        SHAPE_FILE *file = loadshapeadrquiet(name, 0);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(getnthshape(file, 0), nullptr);
        EXPECT_EQ(locateshapequiet(file, "abcd"), nullptr);
    }
}

TEST_F(Banks, CachedBankIsRevived)
{
    pc.write("CACHED.FSH", writeshapebank(twoshapes()));
    SHAPE_FILE *first = loadshapeadrquiet("cached", 0);
    ASSERT_NE(first, nullptr);
    // After cachemem the file is deleted, so the second load can only come from the cached block;
    // the address is therefore not compared with first.
    cachemem(first);
    ASSERT_EQ(unlink(pc.path("CACHED.FSH").c_str()), 0);
    // The file is gone: only the cached block can serve (it may have moved).
    SHAPE_FILE *again = loadshapeadrquiet("cached", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(findshapecomment(locateshape(again, "abcd")), "hi");
}

TEST_F(Banks, FatalLoadNamesTheFile)
{
    pc.write("ARCHIVE.FSH", BYTES{'B', 'I', 'G', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The message names the file as it was asked for, 'archive', and the signature that was found.
    EXPECT_EXIT(
        {
            tostderr();
            loadshapeadr("archive", 0);
        },
        testing::ExitedWithCode(2),
        "loadshape - 'archive' UNRECOGNIZED SHAPEFILE SIGNITURE.\nFOUND BIGF. REQUIRES SHPI.  USE "
        "ZQ TO CONVERT.  ie ZQ archive -fsh");
    pc.write("ONE.FSH", writeshapebank(twoshapes()));
    // A name shorter than four characters is shown padded with spaces in the not-found message, as
    // 'zz  '.
    EXPECT_EXIT(
        {
            tostderr();
            locateshape(loadshapeadr("one", 0), "zz");
        },
        testing::ExitedWithCode(2), "locateshape - 'zz  ' SHAPE NOT FOUND");
}

// Every way a bank can point outside itself, or walk its records forever,
// is refused at load: null and the block freed, or the fatal message.
TEST_F(Banks, CorruptBanksAreRefused)
{
    // Directory entries are 8 bytes after the 16-byte header, so shape 0's offset is at 20 and
    // shape 1's at 28; the palette follows a 16-byte shape header and 6 pixels padded to 8; the
    // comment follows the palette's 16-byte header and 768 bytes of 3-byte entries.
    const BYTES good = writeshapebank(twoshapes());
    // Layout of twoshapes(): directory at 16, shape 'abcd' at 32 (pixels 6
    // bytes), its palette record at 56, its comment after it; shape 'ef'.
    const size_t shape = get32(good, 20), palette = shape + 24, comment = palette + 16 + 768,
                 second = get32(good, 28);
    ASSERT_EQ(good[palette], SHAPE_PAL6);
    ASSERT_EQ(good[comment], SHAPE_COMMENT);
    // Each case spoils a copy of the good bank in one way and gives a fragment the refusal must
    // contain; for example, a count of 1000 needs 8000 directory bytes, 'tail' leaves 8 bytes for
    // a 16-byte header, 0xFFFD is a width of -3, and a 16-bit shape 2 wide and 3000 high needs
    // 12000 pixel bytes.
    struct CASE {
        const char *what;
        void (*spoil)(BYTES &b, size_t shape, size_t palette, size_t comment, size_t second);
        const char *reason;
    } cases[] = {
        {"short", [](BYTES &b, size_t, size_t, size_t, size_t) { b.resize(12); }, "FILE TOO SHORT"},
        {"count", [](BYTES &b, size_t, size_t, size_t, size_t) { set32(b, 8, 1000); },
         "DIRECTORY OF 1000 SHAPES RUNS PAST"},
        {"count2", [](BYTES &b, size_t, size_t, size_t, size_t) { set32(b, 8, 0x7FFFFFFF); },
         "RUNS PAST THE END"},
        {"offset", [](BYTES &b, size_t, size_t, size_t, size_t) { set32(b, 20, 0xFFFFFFF0); },
         "SHAPE 0 'abcd': OFFSET OUTSIDE"},
        {"tail",
         [](BYTES &b, size_t, size_t, size_t, size_t) { set32(b, 28, (uint32_t)b.size() - 8); },
         "SHAPE 1 'ef': OFFSET OUTSIDE"},
        {"width", [](BYTES &b, size_t s, size_t, size_t, size_t) { set16(b, s + 4, 0xFFFD); },
         "NEGATIVE WIDTH OR HEIGHT"},
        {"height", [](BYTES &b, size_t, size_t, size_t, size_t s2) { set16(b, s2 + 6, 0x8000); },
         "SHAPE 1 'ef': NEGATIVE"},
        {"pixels", [](BYTES &b, size_t, size_t, size_t, size_t s2) { set16(b, s2 + 6, 3000); },
         "SHAPE 1 'ef': PIXELS RUN PAST"},
        {"nextout", [](BYTES &b, size_t, size_t p, size_t, size_t) { setnext(b, p, 0x100000); },
         "ATTACHED RECORD OUTSIDE"},
        {"nextback",
         [](BYTES &b, size_t, size_t p, size_t, size_t) { setnext(b, p, -(int32_t)p - 1); },
         "ATTACHED RECORD OUTSIDE"},
        {"loop",
         [](BYTES &b, size_t s, size_t, size_t c, size_t) {
             // Sends the comment's next back to the shape, closing the chain shape, palette,
             // comment, shape.
             setnext(b, c, (int32_t)s - (int32_t)c);
         },
         "ATTACHED RECORDS FORM A LOOP"},
        {"selfloop",
         [](BYTES &b, size_t s, size_t p, size_t, size_t) {
             // Next offsets are relative to the record holding them, so shape minus palette is
             // negative.
             setnext(b, p, (int32_t)s - (int32_t)p); // shape -> palette -> shape
         },
         "FORM A LOOP"},
        {"palette",
         [](BYTES &b, size_t, size_t, size_t, size_t s2) {
             // A palette hung off the last shape whose entries run past the end.
             b.resize(b.size() + 20, 0);
             // The type byte sits 16 bytes before the new end, so only the record's 16-byte header
             // fits and its 768 bytes of entries do not.
             b[b.size() - 16] = SHAPE_PAL8;
             // 'ef' was the last record, with a next of 0; this offset from its start makes the
             // new palette its attached record.
             setnext(b, s2, (int32_t)(b.size() - 16 - s2));
         },
         "SHAPE 1 'ef': ATTACHED RECORD RUNS PAST"},
        {"comment",
         [](BYTES &b, size_t, size_t, size_t c, size_t) {
             // A comment record is 8 header bytes and then its text, so c + 10 keeps only 'h' and
             // 'i'.
             b.resize(c + 10); // "hi" without its zero byte
         },
         "'abcd': ATTACHED RECORD RUNS PAST"},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from good, so the spoils never combine.
        BYTES bank = good;
        c.spoil(bank, shape, palette, comment, second);
        std::string file = std::string(c.what) + ".fsh";
        pc.write(file, bank);
        // The load must fail and free its block, and checkshapefile on the same bytes must return
        // a reason that contains the case's fragment.
        EXPECT_EQ(loadshapequiet(c.what, 0), nullptr);
        EXPECT_EQ(findrammemblockbyname(file.c_str()), nullptr);
        const char *wrong = checkshapefile((const SHAPE_FILE *)bank.data(), (int32_t)bank.size());
        ASSERT_NE(wrong, nullptr);
        EXPECT_NE(std::string(wrong).find(c.reason), std::string::npos) << wrong;
    }
    // The fatal load reports the file name and then, on a new line, the shape and reason that
    // checkshapefile gives.
    EXPECT_EXIT(
        {
            tostderr();
            loadshapeadr("loop", 0);
        },
        testing::ExitedWithCode(2),
        "loadshape - 'loop' CORRUPT SHAPEFILE.\nSHAPE 0 'abcd': ATTACHED RECORDS FORM A LOOP");
}

TEST_F(Banks, PackedPixelsAreNotMeasured)
{
    SHPIMAGE s;
    s.name = "pk";
    // 0xFB is a packed type, and three bytes could not hold 100 by 100 unpacked pixels, yet the
    // bank still loads.
    s.type = 0xFB;
    s.width = 100;
    s.height = 100;
    s.pixels = {1, 2, 3};
    pc.write("PK.FSH", writeshapebank({s}));
    EXPECT_NE(loadshapequiet("pk", 0), nullptr);
}
