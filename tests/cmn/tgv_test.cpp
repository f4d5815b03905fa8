// The TGV decoder: chunks written out by hand decoded to their worked
// pictures, movies made by the writer decoded back to their pictures, the
// frame kinds and block kinds one by one, and chunks the decoder must
// refuse.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/shape.h"
#include "cmn/tgv.h"
#include "testpc.h"
#include "tgvwrite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace
{

// Builds 256 triplets, 768 bytes, where component c of entry i is i XOR c×85. Entry 1 is 1, 84,
// 171, so the three components differ and a swapped or misplaced component shows up when palettes
// are compared.
BYTES greypalette()
{
    BYTES p;
    for (int i = 0; i < 256; i++)
        for (int c = 0; c < 3; c++)
            p.push_back((uint8_t)(i ^ (c * 85)));
    return p;
}

// Frame f of a test movie: a striped background that scrolls, a square of
// four colours that moves across it, a checkerboard whose two colours change
// every frame and a corner of noise that does too. Scrolling and moving give
// vectors, the checkerboard pattern blocks, the noise new blocks.
TGVPICTURE moviepicture(int f, int width = 64, int height = 48)
{
    TGVPICTURE p;
    p.width = width;
    p.height = height;
    p.palette = greypalette();
    p.pixels.resize((size_t)width * height);
    // Each frame gets its own seed, so the noise corner differs from frame to frame and no vector
    // or pattern can reproduce it.
    uint32_t seed = 77 + f * 1000;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Background values run 10..59. Adding 2f to x scrolls the stripes two pixels left per
            // frame: at f = 1 pixel x shows what pixel x + 2 showed at f = 0.
            uint8_t v = (uint8_t)(((x + 2 * f) / 3 + y * 7) % 50 + 10);
            // The 16 × 16 square starts at column 8 + 4f, row 12, so it moves four pixels, one
            // block, per frame. At f = 7 it spans columns 36..51, still inside 64.
            int sx = x - (8 + 4 * f), sy = y - 12;
            if (sx >= 0 && sx < 16 && sy >= 0 && sy < 16)
                v = (uint8_t)(200 + (sx / 4 + sy / 4) % 4);
            // The bottom-right 8 × 8 checkerboard uses 220 + 2f and 221 + 2f. Both colours change
            // every frame but the layout does not, which suits pattern blocks. It is written after
            // the square, but the two never overlap because the square ends at row 27.
            if (x >= width - 8 && y >= height - 8) v = (uint8_t)(220 + f * 2 + ((x ^ y) & 1));
            // The top-left 8 × 8 takes bits 16..23 of a linear congruential state stepped once per
            // pixel. It is written last, so it overrides the background there.
            if (x < 8 && y < 8) v = (uint8_t)((seed = seed * 1103515245u + 12345u) >> 16);
            p.pixels[(size_t)y * width + x] = v;
        }
    return p;
}

// Frames 0 to frames − 1 of moviepicture at the default 64 × 48.
std::vector<TGVPICTURE> movie(int frames)
{
    std::vector<TGVPICTURE> m;
    for (int f = 0; f < frames; f++)
        m.push_back(moviepicture(f));
    return m;
}

// Copies width × height bytes from the shape's pixels, which assumes the rows lie back to back
// with no padding.
BYTES framebytes(const SHAPE_HEADER *frame)
{
    const uint8_t *p = shapepixels(frame);
    return BYTES(p, p + (size_t)frame->width * frame->height);
}

BYTES solid(int width, int height, uint8_t v)
{
    return BYTES((size_t)width * height, v);
}

// Every test picture shares greypalette, so palette checks compare against the same 768 bytes.
TGVPICTURE picture(int width, int height, const BYTES &pixels)
{
    TGVPICTURE p;
    p.width = width;
    p.height = height;
    p.pixels = pixels;
    p.palette = greypalette();
    return p;
}

// Overwrites the 32-bit size field at offset 4 in host byte order. The chunks store it
// little-endian, as the hand-written 58, 0, 0, 0 shows.
void setsize(BYTES &chunk, uint32_t size)
{
    std::memcpy(&chunk[4], &size, 4);
}

