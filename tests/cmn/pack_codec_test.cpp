// Packed data: the five codecs on hand-written streams and on streams made
// by their packers, the dispatcher, and corrupt or truncated input.
#include "cmn/files.h"
#include "cmn/unpack.h"
#include "files_faults.h"
#include "packwrite.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Unpacks into a buffer of exactly capacity bytes followed by guard bytes;
// fails the test when anything past capacity changed.
struct UNPACKED {
    // size is unpackquiet's result, and bytes holds only the first capacity bytes of the output.
    int32_t size;
    BYTES bytes;
};

constexpr size_t GUARD = 64;

UNPACKED unpackguarded(const BYTES &packed, int32_t capacity)
{
    // The 64 guard bytes past capacity start as 0xA5, so any write beyond the destination changes
    // one of them.
    BYTES out((size_t)capacity + GUARD, 0xA5);
    int32_t size = unpackquiet(packed.data(), (int32_t)packed.size(), out.data(), capacity);
    for (size_t i = (size_t)capacity; i < out.size(); i++)
        if (out[i] != 0xA5) ADD_FAILURE() << "write past the destination at " << i;
    out.resize((size_t)capacity);
    return {size, out};
}

BYTES bytesof(const std::string &s)
{
    return BYTES(s.begin(), s.end());
}

// Data of the kinds the game packs: text, a palette image with transparent
// runs, records of small numbers, and noise.
BYTES sampledata(size_t n)
{
    // A fixed seed makes the data the same on every run. Bits 20 and 21 of each step pick which
    // kind of data the next chunk is.
    static const char *words[] = {"pitcher ", "throws ", "strike ", "ball ",    "the ",  "runner ",
                                  "safe ",    "out ",    "inning ", "Korvane ", "home ", "run "};
    BYTES out;
    uint32_t seed = 99;
    while (out.size() < n) {
        seed = seed * 1103515245u + 12345u;
        switch ((seed >> 20) & 3) {
        case 0: // text
            for (int i = 0; i < 40; i++) {
                seed = seed * 1103515245u + 12345u;
                const char *w = words[(seed >> 16) % 12];
                out.insert(out.end(), w, w + std::strlen(w));
            }
            break;
        case 1: // image rows: transparent border, gradient body
            for (int y = 0; y < 16; y++) {
                // 16 rows of 64: columns 0 to 9 and 55 to 63 are 255, and the body runs from 16
                // upward, one step for every 4 of x + y.
                for (int x = 0; x < 64; x++)
                    out.push_back(x < 10 || x > 54 ? 255 : (uint8_t)(16 + (x + y) / 4));
            }
            break;
        case 2: // records
            for (int i = 0; i < 64; i++) {
                seed = seed * 1103515245u + 12345u;
                // Four-byte records: a value below 8, a zero, the record's index, and a zero.
                out.push_back((uint8_t)((seed >> 16) % 8));
                out.push_back(0);
                out.push_back((uint8_t)i);
                out.push_back(0);
            }
            break;
        default: { // noise
            BYTES noise = pattern(200, seed);
            out.insert(out.end(), noise.begin(), noise.end());
        }
        }
    }
    out.resize(n);
    return out;
}

// Bytes with a steep spread of frequencies, so that some Huffman codes are
// longer than 8 bits.
BYTES skewed(size_t n)
{
    BYTES out;
    uint32_t seed = 5;
    while (out.size() < n) {
        seed = seed * 1103515245u + 12345u;
        uint32_t r = seed >> 8;
        int v = 0;
        // v counts the low 1 bits of r, so each value is about half as likely as the one before.
        // Refilling r lets runs go past its 24 bits.
        while (v < 255 && (r & 1)) {
            v++;
            r >>= 1;
            if (!r) r = 0x55555555;
        }
        // Multiplying by 7 spreads the values over the byte range, wrapping past 255.
        out.push_back((uint8_t)(v * 7));
    }
    return out;
}

struct FIXTURE {
    const char *what;
    BYTES data;
};

std::vector<FIXTURE> fixtures()
{
    BYTES all(256);
    for (int i = 0; i < 256; i++)
        all[(size_t)i] = (uint8_t)i;
    // The fixtures cover the edge cases an empty input, a single byte and a 200000-byte run of
    // zeros.
    return {
        {"empty", {}},
        {"one byte", {0x42}},
        {"run", BYTES(1000, 'a')},
        {"long run", BYTES(200000, 0)},
        {"text", bytesof(std::string(50, 'x') + "hello world, hello world, hello again\n")},
        {"all values", all},
        {"noise", pattern(70000, 8)},
        {"game data", sampledata(300000)},
        {"skewed", skewed(50000)},
    };
}

