// The packed-file loader: the packed form preferred, exact-size blocks,
// failures that stop with the loader's messages.
#include "game/feload.h"
#include "cmn/bankread.h"
#include "cmn/loadcall.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "onefont.h"
#include "packwrite.h"
#include "shpwrite.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

std::vector<uint8_t> smallpattern(size_t n, uint32_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        v[i] = (uint8_t)((seed >> 16) % 7); // compresses well
    }
    return v;
}

struct Loader : testing::Test {
    TestPC pc;
    void SetUp() override { ASSERT_GT(initmemmandefault(100), 0); }
};

std::string blockname(const void *address)
{
    MEM_BLOCK *b = findmemblock(address);
    return b ? std::string(b->name, strnlen(b->name, 12)) : std::string();
}

} // namespace

TEST_F(Loader, PackedFormIsPreferredAndUnpackedIntoAnExactBlock)
{
    std::vector<uint8_t> plain = smallpattern(3000, 1), data = smallpattern(20000, 2);
    pc.write("DATA/PLAYERS.ATT", plain);
    pc.write("DATA/PLAYERS.CFS", packlz(data.data(), data.size()));
    void *p = LoadFileTryCfs("./data/players.att", 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getmemsize(p), 20000);
    EXPECT_EQ(std::memcmp(p, data.data(), data.size()), 0);
    EXPECT_EQ(blockname(p), "players.cfs");
    EXPECT_FALSE(findmemblock(p)->flags & MB_HIGH);
}

TEST_F(Loader, HighFlagGivesAnExactBlockAtTheHighEnd)
{
    std::vector<uint8_t> data = smallpattern(12345, 3);
    pc.write("ART/HELV12.CFS", packhuffman(data.data(), data.size(), PACK_HUFFMAN));
    void *p = LoadCfsFile("./art/helv12.cfs", MB_HIGH);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getmemsize(p), 12345);
    EXPECT_TRUE(findmemblock(p)->flags & MB_HIGH);
    EXPECT_EQ(std::memcmp(p, data.data(), data.size()), 0);
}

TEST_F(Loader, PlainFileWhenThereIsNoPackedForm)
{
    std::vector<uint8_t> plain = smallpattern(5000, 4);
    pc.write("DATA/PLAYERS.ATT", plain);
    void *p = LoadFileTryCfs("./data/players.att", MB_HIGH);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getmemsize(p), 5000);
    EXPECT_EQ(std::memcmp(p, plain.data(), plain.size()), 0);
    EXPECT_EQ(blockname(p), "players.att");
    EXPECT_NE(findrammemblockbyname("players.att"), nullptr);
    EXPECT_EQ(FreeFileBlock(p), nullptr);
    EXPECT_EQ(findrammemblockbyname("players.att"), nullptr);
    EXPECT_EQ(FreeFileBlock(nullptr), nullptr);
}

TEST_F(Loader, MissingFileStops)
{
    EXPECT_EXIT(
        {
            tostderr();
            LoadFileTryCfs("./data/none.dat", 0);
        },
        testing::ExitedWithCode(2), "Problem loading file ./data/none.dat\nFILE feload");
}

TEST_F(Loader, PackedFileThatIsNotPackedOrLiesAboutItsSizeStops)
{
    std::vector<uint8_t> data = smallpattern(4000, 5);
    pc.write("ART/PLAIN.CFS", data);
    BYTES lying = packlz(data.data(), data.size());
    setpack24(lying.data() + 2, 9000); // more than the stream holds
    pc.write("ART/LYING.CFS", lying);
    BYTES odd = packlz(data.data(), data.size());
    odd[0] = 0x1B; // the marker with a code no codec has
    pc.write("ART/ODD.CFS", odd);
    BYTES huge = packlz(data.data(), data.size());
    setpack24(huge.data() + 2, PACKMAXSIZE);
    pc.write("ART/HUGE.CFS", huge);
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/plain.cfs", 0);
        },
        testing::ExitedWithCode(2), "unpack - ./art/plain.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/lying.cfs", 0);
        },
        testing::ExitedWithCode(2), "unpack - ./art/lying.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/odd.cfs", 0);
        },
        testing::ExitedWithCode(2), "unpack - ./art/odd.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadFileTryCfs("./art/huge.fsh", MB_HIGH);
        },
        testing::ExitedWithCode(2), "(unpack|reserve) - ./art/huge.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/none.cfs", 0);
        },
        testing::ExitedWithCode(2), "loadfile - ./art/none.cfs");
}