// Each test gets a fresh TestPC, built before SetUp runs. The memory manager must be initialised
// before createtgv allocates the decoder.
struct Tgv : testing::Test {
    TestPC pc;
    TGV_STATE *tgv = nullptr;
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_GT(initmemmandefault(200), 0);
        tgv = createtgv();
    }
    // Only the start of the chunk is passed, so the decoder takes the chunk's length from its size
    // field. That is why several refusal cases edit only that field.
    SHAPE_HEADER *decode(const BYTES &chunk) { return tgvdecode(tgv, chunk.data()); }
    // Decodes a key frame of the picture and checks that it came back.
    void key(const TGVPICTURE &p)
    {
        SHAPE_HEADER *f = decode(writetgvkey(p));
        ASSERT_NE(f, nullptr);
        // A fatal failure inside this helper returns only from key, so callers go on with whatever
        // the decoder holds.
        ASSERT_EQ(framebytes(f), p.pixels);
    }
};

// Chunks written out byte by byte: an 8 x 4 key frame (raw, two palette
// entries, pixels 0-31), then delta frames of two blocks each. The size at
// offset 4 counts the whole chunk: a delta frame is 20 bytes of header,
// ceil(20 x vectors / 32) x 4 of vectors, 16 per new block, 8 per pattern
// block and ceil(bits x 2 / 32) x 4 = 4 of block codes.
TEST_F(Tgv, ChunksBuiltByHandDecodeToTheirWorkedPictures)
{
    // clang-format off
    BYTES keyframe = {'T', 'G', 'V', 'k', 58, 0, 0, 0, 8, 0, 4, 0, 0, 0, 2, 0, 1, 0, 0, 0,
                      10, 20, 30, 40, 50, 60};
    // clang-format on
    for (uint8_t i = 0; i < 32; i++)
        keyframe.push_back(i);
    // 20 bytes of header, 6 bytes for two palette entries and 32 pixels for 8 × 4.
    ASSERT_EQ(keyframe.size(), 58u);
    // The last 32 bytes are the key frame's pixels, 0..31 in row-major order.
    const BYTES still(keyframe.end() - 32, keyframe.end());
    // clang-format off
    const struct {
        // Delta header fields as the literals set them: vector count at bytes 8-9, new-block count
        // at 10-11, pattern count at 12-13 and code width at 14-15.
        const char *name;
        BYTES chunk;
        // The expected pixels, eight per row for the 8 × 4 frame, which holds two 4 × 4 blocks
        // side by side.
        BYTES picture;
    } cases[] = {
        // One vector (0, 0), 1-bit codes all 0: the key frame again.
        {"still vector",
         {'T', 'G', 'V', 'f', 28, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, //
          0, 0, 0, 0,                                                          // vector 0, 0
          0, 0, 0, 0},                                                         // codes 0, 0
         still},
        // Vectors (4, 0) and (-4, 0): fields 4, 0, 0x3FC, 0 from bit 0 up;
        // block 0 takes vector 0, block 1 vector 1 (code bit 1): the halves
        // change places.
        {"vectors both ways",
         {'T', 'G', 'V', 'f', 32, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, //
          0x04, 0, 0xC0, 0x3F, 0, 0, 0, 0,                                     //
          0x02, 0, 0, 0},
         {4,  5,  6,  7,  0,  1,  2,  3,  12, 13, 14, 15, 8,  9,  10, 11,
          20, 21, 22, 23, 16, 17, 18, 19, 28, 29, 30, 31, 24, 25, 26, 27}},
        // No vectors: code 0 is the one new block, in both places.
        {"one new block",
         {'T', 'G', 'V', 'f', 40, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, //
          100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, //
          0, 0, 0, 0},
         {100, 101, 102, 103, 100, 101, 102, 103, 104, 105, 106, 107, 104, 105, 106, 107,
          108, 109, 110, 111, 108, 109, 110, 111, 112, 113, 114, 115, 112, 113, 114, 115}},
        // Colours 1, 2, 3, 4 with selectors 0x1B1B1B1B: every row 1 2 3 4.
        {"pattern block",
         {'T', 'G', 'V', 'f', 32, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, //
          1, 2, 3, 4, 0x1B, 0x1B, 0x1B, 0x1B,                                  //
          0, 0, 0, 0},
         {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4,
          1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares only the low byte of the size field, which is enough while every hand-written
        // chunk is under 256 bytes.
        ASSERT_EQ(c.chunk.size(), c.chunk[4]);
        // The key frame is decoded again for each case, so every delta starts from the same
        // previous frame, pixels 0..31.
        SHAPE_HEADER *f = decode(keyframe);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, SHAPE_8);
        EXPECT_EQ(f->width, 8);
        EXPECT_EQ(f->height, 4);
        EXPECT_EQ(framebytes(f), still);
        EXPECT_EQ(tgv->colours, 2);
        EXPECT_EQ(BYTES(tgv->palette, tgv->palette + 6), (BYTES{10, 20, 30, 40, 50, 60}));
        f = decode(c.chunk);
        ASSERT_NE(f, nullptr);
        // In "one new block" both codes are 0, so the same 16 bytes, laid row-major as 4 × 4, fill
        // both blocks. In "pattern block" each 0x1B selector byte reads 0, 1, 2, 3 from its top
        // bits, giving 1 2 3 4 in every row.
        EXPECT_EQ(framebytes(f), c.picture);
    }
}

TEST_F(Tgv, GeneratedMovieDecodesFrameByFrameToItsPictures)
{
    const struct {
        const char *name;
        TGVOPTIONS options;
    } cases[] = {
        {"raw key frames", {0, 0, false, 4}},
        {"packed key frames", {0, PACK_LZ, false, 4}},
        {"huffman key every 3", {3, PACK_HUFFMAN, false, 4}},
        {"reversed ids", {0, PACK_RUNS, true, 4}},
        {"no motion search", {0, 0, false, 0}},
    };
    // One eight-frame movie is encoded under every option set, so only the options change between
    // cases.
    std::vector<TGVPICTURE> pictures = movie(8);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BYTES m = writetgvmovie(pictures, c.options);
        std::vector<TGVCHUNK> chunks;
        std::string error;
        ASSERT_TRUE(listtgvchunks(m, chunks, error)) << error;
        ASSERT_EQ(chunks.size(), pictures.size());
        // A separate decoder per case, so buffers and palette from the previous case cannot help
        // this one decode.
        TGV_STATE *t = createtgv();
        for (size_t i = 0; i < chunks.size(); i++) {
            SCOPED_TRACE(i);
            // Frame 0 is always a key frame. The only case that sets keyevery sets it to 3, so
            // frames 0, 3 and 6 are key frames there.
            const char *expect = i == 0 || (c.options.keyevery && i % 3 == 0) ? "TGVk" : "TGVf";
            std::string id = expect;
            // Reversed ids read back to front, for example "kVGT" for a key frame.
            if (c.options.reversed) id = std::string(id.rbegin(), id.rend());
            EXPECT_EQ(chunks[i].id, id);
            SHAPE_HEADER *f = tgvdecode(t, &m[chunks[i].offset]);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->type, SHAPE_8);
            EXPECT_EQ(f->width, 64);
            EXPECT_EQ(f->height, 48);
            EXPECT_EQ(framebytes(f), pictures[i].pixels);
        }
        // The palette comes from the key frames, and every picture shares greypalette, so frame
        // 0's palette stands for all of them.
        EXPECT_EQ(BYTES(t->palette, t->palette + 768), pictures[0].palette);
        EXPECT_EQ(t->colours, 256);
        deletetgv(t);
    }
}