// The ten pack codes tried. Those that take the PACK_SECONDSIZE flag carry a second 3-byte size
// after the 5-byte header.
const uint8_t codes[] = {0x10, 0x11, 0x30, 0x31, 0x32, 0x33, 0x34, 0x46, 0x47, 0x4A};

TEST(PackCodecs, EveryCodecRoundTrips)
{
    for (const FIXTURE &f : fixtures()) {
        for (uint8_t code : codes) {
            SCOPED_TRACE(std::string(f.what) + " code " + std::to_string(code));
            BYTES packed = packdata(code, f.data);
            ASSERT_FALSE(packed.empty());
            EXPECT_EQ(packed[0], code);
            // unpacksize reads the size from the header alone, and it has to match the original
            // length.
            EXPECT_EQ(unpacksize(packed.data(), (int32_t)packed.size()), (int32_t)f.data.size());
            // The destination is exactly the original size, so a codec that writes one byte too
            // many hits the guard.
            UNPACKED u = unpackguarded(packed, (int32_t)f.data.size());
            EXPECT_EQ(u.size, (int32_t)f.data.size());
            EXPECT_TRUE(u.bytes == f.data);
        }
    }
}

// The packers do pack: repetitive data shrinks under every codec that is
// meant for it.
TEST(PackCodecs, PackersCompress)
{
    BYTES data = sampledata(100000);
    // Byte pairs need byte values the data leaves unused: text has them.
    BYTES text;
    for (uint8_t b : data)
        if (b >= ' ' && b < 127) text.push_back(b);
    for (uint8_t code : codes) {
        SCOPED_TRACE(code);
        const BYTES &input = (code & ~PACK_SECONDSIZE) == PACK_PAIRS ? text : data;
        // Every codec has to get below 90 % of its input, and packlz below a third.
        EXPECT_LT(packdata(code, input).size(), input.size() * 9 / 10);
    }
    EXPECT_LT(packlz(data.data(), data.size()).size(), data.size() / 3);
}

// Unpacking where the loader does it: the packed bytes at the top of one
// buffer of max(u, p) + 1024 bytes, the output from its start.
TEST(PackCodecs, UnpackInPlace)
{
    for (const FIXTURE &f : fixtures()) {
        for (uint8_t code : codes) {
            SCOPED_TRACE(std::string(f.what) + " code " + std::to_string(code));
            BYTES packed = packdata(code, f.data);
            // The output grows from the start toward the packed bytes at the top, and the 1024
            // spare bytes keep the writes from overtaking the reads.
            size_t room = std::max(packed.size(), f.data.size()) + 1024;
            BYTES block(room);
            std::memcpy(block.data() + room - packed.size(), packed.data(), packed.size());
            int32_t made = unpackquiet(block.data() + room - packed.size(), (int32_t)packed.size(),
                                       block.data(), (int32_t)room);
            EXPECT_EQ(made, (int32_t)f.data.size());
            EXPECT_TRUE(std::equal(f.data.begin(), f.data.end(), block.begin()));
        }
    }
}

struct HANDMADE {
    const char *what;
    BYTES stream;
    BYTES expected;
};

