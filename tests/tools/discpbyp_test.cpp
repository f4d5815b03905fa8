// The sample disc's play-by-play: each install level's offset table points
// every clip it holds at the start of a whole chunk stream in its clip
// file; the maximum holds every clip of the clip book, the smaller levels
// a part of them; the sample install holds the recommended level; the name
// archive holds three clips for each of the 700 players back to back; and
// the letter-to-sound rules give different calls different sounds.
#include "discpbyp.h"
#include "pbyptext.h"
#include "sampledisc.h"
#include "toolfile.h"

#include "audio/pbyp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using BYTESIN = std::vector<uint8_t>;

uint32_t le32(const BYTESIN &b, size_t at)
{
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
           (uint32_t)b[at + 3] << 24;
}

BYTESIN readall(const std::string &path)
{
    BYTESIN b;
    readhostfile(path, b);
    return b;
}

// The chunk stream at at runs whole to its end chunk within the file.
bool wholeclip(const BYTESIN &big, size_t at)
{
    if (at + 8 > big.size() || std::memcmp(big.data() + at, "SCHl", 4) != 0) return false;
    while (at + 8 <= big.size()) {
        uint32_t size = le32(big, at + 4);
        if (size < 8 || at + size > big.size()) return false;
        if (std::memcmp(big.data() + at, "SCEl", 4) == 0) return true;
        at += size;
    }
    return false;
}

struct LEVEL {
    std::vector<int32_t> table;
    BYTESIN big;
};

LEVEL level(const std::string &off, const std::string &big)
{
    LEVEL l;
    BYTESIN o = readall(off);
    for (size_t at = 0; at + 4 <= o.size(); at += 4)
        l.table.push_back((int32_t)le32(o, at));
    l.big = readall(big);
    return l;
}

} // namespace

TEST(DiscPbyp, EveryLevelsTableNamesWholeClips)
{
    const SAMPLEDISC &made = sampledisc();
    ASSERT_FALSE(made.disc.empty()) << made.error;
    const std::string folder = made.disc + "/pbypdata/";
    const char *const names[3] = {"minpbyp", "recpbyp", "maxpbyp"};
    size_t held[3] = {};
    for (int l = 0; l < 3; l++) {
        LEVEL lv = level(folder + names[l] + ".off", folder + names[l] + ".big");
        ASSERT_EQ(lv.table.size(), (size_t)CLIPBOOKLAST + 2) << names[l];
        EXPECT_EQ((size_t)lv.table[0], lv.big.size()) << names[l];
        EXPECT_TRUE(wholeclip(lv.big, 0)) << names[l] << ": the opening stream";
        for (int32_t c = 0; c <= CLIPBOOKLAST; c++) {
            int32_t at = lv.table[(size_t)c + 1];
            if (at < 0) {
                // Only the maximum holds everything; the names come in at
                // match start.
                EXPECT_TRUE(l < 2 || cliptext(c).empty()) << names[l] << " clip " << c;
                continue;
            }
            held[l]++;
            EXPECT_FALSE(cliptext(c).empty()) << names[l] << " clip " << c;
            EXPECT_TRUE(wholeclip(lv.big, (size_t)at)) << names[l] << " clip " << c;
        }
    }
    EXPECT_LT(held[0], held[1]);
    EXPECT_LT(held[1], held[2]);
    EXPECT_EQ(readall(made.install + "/pbypdata.big"), readall(folder + "recpbyp.big"));
    EXPECT_EQ(readall(made.install + "/pbypdata.off"), readall(folder + "recpbyp.off"));
}

TEST(DiscPbyp, TheNameArchiveHoldsThreeClipsAPlayer)
{
    const SAMPLEDISC &made = sampledisc();
    ASSERT_FALSE(made.disc.empty()) << made.error;
    BYTESIN off = readall(made.disc + "/pbypdata/players.off");
    BYTESIN big = readall(made.disc + "/pbypdata/players.big");
    ASSERT_EQ(off.size(), 4u * (2 + 3 * NAMEPLAYERS));
    uint32_t last = 0;
    for (int w = 1; w <= 3 * NAMEPLAYERS; w++) {
        uint32_t at = le32(off, 4 * (size_t)w), next = le32(off, 4 * (size_t)w + 4);
        EXPECT_EQ(w == 1 ? 0u : last, at) << w; // back to back
        EXPECT_GT(next, at) << w;
        EXPECT_TRUE(wholeclip(big, at)) << w;
        last = next;
    }
    EXPECT_EQ(last, big.size());
}

TEST(DiscPbyp, LettersToSounds)
{
    const struct {
        const char *text, *phonemes;
    } cases[] = {
        {"strike", "S T R AY1 K"},
        {"ball four", "B AO1 L F AW1 R"},
        {"The count", "TH K AW1 N T"},
        {"three", "TH R IY1"},
        {"Safe, a close play", "S EY1 F _ AE1 K L OW1 S P L EY1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textphonemes(c.text), c.phonemes) << c.text;
}