TEST_F(Tgv, TheEncoderUsesEveryBlockKind)
{
    TGVPICTURE a = moviepicture(0), b = moviepicture(1);
    TGVDELTA d;
    // The encoder takes the previous and the next picture and fills d with vectors, new blocks,
    // patterns and one code per block.
    ASSERT_TRUE(encodetgvdelta(a.pixels, b.pixels, 64, 48, d));
    EXPECT_GE(d.vectors.size(), 2u); // the scroll and the square's move
    EXPECT_GT(d.newblocks.size(), 0u);
    EXPECT_GT(d.patterns.size(), 0u);
    // One code per 4 × 4 block: 64 × 48 / 16 = 192.
    EXPECT_EQ(d.codes.size(), 64u * 48 / 16);
    // Decoding a as a key frame first gives the delta its previous frame.
    key(a);
    SHAPE_HEADER *f = decode(writetgvdelta(d));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(framebytes(f), b.pixels);
    // The decoder's counts for the last delta must match the lists the writer put in the chunk.
    EXPECT_EQ(tgv->vectors, (int32_t)d.vectors.size());
    EXPECT_EQ(tgv->newblocks, (int32_t)d.newblocks.size());
    EXPECT_EQ(tgv->patterns, (int32_t)d.patterns.size());
    EXPECT_EQ(tgv->codebits, d.codebits);
}