TEST(PackCodecs, HandWrittenStreams)
{
    // Each stream starts with its code, 0xFB and a 3-byte size. In the 0x11, 0x33 and 0x47 rows a
    // second 3-byte size follows, and the output has that second size.
    HANDMADE cases[] = {
        {"LZ one literal then 3 at distance 1",
         {0x10, 0xFB, 0, 0, 4, 0x01, 0x00, 0x41, 0xFC},
         {0x41, 0x41, 0x41, 0x41}},
        {"LZ end command alone", {0x10, 0xFB, 0, 0, 0, 0xFC}, {}},
        {"LZ end command with literals", {0x10, 0x32, 0, 0, 2, 0xFE, 'o', 'k'}, bytesof("ok")},
        {"LZ literal block and 3-byte command",
         {0x10, 0xFB, 0, 0, 12, 0xE0, 'a', 'b', 'c', 'd', 0x84, 0x00, 0x03, 0xFC},
         bytesof("abcdabcdabcd")},
        {"LZ 4-byte command",
         {0x10, 0xFB, 0, 0, 9, 0xE0, 'a', 'b', 'c', 'd', 0xC0, 0x00, 0x03, 0x00, 0xFC},
         bytesof("abcdabcda")},
        {"LZ second size field",
         {0x11, 0xFB, 0, 0, 7, 0, 0, 4, 0x01, 0x00, 0x41, 0xFC},
         {0x41, 0x41, 0x41, 0x41}},
        // Symbols 0 (the escape) and 1, one bit each: 1 1 1, escape, 0, end.
        {"Huffman running sum", {0x32, 0xFB, 0, 0, 3, 0x00, 0xD2, 0x74, 0x80, 0x00}, {1, 2, 3}},
        {"Huffman running sum twice",
         {0x34, 0xFB, 0, 0, 3, 0x00, 0xD2, 0x74, 0x80, 0x00},
         {1, 3, 6}},
        {"Huffman plain", {0x30, 0xFB, 0, 0, 3, 0x00, 0xD2, 0x74, 0x80, 0x00}, {1, 1, 1}},
        {"Huffman 0x33 has no running sum",
         {0x33, 0xFB, 0, 0, 9, 0, 0, 3, 0x00, 0xD2, 0x74, 0x80, 0x00},
         {1, 1, 1}},
        {"byte pairs, nested and escaped",
         {0x46, 0xFB, 0, 0, 6, 0xFF, 2, 0x80, 'a', 'b', 0x81, 0x80, 0x80, 0x81, 0xFF, 0x80, 'c',
          0xFF, 0x00},
         {'a', 'b', 'a', 'b', 0x80, 'c'}},
        {"byte pairs 0x47 with the second size",
         {0x47, 0xFB, 0, 0, 1, 0, 0, 3, 0xFF, 1, 0x80, 'x', 'y', 0x80, 'z', 0xFF, 0x00},
         bytesof("xyz")},
        {"runs: fill value", {0x4A, 0xFB, 0, 0, 3, 0x43, 0x7F}, {0x7F, 0x7F, 0x7F}},
        {"runs: nibbles", {0x4A, 0xFB, 0, 0, 3, 0xC3, 0x20, 0x5A}, {0x20, 0x25, 0x2A}},
        {"runs: copy, then the initial fill 0",
         {0x4A, 0xFB, 0, 0, 6, 0x02, 'x', 'y', 0x84},
         {'x', 'y', 0, 0, 0, 0}},
    };
    for (const HANDMADE &c : cases) {
        SCOPED_TRACE(c.what);
        // The capacity is the expected size, so any extra output shows up as a guard failure.
        UNPACKED u = unpackguarded(c.stream, (int32_t)c.expected.size());
        EXPECT_EQ(u.size, (int32_t)c.expected.size());
        EXPECT_EQ(u.bytes, c.expected);
    }
}

TEST(PackCodecs, CodecsDirectly)
{
    BYTES lz = {0x11, 0xFB, 0, 0, 7, 0, 0, 4, 0x01, 0x00, 0x41, 0xFC};
    // For a two-size stream unpacksize reports the first field, 7, while the codec gives the 4
    // bytes of the second.
    EXPECT_EQ(unpacksize(lz.data(), (int32_t)lz.size()), 7);
    // With no destination and the last argument 0, unpacklz only counts the bytes it would write.
    EXPECT_EQ(unpacklz(lz.data(), (int32_t)lz.size(), nullptr, 0, 0), 4); // size only
    BYTES end = {0x10, 0xFB, 0, 0, 0, 0xFC};
    EXPECT_EQ(unpacklz(end.data(), (int32_t)end.size(), nullptr, 0, 1), 0);
    BYTES huff = packhuffman((const uint8_t *)"abc", 3, PACK_HUFFMAN);
    EXPECT_EQ(unpackhuffman(huff.data(), (int32_t)huff.size(), nullptr, 0, 0), 3);
}

TEST(PackCodecs, DataThatIsNotPacked)
{
    uint8_t out[16];
    BYTES plain = bytesof("plain text file");
    // Input that does not start with a known header unpacks to 0 bytes and has size 0.
    EXPECT_EQ(unpackquiet(plain.data(), (int32_t)plain.size(), out, 16), 0);
    EXPECT_EQ(unpacksize(plain.data(), (int32_t)plain.size()), 0);
    BYTES tiny = {0x10, 0xFB, 0};
    EXPECT_EQ(unpacksize(tiny.data(), 3), 0); // shorter than a header
    // Three bytes or one are shorter than any header, so neither is taken for packed data.
    EXPECT_EQ(unpackquiet(tiny.data(), 1, out, 16), 0);
}