TEST_F(Loader, WholeFileIntoTheCallersBufferWithinItsCapacity)
{
    std::vector<uint8_t> data = smallpattern(700, 6);
    pc.write("MODEM/MODEMS.CFG", data);
    std::vector<uint8_t> buffer(700);
    LoadFileToBuffer("./modem/modems.cfg", buffer.data(), 700);
    EXPECT_EQ(buffer, data);
    EXPECT_EXIT(
        {
            tostderr();
            std::vector<uint8_t> small(699);
            LoadFileToBuffer("./modem/modems.cfg", small.data(), 699);
        },
        testing::ExitedWithCode(2), "readfile - ./modem/modems.cfg TOO LARGE");

    SaveFileFromBuffer("./modem/custom.cfg", data.data(), 700);
    SCOPED_TRACE("saved under " + pc.root);
    EXPECT_TRUE(pc.exists("MODEM/CUSTOM.CFG") || pc.exists("MODEM/custom.cfg"));
    EXPECT_EQ(pc.exists("MODEM/CUSTOM.CFG") ? pc.read("MODEM/CUSTOM.CFG")
                                            : pc.read("MODEM/custom.cfg"),
              data);
}

namespace
{

// A bank of three images of w x 2 pixels ("hlp1" 4 wide, "hlp2" 8 wide,
// "hlp3" 12 wide), each with its 6-bit palette; the pixels hold the number.
BYTES helpbank()
{
    std::vector<SHPIMAGE> images;
    for (int i = 1; i <= 3; i++) {
        SHPIMAGE im;
        im.name = "hlp" + std::to_string(i);
        im.width = (int16_t)(4 * i);
        im.height = 2;
        im.pixels.assign((size_t)(8 * i), (uint8_t)i);
        im.palettetype = SHAPE_PAL6;
        im.palette.assign(256, 0xff000000u | (uint32_t)i);
        images.push_back(im);
    }
    return writeshapebank(images);
}

uint32_t entryoffset(const BYTES &bank, int i)
{
    uint32_t v;
    std::memcpy(&v, bank.data() + 16 + 8 * i + 4, 4);
    return v;
}

} // namespace

TEST_F(Loader, ImageOfABankReadsAloneByTagOrNumber)
{
    BYTES bank = helpbank();
    pc.write("ART/POPS.FSH", bank);
    for (int i = 0; i < 3; i++) {
        std::string tag = "hlp" + std::to_string(i + 1);
        size_t length = (size_t)(4 * (i + 1)) * 2 + 800;
        std::vector<uint8_t> want(bank.begin() + entryoffset(bank, i),
                                  bank.begin() + entryoffset(bank, i) + length);
        void *byTag = LoadImageByTag("./art/pops.fsh", tag.c_str(), 0);
        ASSERT_NE(byTag, nullptr) << tag;
        EXPECT_EQ(getmemsize(byTag), (int32_t)length);
        EXPECT_EQ(blockname(byTag), "pops.fsh");
        EXPECT_EQ(std::vector<uint8_t>((uint8_t *)byTag, (uint8_t *)byTag + length), want);
        freemem(byTag);
        void *byIndex = LoadImageByIndex("./art/pops.fsh", i, MB_HIGH);
        ASSERT_NE(byIndex, nullptr) << i;
        EXPECT_TRUE(findmemblock(byIndex)->flags & MB_HIGH);
        EXPECT_EQ(std::vector<uint8_t>((uint8_t *)byIndex, (uint8_t *)byIndex + length), want);
        freemem(byIndex);

        std::vector<uint8_t> buffer(length, 0xEE);
        EXPECT_EQ(ReadBankImageByTag("./art/pops.fsh", tag.c_str(), buffer.data(), (int32_t)length),
                  1);
        EXPECT_EQ(buffer, want);
        std::fill(buffer.begin(), buffer.end(), 0xEE);
        EXPECT_EQ(ReadBankImageInto("./art/pops.fsh", i, buffer.data(), (int32_t)length), 1);
        EXPECT_EQ(buffer, want);
    }
}