TEST_F(Tgv, AStillVectorReproducesTheKeyFrame)
{
    TGVPICTURE p = moviepicture(2);
    key(p);
    TGVDELTA d;
    d.vectors = {{0, 0}};
    // All 192 blocks take code 0, the still vector, so the picture copies through unchanged.
    d.codes.assign(64 * 48 / 16, 0);
    d.codebits = 1;
    SHAPE_HEADER *f = decode(writetgvdelta(d));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(framebytes(f), p.pixels);
}

TEST_F(Tgv, CodesOfOneNewBlockPaintTheFrame)
{
    // An 8 × 8 frame holds four blocks.
    key(picture(8, 8, solid(8, 8, 0)));
    TGVDELTA d;
    std::array<uint8_t, 16> block;
    for (int i = 0; i < 16; i++)
        block[i] = (uint8_t)(100 + i);
    d.vectors = {{0, 0}, {4, 4}};
    // Codes index the vectors first, then the new blocks, then the patterns. With two vectors,
    // code 2 is new block 0 and code 3 is new block 1, the filled one.
    d.newblocks = {{}, block};
    d.codes = {3, 3, 3, 3};
    d.codebits = 2;
    SHAPE_HEADER *f = decode(writetgvdelta(d));
    ASSERT_NE(f, nullptr);
    const uint8_t *p = shapepixels(f);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(p[y * 8 + x], 100 + (y % 4) * 4 + x % 4) << x << "," << y;
}

TEST_F(Tgv, APatternBlockTakesTheHighestBitsFirst)
{
    // A single block with no vectors or new blocks, so code 0 is pattern 0.
    key(picture(4, 4, solid(4, 4, 9)));
    TGVDELTA d;
    d.patterns = {{1, 2, 3, 4, 0x1B, 0x1B, 0x1B, 0x1B}};
    d.codes = {0};
    d.codebits = 1;
    SHAPE_HEADER *f = decode(writetgvdelta(d));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(framebytes(f), (BYTES{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));

    // The four selector bytes are read as a little-endian word, and pixel 0 takes the top two
    // bits. Here bits 31..8 are zero, so the first twelve pixels get colour 0 (5). The low byte
    // 0xE4 is 11 10 01 00, giving 8, 7, 6, 5.
    uint8_t stream[8] = {5, 6, 7, 8, 0xE4, 0, 0, 0}; // selectors 0x000000E4
    uint8_t out[16];
    // Expands one 8-byte pattern from stream into 16 pixels.
    unpacktgvpatterns(stream, out, 1);
    EXPECT_EQ(BYTES(out, out + 16), (BYTES{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 7, 6, 5}));
}

TEST_F(Tgv, VectorsCopyDisplacedBlocksOfThePreviousFrame)
{
    // Each pixel holds its own offset, so a copied value shows exactly where it came from.
    BYTES before(16 * 8);
    for (size_t i = 0; i < before.size(); i++)
        before[i] = (uint8_t)i;
    key(picture(16, 8, before));
    TGVDELTA d;
    // Frame 16 × 8: blocks 0 and 2 take vectors (3, 1) and (−2, 4). Their sources, columns 3..6
    // rows 1..4 and columns 6..9 rows 4..7, lie inside the frame. Every other block takes code 2,
    // the still vector.
    d.vectors = {{3, 1}, {-2, 4}, {0, 0}};
    // Blocks across 4, down 2.
    d.codes = {0, 2, 1, 2, 2, 2, 2, 2};
    d.codebits = 2;
    SHAPE_HEADER *f = decode(writetgvdelta(d));
    ASSERT_NE(f, nullptr);
    const uint8_t *p = shapepixels(f);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            // Block 0, at (0, 0), takes vector (3, 1), so its pixel (x, y) comes from (x + 3, y +
            // 1).
            EXPECT_EQ(p[y * 16 + x], before[(y + 1) * 16 + x + 3]);
            // Block 2, at column 8, takes vector (−2, 4), so its pixel (x, y) comes from (6 + x, 4
            // + y).
            EXPECT_EQ(p[y * 16 + 8 + x], before[(y + 4) * 16 + 8 + x - 2]);
        }
    // The bottom-right pixel lies in a still-vector block, so it keeps its value.
    EXPECT_EQ(p[7 * 16 + 15], before[7 * 16 + 15]);
}