TEST(PackCodecs, UnknownCode)
{
    uint8_t out[16];
    BYTES odd = {0x1B, 0xFB, 0, 0, 1, 0};
    // The quiet form reports 0 for an unknown code. The fatal form stops and prints the first two
    // bytes in hex.
    EXPECT_EQ(unpackquiet(odd.data(), (int32_t)odd.size(), out, 16), 0);
    EXPECT_EXIT(
        {
            tostderr();
            unpackfatal(odd.data(), (int32_t)odd.size(), out, 16);
        },
        testing::ExitedWithCode(2), "unpack - INVALID PACK CODE \\(1bfb\\)\nFILE cmn\\\\unpack");
    // The quiet size tells it from data that is not packed.
    EXPECT_EQ(unpacksizequiet(odd.data(), (int32_t)odd.size()), UNPACK_BADCODE);
    EXPECT_EXIT(
        {
            tostderr();
            unpacksize(odd.data(), (int32_t)odd.size());
        },
        testing::ExitedWithCode(2), "unpacksize - INVALID PACK CODE \\(1bfb\\)");
}

TEST(PackCodecs, SizeLargerThanDestinationIsRefused)
{
    BYTES data = sampledata(5000);
    for (uint8_t code : codes) {
        SCOPED_TRACE(code);
        BYTES packed = packdata(code, data);
        // A destination one byte short of the header's size is refused before anything is written.
        EXPECT_EQ(unpackguarded(packed, 4999).size, 0);
    }
}

// Every truncation of every codec's stream fails cleanly; none writes past
// the destination or reads past the input (the sanitizer watches).
TEST(PackCodecs, TruncatedStreamsFail)
{
    BYTES data = sampledata(3000);
    for (uint8_t code : codes) {
        SCOPED_TRACE(code);
        BYTES packed = packdata(code, data);
        for (size_t n = 0; n < packed.size(); n++) {
            BYTES cut(packed.begin(), packed.begin() + (long)n);
            // shrink_to_fit makes the allocation end at the cut, so a read past the input leaves
            // the buffer where the sanitizer sees it.
            cut.shrink_to_fit();
            UNPACKED u = unpackguarded(cut, 3000);
            // A Huffman stream may lose its zero padding and still be whole.
            if (u.size) {
                EXPECT_TRUE(u.bytes == data) << "cut at " << n;
            }
            // Only the last two bytes may be dropped and still decode, so any shorter prefix has
            // to fail.
            if (n + 2 < packed.size()) {
                EXPECT_EQ(u.size, 0) << "cut at " << n;
            }
        }
    }
}

// Damaged streams either fail or unpack to exactly the header's size,
// never past it.
TEST(PackCodecs, DamagedStreamsStayInBounds)
{
    BYTES data = sampledata(4000);
    uint32_t seed = 17;
    for (uint8_t code : codes) {
        SCOPED_TRACE(code);
        BYTES packed = packdata(code, data);
        // The damage starts after the header's size fields, so the expected size stays 4000.
        size_t head = (code & PACK_SECONDSIZE) ? 8 : 5; // the sizes stay as written
        for (int trial = 0; trial < 400; trial++) {
            BYTES bad = packed;
            for (int k = 0; k < 1 + trial % 4; k++) {
                seed = seed * 1103515245u + 12345u;
                size_t at = head + (seed >> 8) % (bad.size() - head);
                // XOR with a value from 1 to 255 always changes the byte. Positions may repeat
                // between the 1 to 4 hits of a trial.
                bad[at] ^= (uint8_t)(1 + (seed >> 24) % 255);
            }
            UNPACKED u = unpackguarded(bad, 4000);
            // A damaged stream may still decode to something, but only to the full size or not at
            // all.
            EXPECT_TRUE(u.size == 0 || u.size == 4000);
        }
    }
}