TEST_F(Loader, ImageReadFailsWithoutLeavingABlock)
{
    BYTES bank = helpbank();
    pc.write("ART/POPS.FSH", bank);
    // The directory claims more images than it holds.
    BYTES lying = bank;
    uint32_t many = 0x7fffffff;
    std::memcpy(lying.data() + 8, &many, 4);
    pc.write("ART/LYING.FSH", lying);
    // The last image's header claims more pixels than the file has.
    BYTES tall = bank;
    int16_t height = 300;
    std::memcpy(tall.data() + entryoffset(bank, 2) + 6, &height, 2);
    pc.write("ART/TALL.FSH", tall);
    // The second entry points past the end of the file.
    BYTES wild = bank;
    uint32_t far = (uint32_t)bank.size() + 100;
    std::memcpy(wild.data() + 16 + 8 + 4, &far, 4);
    pc.write("ART/WILD.FSH", wild);

    struct Case {
        const char *path, *tag;
        int32_t index;
    } cases[] = {
        {"./art/pops.fsh", "hlpx", 0},   {"./art/pops.fsh", nullptr, 3},
        {"./art/pops.fsh", nullptr, -1}, {"./art/none.fsh", "hlp1", 0},
        {"./art/lying.fsh", "zzzz", 0},  {"./art/lying.fsh", nullptr, 1000},
        {"./art/tall.fsh", "hlp3", 0},   {"./art/wild.fsh", "hlp2", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + (c.tag ? c.tag : std::to_string(c.index)));
        void *p = c.tag ? LoadImageByTag(c.path, c.tag, 0) : LoadImageByIndex(c.path, c.index, 0);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(findrammemblockbyname(getbasename(c.path)), nullptr);
    }
    // The images still readable in the damaged banks read as before.
    void *p = LoadImageByTag("./art/lying.fsh", "hlp2", 0);
    EXPECT_NE(p, nullptr);
    freemem(p);
    p = LoadImageByTag("./art/wild.fsh", "hlp3", 0);
    EXPECT_NE(p, nullptr);
    freemem(p);
}

TEST_F(Loader, ImageLargerThanTheCallersBufferIsRefused)
{
    pc.write("ART/POPS.FSH", helpbank());
    std::vector<uint8_t> buffer(8 + 800 + 16, 0xEE);
    EXPECT_EQ(ReadBankImageByTag("./art/pops.fsh", "hlp2", buffer.data(), 16 + 800 - 1), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(8 + 800 + 16, 0xEE));
    EXPECT_EQ(ReadBankImageInto("./art/pops.fsh", 1, buffer.data(), 16 + 800 - 1), 0);
    EXPECT_EQ(ReadBankImageByTag("./art/pops.fsh", "hlp1", buffer.data(), 8 + 800), 1);
}

namespace
{

// The header of a bank whose directory claims 268,435,455 shapes and holds
// none: a look-up through it would read far past the 16 bytes.
BYTES hollowbank()
{
    BYTES b(16, 0);
    std::memcpy(b.data(), "SHPI", 4);
    uint32_t size = 16, count = 0x0FFFFFFF;
    std::memcpy(b.data() + 4, &size, 4);
    std::memcpy(b.data() + 8, &count, 4);
    return b;
}

} // namespace