TEST_F(Tgv, VectorFieldsAreSignedTenBitsLowestBitFirst)
{
    // Fields 0x3FF, 0x200, 0x1FF, 0x001 packed little-endian.
    uint64_t bits = 0x3FFull | 0x200ull << 10 | 0x1FFull << 20 | 0x001ull << 30;
    uint8_t stream[8];
    for (int i = 0; i < 8; i++)
        stream[i] = (uint8_t)(bits >> (8 * i));
    int32_t out[4];
    // Four 10-bit fields. Bit 9 is the sign, so 0x3FF is −1 and 0x200 is −512.
    unpacktgvvectors(out, stream, 4, 10);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], -512);
    EXPECT_EQ(out[2], 511);
    EXPECT_EQ(out[3], 1);

    uint8_t codes[4] = {0xAB, 0xCD, 0xEF, 0x12};
    int32_t c[3];
    // Block codes are read the same way, lowest bit first, but are not sign-extended: 0x1AB stays
    // positive although its ninth bit is set.
    unpackblockcodes(c, codes, 3, 9);
    EXPECT_EQ(c[0], 0x1AB);
    EXPECT_EQ(c[1], 0x1E6); // bits 9-15 of 0xCD, bits 0-1 of 0xEF
    EXPECT_EQ(c[2], 0x0BB); // bits 2-7 of 0xEF, bits 0-2 of 0x12
}

TEST_F(Tgv, ReversedIdsAreAcceptedAndOthersEndTheProgram)
{
    TGVPICTURE p = moviepicture(0, 8, 8);
    // The third argument asks for the reversed id. The decoder accepts it for key frames and,
    // below, for delta frames.
    SHAPE_HEADER *f = decode(writetgvkey(p, 0, true));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(framebytes(f), p.pixels);
    TGVDELTA d;
    d.vectors = {{0, 0}};
    d.codes = {0, 0, 0, 0};
    ASSERT_NE(decode(writetgvdelta(d, true)), nullptr);

    BYTES other = writetgvkey(p);
    // Any id other than the two orders ends the program with exit code 2.
    std::memcpy(other.data(), "TGVx", 4);
    EXPECT_EXIT(
        {
            tostderr();
            decode(other);
        },
        testing::ExitedWithCode(2), "tgvdecode: Invalid chunk type\nFILE cmn.tgv LINE");
}