TEST(PackCodecs, CorruptStreamsAreRefused)
{
    // Builds a 0x30 stream of size 4 from the given BITWRITER numbers, followed by 16 zero bits
    // and a flush.
    auto huffman = [](std::initializer_list<uint32_t> numbers) {
        BITWRITER w;
        for (uint32_t n : numbers)
            w.number(n);
        w.put(0, 16);
        w.flush();
        BYTES s = {0x30, 0xFB, 0, 0, 4, 0x00};
        s.insert(s.end(), w.bytes.begin(), w.bytes.end());
        return s;
    };
    BYTES nevercomplete = huffman({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    BYTES overfull = huffman({3});
    BYTES toomany = huffman({0, 0, 0, 0, 0, 0, 0, 0, 300});
    HANDMADE cases[] = {
        {"LZ without the end command", {0x10, 0xFB, 0, 0, 4, 0x01, 0x00, 0x41}, {}},
        {"LZ distance before the output", {0x10, 0xFB, 0, 0, 4, 0x21, 0x00, 0x41, 0xFC}, {}},
        {"LZ producing less than the header", {0x10, 0xFB, 0, 0, 9, 0x01, 0x00, 0x41, 0xFC}, {}},
        {"LZ producing more than the header", {0x10, 0xFB, 0, 0, 2, 0x01, 0x00, 0x41, 0xFC}, {}},
        {"LZ literals past the input", {0x10, 0xFB, 0, 0, 3, 0xFF, 'a'}, {}},
        {"Huffman code space never full", nevercomplete, {}},
        {"Huffman code space over-full", overfull, {}},
        {"Huffman more than 256 symbols", toomany, {}},
        {"byte pair containing itself",
         {0x46, 0xFB, 0, 0, 2, 0xFF, 1, 0x80, 0x80, 'a', 0x80, 0xFF, 0},
         {}},
        {"byte pairs in a cycle",
         {0x46, 0xFB, 0, 0, 2, 0xFF, 2, 0x80, 0x81, 'a', 0x81, 0x80, 'b', 0x80, 0xFF, 0},
         {}},
        {"byte pair expanding past the size",
         {0x46, 0xFB, 0, 0, 1, 0xFF, 1, 0x80, 'a', 'b', 0x80, 0xFF, 0},
         {}},
        {"byte pairs without the end", {0x46, 0xFB, 0, 0, 1, 0xFF, 0, 'a'}, {}},
        {"byte-pair table past the input", {0x46, 0xFB, 0, 0, 1, 0xFF, 9, 0x80, 'a'}, {}},
        {"runs past the size", {0x4A, 0xFB, 0, 0, 2, 0x43, 0x7F}, {}},
        {"runs ending early", {0x4A, 0xFB, 0, 0, 5, 0x43, 0x7F}, {}},
        {"nibbles past the input", {0x4A, 0xFB, 0, 0, 5, 0xC5, 0x20, 0x5A}, {}},
    };
    for (const HANDMADE &c : cases) {
        SCOPED_TRACE(c.what);
        // The capacity comes from the stream's own 3-byte size, so each refusal comes from the
        // stream and not from a short buffer.
        int32_t size = getpack24(c.stream.data() + 2);
        EXPECT_EQ(unpackguarded(c.stream, size).size, 0);
    }
    uint8_t out[8];
    EXPECT_EXIT(
        {
            tostderr();
            unpackfatal(cases[0].stream.data(), (int32_t)cases[0].stream.size(), out, 8);
        },
        testing::ExitedWithCode(2), "unpack - CORRUPT PACKED DATA");
}

TEST(PackCodecs, PeekUnpackedSize)
{
    TestPC pc;
    BYTES file = bytesof("HEADER..");
    // The file holds 8 bytes of text, then 70000 bytes packed with LZ, then 300 bytes of 'z'.
    BYTES packed = packlz(sampledata(70000).data(), 70000);
    file.insert(file.end(), packed.begin(), packed.end());
    file.resize(file.size() + 300, 'z');
    pc.write("MIX.DAT", file);
    int32_t handle, offset, size;
    ASSERT_NE(openhandlequiet("MIX.DAT", &handle, &offset, &size), 0);
    EXPECT_EQ(peekunpackedsize(handle, 8, (int32_t)packed.size()), 70000);
    // After the peek, the file position is at the offset that was passed, 8 here.
    EXPECT_EQ(dosseek(handle, 0, 1), 8);
    // A range that is not packed reports its own length.
    EXPECT_EQ(peekunpackedsize(handle, 0, 8), 8); // "HEADER.." is not packed
    EXPECT_EQ(dosseek(handle, 0, 1), 0);
    closehandle(handle);
    EXPECT_EQ(peekunpackedsize(0, 0, 100), 0); // no handle: the read fails

    // An unknown code is a failure, not a stop that could not name the file.
    pc.write("ODD.DAT", BYTES{0x1B, 0xFB, 0, 0, 40, 0, 0, 0, 0, 0});
    ASSERT_NE(openhandlequiet("ODD.DAT", &handle, &offset, &size), 0);
    // Through a handle, an unknown code gives 0 rather than stopping the program.
    EXPECT_EQ(peekunpackedsize(handle, 0, size), 0);
    closehandle(handle);
}

} // namespace
