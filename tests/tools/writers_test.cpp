// The writers of tools/: exact archive and trailer layouts, the Huffman
// number form, and the LZ packer's reach.
#include "bigwrite.h"
#include "cmn/unpack.h"
#include "crcwrite.h"
#include "packwrite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using BYTESTRING = std::vector<uint8_t>;

BYTESTRING noise(size_t n, uint32_t seed)
{
    BYTESTRING v(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        v[i] = (uint8_t)(seed >> 16);
    }
    return v;
}

TEST(Writers, BigArchiveLayout)
{
    BYTESTRING a = writebig({{"ab", {1, 2, 3}}});
    BYTESTRING expected = {'B', 'I', 'G', 'F', 0, 0, 0, 30, 0,   0,   0, 1, 0, 0, 0, 27, // header
                           0,   0,   0,   27,  0, 0, 0, 3,  'a', 'b', 0,                 // entry
                           1,   2,   3};
    EXPECT_EQ(a, expected);
}

TEST(Writers, UnitFileLayout)
{
    BYTESTRING a = writeunit({{"ab", {1, 2}}, {"c", {9}}});
    BYTESTRING expected = {0xC0, 0xFB, 0,  19, 0, 2,              // header: end 23 - 4, 2 members
                           0,    0,    23, 0,  0, 2, 'a', 'b', 0, // entries
                           0,    0,    25, 0,  0, 1, 'c', 0,      //
                           1,    2,    9};                        // data
    EXPECT_EQ(a, expected);
}

TEST(Writers, CrcTrailerLayout)
{
    BYTESTRING data = {'a', 'b', 'c'};
    addcrctrailer(data);
    BYTESTRING expected = {'a', 'b', 'c', 'C', 'R', 'C', 'F', 0, 0, 0, 0, 0x5A, 0x53, 0, 0};
    EXPECT_EQ(data, expected);
}

// z zero bits, a one, then z + 2 value bits: 2^k + bits - 4.
TEST(Writers, HuffmanNumbers)
{
    struct CASE {
        uint32_t value;
        std::string bits;
    } cases[] = {
        {0, "100"}, {3, "111"}, {4, "01000"}, {11, "01111"}, {12, "0010000"}, {27, "0011111"},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.value);
        BITWRITER w;
        w.number(c.value);
        std::string bits;
        for (uint8_t b : w.bytes)
            for (int i = 7; i >= 0; i--)
                bits += (char)('0' + ((b >> i) & 1));
        for (int i = w.count - 1; i >= 0; i--)
            bits += (char)('0' + ((w.bits >> i) & 1));
        EXPECT_EQ(bits, c.bits);
    }
}

// Back references reach 131072 bytes: a block of noise repeated 100000
// bytes later costs little the second time.
TEST(Writers, LzReachesFarBack)
{
    BYTESTRING data = noise(100000, 3);
    BYTESTRING twice = data;
    twice.insert(twice.end(), data.begin(), data.end());
    BYTESTRING packed = packlz(twice.data(), twice.size());
    EXPECT_LT(packed.size(), 102000u);
    BYTESTRING back(twice.size());
    EXPECT_EQ(unpacklz(packed.data(), (int32_t)packed.size(), back.data(), (int32_t)back.size(), 1),
              (int32_t)twice.size());
    EXPECT_EQ(back, twice);
}

TEST(Writers, TooLargeForThePackHeader)
{
    BYTESTRING big((size_t)PACKMAXSIZE + 1);
    for (uint8_t code : {0x10, 0x30, 0x46, 0x4A})
        EXPECT_TRUE(packdata(code, big).empty());
}

} // namespace