TEST_F(Tgv, AKeyFrameOfAnotherSizeReplacesEveryBuffer)
{
    key(moviepicture(0, 16, 8));
    // The handle of the current frame, compared after a second key frame of the same size.
    uint32_t current = tgv->current;
    key(moviepicture(1, 16, 8));
    EXPECT_EQ(tgv->current, current); // the same size keeps its buffers

    TGVPICTURE big = moviepicture(0, 32, 24);
    key(big);
    SHAPE_HEADER *f = (SHAPE_HEADER *)pcptr(tgv->current);
    EXPECT_EQ(f->width, 32);
    EXPECT_EQ(f->height, 24);
    // The codes buffer holds one 32-bit entry per block: 32 × 24 / 16 × 4 = 192 bytes.
    EXPECT_EQ(getmemsize(pcptr(tgv->codes)), 32 * 24 / 16 * 4);
    // The row table holds two 32-bit entries per row, 48 for height 24.
    EXPECT_EQ(getmemsize(pcptr(tgv->rowoffsets)), 2 * 24 * 4);
    const int32_t *rows = (const int32_t *)pcptr(tgv->rowoffsets);
    // The two entries checked fit entry i = (i − 24) × 32: entry 0 is −768 and entry 29 is 160.
    EXPECT_EQ(rows[0], -24 * 32);
    EXPECT_EQ(rows[24 + 5], 5 * 32);
    TGVDELTA d;
    ASSERT_TRUE(encodetgvdelta(big.pixels, moviepicture(1, 32, 24).pixels, 32, 24, d));
    // A delta at the new size decodes against the enlarged buffers.
    f = decode(writetgvdelta(d));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(framebytes(f), moviepicture(1, 32, 24).pixels);
}

TEST_F(Tgv, DeletingTheDecoderGivesBackItsMemory)
{
    deletetgv(tgv);
    // Measured with no decoder allocated, so the figure after deletetgv must come back to exactly
    // this.
    int32_t before = getlargestfreeram();
    tgv = createtgv();
    std::vector<TGVPICTURE> m = movie(3);
    BYTES chunks = writetgvmovie(m, {});
    std::vector<TGVCHUNK> list;
    std::string error;
    ASSERT_TRUE(listtgvchunks(chunks, list, error));
    for (const TGVCHUNK &c : list)
        ASSERT_NE(tgvdecode(tgv, &chunks[c.offset]), nullptr);
    // Decoding three frames must have taken memory out of the largest free block.
    EXPECT_LT(getlargestfreeram(), before);
    deletetgv(tgv);
    tgv = nullptr;
    EXPECT_EQ(getlargestfreeram(), before);
    // A null decoder is accepted and the test carries on.
    deletetgv(nullptr);
}

TEST_F(Tgv, ThePaletteCountIsClampedAt256)
{
    TGVPICTURE p = moviepicture(0, 8, 4);
    BYTES chunk = writetgvkey(p);
    // 300 entries: 44 more triplets before the image.
    BYTES more(44 * 3, 0xEE);
    // The 132 inserted bytes sit after the 768 palette bytes that writetgvkey writes and before
    // the image.
    chunk.insert(chunk.begin() + TGV_HEADER + 768, more.begin(), more.end());
    // Bytes 14-15 hold the colour count, little-endian: 300 is 0x2C, 0x01.
    chunk[14] = 300 & 0xFF;
    chunk[15] = 300 >> 8;
    setsize(chunk, (uint32_t)chunk.size());
    SHAPE_HEADER *f = decode(chunk);
    ASSERT_NE(f, nullptr);
    // The image is found after all 300 entries. Only the first 256 are kept, so the extra 0xEE
    // triplets never reach the palette.
    EXPECT_EQ(framebytes(f), p.pixels);
    EXPECT_EQ(tgv->colours, 256);
    EXPECT_EQ(BYTES(tgv->palette, tgv->palette + 768), p.palette);
}