TEST_F(Loader, DamagedBanksAndFontsStopNamingTheFile)
{
    BYTES hollow = hollowbank();
    BYTES wild = helpbank();
    uint32_t far = (uint32_t)wild.size() + 100;
    std::memcpy(wild.data() + 16 + 8 + 4, &far, 4);
    BYTES cut = onecharfont();
    cut.pop_back();
    BYTES table = onecharfont();
    uint16_t many = 60000; // characters in a table that holds one
    std::memcpy(table.data() + 10, &many, 2);

    pc.write("FEGFX/FLAG03A.FSH", hollow);
    pc.write("FEGFX/FLAG04A.CFS", packlz(hollow.data(), hollow.size()));
    pc.write("FEGFX/BPICT05.FSH", wild);
    pc.write("FEGFX/MED.FFN", cut);
    pc.write("ART/HELV12.POG", packlz(table.data(), table.size()));
    pc.write("ART/TREKKER1.FNT", cut);
    struct {
        const char *what;
        void *(*load)();
        const char *message;
    } cases[] = {
        {"bank", [] { return LoadFileTryCfs("./fegfx/flag03a.fsh", 0); },
         "^\\./fegfx/flag03a\\.fsh - DIRECTORY OF 268435455 SHAPES RUNS PAST THE END OF THE "
         "FILE\nFILE feload"},
        {"packed bank", [] { return LoadFileTryCfs("./fegfx/flag04a.fsh", MB_HIGH); },
         "^\\./fegfx/flag04a\\.cfs - DIRECTORY OF 268435455 SHAPES"},
        {"shape outside", [] { return LoadFileTryCfs("./fegfx/BPICT05.FSH", 0); },
         "^\\./fegfx/BPICT05\\.FSH - SHAPE 1 'hlp2': OFFSET OUTSIDE THE FILE"},
        {"font", [] { return LoadFileTryCfs("./fegfx/med.ffn", 0); },
         "^\\./fegfx/med\\.ffn - GLYPH IMAGE OUTSIDE THE FONT"},
        {"packed font", [] { return LoadCfsFile("./art/helv12.pog", 0); },
         "^\\./art/helv12\\.pog - CHARACTER TABLE OUTSIDE THE FONT"},
        {"font loaded as it is",
         [] { return CheckLoadedFile(loadfileadr("./art/trekker1.fnt", 0), "./art/trekker1.fnt"); },
         "^\\./art/trekker1\\.fnt - GLYPH IMAGE OUTSIDE THE FONT"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                tostderr();
                c.load();
            },
            testing::ExitedWithCode(2), c.message);
    }
}

TEST_F(Loader, WholeBanksAndFontsAndOtherKindsOfFilePass)
{
    BYTES bank = helpbank(), font = onecharfont(), hollow = hollowbank();
    pc.write("FEGFX/POPS.FSH", bank);
    pc.write("ART/GENV9.FFN", font);
    pc.write("ART/HELV12.POG", packlz(font.data(), font.size()));
    // The bytes of a damaged bank mean nothing in a file of another kind.
    pc.write("DATA/HOLLOW.DAT", hollow);
    struct {
        void *p;
        const BYTES &want;
    } cases[] = {
        {LoadFileTryCfs("./fegfx/pops.fsh", 0), bank},
        {LoadFileTryCfs("./art/genv9.ffn", 0), font},
        {LoadCfsFile("./art/helv12.pog", 0), font},
        {CheckLoadedFile(loadfileadr("./art/genv9.ffn", 0), "./art/genv9.ffn"), font},
        {LoadFileTryCfs("./data/hollow.dat", 0), hollow},
    };
    for (auto &c : cases) {
        ASSERT_NE(c.p, nullptr);
        EXPECT_EQ(std::vector<uint8_t>((uint8_t *)c.p, (uint8_t *)c.p + getmemsize(c.p)), c.want);
    }
    EXPECT_EQ(CheckLoadedFile(nullptr, "./art/none.ffn"), nullptr);
}

