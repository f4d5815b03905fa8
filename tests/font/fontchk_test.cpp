// The font check a loader runs before setfont: a whole font passes; a
// truncated or damaged one is refused with what is wrong.
#include "fonttest.h"
#include "font/textman.h"

#include <gtest/gtest.h>

#include <cstring>

// Two 4 x 3 glyphs are used so that the table has a second entry, which the last case damages.
TEST(FontCheck, AWholeFontPassesAndDamageIsNamed)
{
    FONTDESC f;
    const char *box = "####"
                      "#..#"
                      "####";
    for (uint16_t c : {'A', 'B'}) f.glyphs.push_back(glyph(c, 4, 3, 5, box));
    const BYTES good = makefont(f);
    // checkfont returns null for a font it accepts; otherwise it returns a fixed message that
    // names the fault.
    EXPECT_EQ(checkfont(good.data(), (int32_t)good.size()), nullptr);

    struct {
        const char *what, *fault;
        void (*damage)(BYTES &font, int32_t &size);
    } cases[] = {
        {"shorter than a header", "FONT TOO SHORT", [](BYTES &, int32_t &size) { size = 20; }},
        {"unknown signature", "NOT A FONT", [](BYTES &b, int32_t &) { std::memcpy(b.data(), "XXXX", 4); }},
        {"table past the end", "CHARACTER TABLE OUTSIDE THE FONT",
         [](BYTES &b, int32_t &) {
             // The half-word at offset 10 holds the number of table entries, which is 2 here as
             // the layout test reads back. At 11 bytes each, 60000 entries run far past the font's
             // end.
             uint16_t many = 60000;
             std::memcpy(b.data() + 10, &many, 2);
         }},
        {"glyph image cut off", "GLYPH IMAGE OUTSIDE THE FONT", [](BYTES &, int32_t &size) { size -= 1; }},
        {"glyph outside its image", "GLYPH OUTSIDE THE GLYPH IMAGE",
         [](BYTES &b, int32_t &) { fontentry(b, 1)->x = 2000; }},
    };
    for (auto &c : cases) {
        // Each case damages its own copy of the good font, so no damage carries into the next
        // case.
        BYTES font = good;
        int32_t size = (int32_t)font.size();
        c.damage(font, size);
        const char *fault = checkfont(font.data(), size);
        // The ASSERT stops this case before EXPECT_STREQ could compare a null fault.
        ASSERT_NE(fault, nullptr) << c.what;
        EXPECT_STREQ(fault, c.fault) << c.what;
    }
}