// Each malformed chunk is refused; the decoder then skips delta frames
// until a key frame comes.
TEST_F(Tgv, MalformedChunksAreRefused)
{
    TGVPICTURE p = moviepicture(0, 16, 8);
    TGVPICTURE q = moviepicture(1, 16, 8);
    TGVDELTA good;
    // One 16 × 8 delta from p to q, decoded after each refusal to show the decoder recovers.
    ASSERT_TRUE(encodetgvdelta(p.pixels, q.pixels, 16, 8, good));
    BYTES packed = writetgvkey(p, PACK_LZ);
    const struct {
        const char *name;
        bool delta;
        BYTES chunk;
    } cases[] = {
        {"key shorter than its header", false,
         [&] {
             BYTES c = writetgvkey(p);
             // Nineteen bytes is one short of the 20-byte header.
             setsize(c, 19);
             return c;
         }()},
        {"key of width 0", false,
         [&] {
             BYTES c = writetgvkey(p);
             c[8] = c[9] = 0;
             return c;
         }()},
        {"key wider than a shape", false,
         [&] {
             BYTES c = writetgvkey(p);
             c[8] = 0;
             // Width 0x8000, 32768.
             c[9] = 0x80;
             return c;
         }()},
        {"palette past the end", false,
         [&] {
             BYTES c = writetgvkey(p);
             // 720 bytes cannot hold the header plus 768 bytes of palette.
             setsize(c, 20 + 700);
             return c;
         }()},
        {"raw image past the end", false,
         [&] {
             BYTES c = writetgvkey(p);
             // One byte short of the raw pixels.
             setsize(c, (uint32_t)c.size() - 1);
             return c;
         }()},
        // Says 16 x 8, unpacks to 16 x 4.
        {"packed image too short", false,
         [&] {
             BYTES c = writetgvkey(moviepicture(0, 16, 4), PACK_LZ);
             // The header height is changed from 4 to 8, so the packed data unpacks to only half
             // the pixels the header asks for.
             c[10] = 8;
             return c;
         }()},
        {"packed image corrupt", false,
         [&] {
             BYTES c = packed;
             // Dropping the last ten bytes breaks the packed stream.
             setsize(c, (uint32_t)c.size() - 10);
             return c;
         }()},
        {"packed image too large", false,
         [&] {
             BYTES c = packed;
             // Width and height 0x7FFF each.
             c[8] = 0xFF;
             c[9] = 0x7F;
             c[10] = 0xFF;
             c[11] = 0x7F;
             return c;
         }()},
        {"delta shorter than its header", true,
         [&] {
             BYTES c = writetgvdelta(good);
             // Twelve bytes is less than the 20-byte delta header.
             setsize(c, 12);
             return c;
         }()},
        {"delta cut short", true,
         [&] {
             BYTES c = writetgvdelta(good);
             setsize(c, (uint32_t)c.size() - 4);
             return c;
         }()},
        {"code width 0", true,
         [&] {
             BYTES c = writetgvdelta(good);
             // Code widths 0 and 25 are both refused.
             c[14] = 0;
             return c;
         }()},
        {"code width 25", true,
         [&] {
             BYTES c = writetgvdelta(good);
             c[14] = 25;
             return c;
         }()},
        {"code past the lists", true,
         [&] {
             TGVDELTA d = good;
             // A code equal to the total number of list entries is one past the last index. Eight
             // bits are enough to hold it.
             d.codes[3] = (uint32_t)(d.vectors.size() + d.newblocks.size() + d.patterns.size());
             d.codebits = 8;
             return writetgvdelta(d);
         }()},
        {"more blocks than the chunk", true,
         [&] {
             BYTES c = writetgvdelta(good);
             // Sets the low byte of the new-block count to 0xFF, asking for more 16-byte blocks
             // than the chunk holds.
             c[10] = 0xFF;
             return c;
         }()},
        {"vector left of the frame", true,
         [] {
             TGVDELTA d;
             // With 16 × 8 and every code 0, each block uses the vector. Block 0 would read column
             // −1.
             d.vectors = {{-1, 0}};
             d.codes.assign(8, 0);
             return writetgvdelta(d);
         }()},
        {"vector above the frame", true,
         [] {
             TGVDELTA d;
             d.vectors = {{0, -1}};
             d.codes.assign(8, 0);
             return writetgvdelta(d);
         }()},
        {"vector right of the frame", true,
         [] {
             TGVDELTA d;
             // The rightmost blocks would read column 16, just past the frame. Likewise (0, 1)
             // makes the bottom row of blocks read row 8.
             d.vectors = {{1, 0}};
             d.codes.assign(8, 0);
             return writetgvdelta(d);
         }()},
        {"vector below the frame", true,
         [] {
             TGVDELTA d;
             d.vectors = {{0, 1}};
             d.codes.assign(8, 0);
             return writetgvdelta(d);
         }()},
        {"vector far out", true,
         [] {
             TGVDELTA d;
             // The extremes of a signed 10-bit field.
             d.vectors = {{-512, 511}};
             d.codes.assign(8, 0);
             return writetgvdelta(d);
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.chunk.empty());
        key(p);
        // A refused chunk returns null and clears keyed.
        EXPECT_EQ(decode(c.chunk), nullptr);
        EXPECT_EQ(tgv->keyed, 0);
        // No delta frame is drawn until the next key frame.
        EXPECT_EQ(decode(writetgvdelta(good)), nullptr);
        // A fresh key frame lets the good delta decode to q.
        key(p);
        SHAPE_HEADER *f = decode(writetgvdelta(good));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(framebytes(f), q.pixels);
    }
}

TEST_F(Tgv, ARefusedDeltaFrameLeavesTheFramesAsTheyWere)
{
    TGVPICTURE p = moviepicture(0, 16, 8);
    key(p);
    uint32_t current = tgv->current, previous = tgv->previous;
    TGVDELTA d;
    d.vectors = {{0, 0}};
    // Code 9 names nothing, since there is one vector and no blocks. It is only on the eighth and
    // last block.
    d.codes = {0, 0, 0, 0, 0, 0, 0, 9};
    d.codebits = 4;
    EXPECT_EQ(decode(writetgvdelta(d)), nullptr);
    EXPECT_EQ(tgv->current, current);
    EXPECT_EQ(tgv->previous, previous);
    // The current frame still holds p, so the blocks before the bad code left no mark on it.
    EXPECT_EQ(framebytes((SHAPE_HEADER *)pcptr(current)), p.pixels);
}

TEST_F(Tgv, DeltaFramesBeforeAnyKeyFrameAreSkipped)
{
    TGVDELTA d;
    d.vectors = {{0, 0}};
    d.codes = {0};
    EXPECT_EQ(decode(writetgvdelta(d)), nullptr);
    // No frame buffer exists before the first key frame.
    EXPECT_EQ(tgv->current, 0u);
    key(picture(4, 4, solid(4, 4, 3)));
    EXPECT_NE(decode(writetgvdelta(d)), nullptr);
}

TEST_F(Tgv, DeltaFramesOfAFrameNotMadeOfBlocksAreRefused)
{
    // 6 × 5 does not split into 4 × 4 blocks. The key frame is accepted, but its deltas are not.
    TGVPICTURE odd = picture(6, 5, solid(6, 5, 1));
    key(odd);
    TGVDELTA d;
    d.vectors = {{0, 0}};
    d.codes = {0};
    EXPECT_EQ(decode(writetgvdelta(d)), nullptr);
}

TEST_F(Tgv, TheWorkBufferGrowsOnlyForALargerFrame)
{
    key(picture(16, 8, solid(16, 8, 0)));
    TGVDELTA d;
    d.vectors = {{0, 0}, {4, 0}};
    d.newblocks.resize(3);
    d.codes.assign(8, 0);
    d.codebits = 3;
    ASSERT_NE(decode(writetgvdelta(d)), nullptr);
    uint32_t work = tgv->work;
    // Two vectors at 8 bytes each, plus 8 more.
    EXPECT_EQ(tgv->vectorpart, 2 * 8 + 8);
    // Sixteen bytes for each of the three new blocks.
    EXPECT_EQ(tgv->blockpart, 3 * 16);
    d.newblocks.resize(2);
    ASSERT_NE(decode(writetgvdelta(d)), nullptr);
    // Fewer blocks reuse the same work buffer.
    EXPECT_EQ(tgv->work, work);
    // The block list starts right after the two 8-byte vectors.
    EXPECT_EQ(tgv->blocklist, work + 2 * 8);
    d.patterns.resize(4);
    ASSERT_NE(decode(writetgvdelta(d)), nullptr);
    // Patterns take 16 bytes each, like new blocks: (2 + 4) × 16 = 96.
    EXPECT_EQ(tgv->blockpart, 6 * 16);
}

} // namespace