// Each image is read with its rows at its own type's bytes a row: 40 pixels
// take 80 bytes at 16 bits, 20 at 4 bits, 5 at 1 bit. Read as 8-bit, a
// 16-bit image would come 1,200 bytes short and be drawn from past its
// block. The 1-bit image's palette starts on the 4-byte boundary after its
// 150 bytes of rows and so ends 2 bytes past what is read: its link is cut.
TEST_F(Loader, ImageIsReadAtItsTypesRowLength)
{
    struct {
        uint8_t type;
        int32_t rowbytes;
        int cut = 0;
    } cases[] = {{SHAPE_8, 40},    {SHAPE_16, 80},  {SHAPE_15, 80},    {SHAPE_24, 120},
                 {SHAPE_32, 160},  {SHAPE_4, 20},   {SHAPE_1, 5, 1},   {SHAPE_OLD8, 40},
                 {SHAPE_OLD4, 20}, {SHAPE_OLD1, 6}, {SHAPE_OLD24, 120}};
    std::vector<SHPIMAGE> images;
    for (auto &c : cases) {
        SHPIMAGE im;
        im.name = "t" + std::to_string(images.size());
        im.type = c.type;
        im.width = 40;
        im.height = 30;
        im.pixels = pattern((size_t)30 * c.rowbytes, c.type);
        im.palettetype = SHAPE_PAL6;
        im.palette.assign(256, 0xff000000u);
        images.push_back(im);
    }
    std::string error;
    BYTES bank = writeshapebank(images, "SHPI", &error);
    ASSERT_FALSE(bank.empty()) << error;
    pc.write("ART/TYPES.FSH", bank);
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        size_t length = (size_t)30 * cases[i].rowbytes + 800;
        void *p = LoadImageByIndex("./art/types.fsh", (int32_t)i, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(getmemsize(p), (int32_t)length);
        const uint8_t *from = bank.data() + entryoffset(bank, (int)i);
        std::vector<uint8_t> want(from, from + length);
        if (cases[i].cut) std::fill(want.begin() + 1, want.begin() + 4, 0);
        EXPECT_EQ(std::vector<uint8_t>((uint8_t *)p, (uint8_t *)p + length), want);
        freemem(p);
    }
}

TEST_F(Loader, ImageOfNoKnownPixelTypeOrOfANegativeSizeIsRefused)
{
    BYTES bank = helpbank();
    struct {
        const char *what;
        size_t at; // from the second image's header
        uint8_t byte;
    } cases[] = {
        {"no pixels", 0, 0x00},          {"a palette record", 0, SHAPE_PAL8},
        {"a comment", 0, SHAPE_COMMENT}, {"packed", 0, 0xFB},
        {"negative width", 5, 0xFF},     {"negative height", 7, 0xFF},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        BYTES damaged = bank;
        damaged[entryoffset(bank, 1) + c.at] = c.byte;
        pc.write("ART/BAD.FSH", damaged);
        std::vector<uint8_t> buffer(4000, 0xEE);
        EXPECT_EQ(ReadBankImageByTag("./art/bad.fsh", "hlp2", buffer.data(), 4000), 0);
        EXPECT_EQ(LoadImageByTag("./art/bad.fsh", "hlp2", 0), nullptr);
        EXPECT_EQ(findrammemblockbyname("bad.fsh"), nullptr);
        // The whole images beside it still read.
        void *p = LoadImageByTag("./art/bad.fsh", "hlp3", 0);
        EXPECT_NE(p, nullptr);
        freemem(p);
    }
}

// An image read alone is held to the bytes read (its rows and 800 more):
// its records are cut before the first that leaves them, so no walk for a
// palette or a comment follows a link into bytes nobody read; a link out of
// them before any palette, or a loop, refuses it. Byte 0 damaged to 105
// (123 read as a 1-bit type) leaves the palette link pointing past what is
// read; an ARGB palette needs more than the room read.
TEST_F(Loader, AnImagesAttachedRecordsAreHeldToWhatWasRead)
{
    SHPIMAGE im;
    im.name = "pict";
    im.width = 40;
    im.height = 30;
    im.pixels.assign(1200, 7);
    im.palettetype = SHAPE_PAL6;
    im.palette.assign(256, 0xff102030u);
    im.comment = "a note that ends past the bytes read";
    BYTES bank = writeshapebank({im});
    const uint32_t at = entryoffset(bank, 0);
    const int32_t palette = 16 + 1200, comment = palette + 16 + 768, read = 1200 + 800;
    ASSERT_EQ(bank[at + palette], SHAPE_PAL6);
    ASSERT_EQ(bank[at + comment], SHAPE_COMMENT);
    auto put24 = [](BYTES &b, size_t where, int32_t v) {
        for (int i = 0; i < 3; i++)
            b[where + 1 + (size_t)i] = (uint8_t)(v >> (8 * i));
    };
    const struct {
        const char *what;
        int32_t record; // whose type byte (value 0 or more) or link is damaged
        int32_t value;
        int32_t cut; // the record whose link is cut; -1: the image is refused
    } cases[] = {
        {"whole", 0, SHAPE_8, palette},
        {"a 1-bit type", 0, 105, -1},
        {"an ARGB palette", palette, SHAPE_PALARGB, 0},
        {"the palette link before the image", 0, -1, -1},
        {"the palette linked back to the image", palette, -palette, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        BYTES damaged = bank;
        if (c.value < 0)
            put24(damaged, at + (size_t)c.record, c.value);
        else
            damaged[at + (size_t)c.record] = (uint8_t)c.value;
        pc.write("ART/PICT.FSH", damaged);
        std::vector<uint8_t> buffer(4000, 0xEE);
        EXPECT_EQ(ReadBankImageByTag("./art/pict.fsh", "pict", buffer.data(), 4000), c.cut >= 0);
        void *p = LoadImageByTag("./art/pict.fsh", "pict", 0);
        EXPECT_EQ(p != nullptr, c.cut >= 0);
        EXPECT_EQ(findrammemblockbyname("pict.fsh"), p ? findmemblock(p) : nullptr);
        if (!p) continue;
        const SHAPE_HEADER *shape = (const SHAPE_HEADER *)p;
        EXPECT_EQ((const uint8_t *)findshapepalette(shape),
                  c.cut == palette ? (const uint8_t *)p + palette : nullptr);
        EXPECT_EQ(findshapecomment(shape), nullptr);
        // Only the one link is cut; every other byte read is the file's.
        BYTES cut = damaged;
        put24(cut, at + (size_t)c.cut, 0);
        EXPECT_EQ(std::vector<uint8_t>((uint8_t *)p, (uint8_t *)p + read),
                  std::vector<uint8_t>(cut.begin() + at, cut.begin() + at + read));
        freemem(p);
    }
}

// A 4 x 4 image "tiny" with its palette at 32, the palette's link set to
// link.
BYTES tinybank(int32_t link)
{
    SHPIMAGE im;
    im.name = "tiny";
    im.width = im.height = 4;
    im.pixels.assign(16, 7);
    im.palettetype = SHAPE_PAL8;
    im.palette.assign(256, 0xff102030u);
    BYTES bank = writeshapebank({im});
    const uint32_t at = entryoffset(bank, 0);
    EXPECT_EQ(bank[at + 32], SHAPE_PAL8);
    setshapenext((SHAPE_HEADER *)&bank[at + 32], link);
    return bank;
}

// A cut may rewrite another record: the palette of a 4 x 4 image (at 32)
// links back one byte to a record whose link, made of the palette's type
// and link bytes, leaves what was read; cut there, the palette loses its
// type and its link becomes -65,536, so the walk again finds a link out
// of what was read before any palette, and the image is refused.
TEST_F(Loader, ACutThatRewritesAnEarlierRecordIsWalkedAgain)
{
    pc.write("ART/TINY.FSH", tinybank(-1));
    EXPECT_EQ(LoadImageByTag("./art/tiny.fsh", "tiny", 0), nullptr);
}

// A link back into the image's own header refuses the image: the palette
// (at 32) of a 4 x 4 image links to byte 1, whose link leaves what was
// read; a cut there would zero bytes 2-4, the image's width with them.
TEST_F(Loader, ALinkIntoTheImagesHeaderRefusesTheImage)
{
    pc.write("ART/TINY.FSH", tinybank(1 - 32));
    std::vector<uint8_t> buffer(4000, 0xEE);
    EXPECT_EQ(ReadBankImageByTag("./art/tiny.fsh", "tiny", buffer.data(), 4000), 0);
    EXPECT_EQ(LoadImageByTag("./art/tiny.fsh", "tiny", 0), nullptr);
    EXPECT_EQ(findrammemblockbyname("tiny.fsh"), nullptr);
}
