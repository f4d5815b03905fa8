// The leagues' names on the sample disc's screens: every picture that
// letters a league or a division names it as the program's own text table
// does ("American", "National"), the same name on every screen. The words
// are looked for in the pictures themselves: the name lettered alone in the
// same face gives the pixels its letters cover whole, and the picture must
// hold that pattern somewhere in one colour on a ground of another.
#include "discmenus.h"
#include "game/fetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct FONTSET {
    ARTFONTS art;
    MENUFONTS menu;
    std::string error;
    FONTSET()
    {
        if (artfonts(art, error)) menufonts(menu, error);
    }
};
const FONTSET &fonts()
{
    static FONTSET f;
    return f;
}

// Where text, lettered in font, stands in the picture: 1 when found.
int letters(const SHPIMAGE &picture, const ARTFONT &font, const std::string &text)
{
    ARTPALETTE p = menupalette();
    int w = arttextwidth(font, text) + 8, h = 40;
    ARTCANVAS c = artcanvas(w, h, INK_BLACK);
    arttext(c, p, font, text, 4, 4, INK_WHITE);
    std::vector<int> ink, ground;
    for (int i = 0; i < w * h; i++)
        (c.pixels[(size_t)i] == INK_WHITE ? ink : ground).push_back((i / w) * picture.width + i % w);
    if (ink.empty() || picture.type != SHAPE_8) return 0;
    const uint8_t *px = picture.pixels.data();
    for (int y = 0; y + h <= picture.height; y++)
        for (int x = 0; x + w <= picture.width; x++) {
            const uint8_t *at = px + (size_t)y * (size_t)picture.width + (size_t)x;
            // A letter's edge may round to another colour on another
            // ground: one pixel in twenty may differ.
            uint8_t v = at[ink[ink.size() / 2]];
            size_t allowed = ink.size() / 20, missed = 0;
            for (size_t i = 0; i < ink.size() && missed <= allowed; i++)
                missed += at[ink[i]] != v;
            if (missed > allowed) continue;
            size_t other = 0;
            for (int g : ground)
                other += at[g] != v;
            if (other * 3 > ground.size()) return 1;
        }
    return 0;
}

std::vector<SHPIMAGE> bank(const char *name)
{
    std::vector<SHPIMAGE> shapes;
    const FONTSET &f = fonts();
    EXPECT_TRUE(makeseasonbank(f.art, f.menu, name, shapes) ||
                makeseriesbank(f.art, f.menu, name, shapes) ||
                makemanagerbank(f.art, f.menu, name, shapes))
        << name;
    return shapes;
}

const SHPIMAGE *shape(const std::vector<SHPIMAGE> &shapes, const std::string &tag)
{
    for (const SHPIMAGE &s : shapes)
        if (s.name == tag) return &s;
    return nullptr;
}

} // namespace

TEST(LeagueNames, TheTextTableNamesTheTwoLeagues)
{
    EXPECT_STREQ(fetexttab[34].text, "American");
    EXPECT_STREQ(fetexttab[35].text, "National");
}

// Each screen that names a league, by the picture that carries the name.
TEST(LeagueNames, EveryScreenNamesALeagueAlike)
{
    ASSERT_TRUE(fonts().error.empty()) << fonts().error;
    const struct {
        const char *screen, *bank, *tag, *name;
    } cases[] = {
        {"the standings' league 0 card", "seasonst.fsh", "amrn", "AMERICAN LEAGUE"},
        {"the standings' league 1 card", "seasonst.fsh", "natl", "NATIONAL LEAGUE"},
        {"the playoff tree, left", "playoff.fsh", "bttm", "AMERICAN LEAGUE"},
        {"the playoff tree, right", "playoff.fsh", "bttm", "NATIONAL LEAGUE"},
        // The team cards by club: 0-4 play in league 0's East, 14-18 in
        // league 1's, as the standings group them.
        {"club 0's team card", "teamcrd1.fsh", "mn00", "AMERICAN LEAGUE EAST"},
        {"club 7's team card", "teamcrd1.fsh", "mn07", "AMERICAN LEAGUE CENTRAL"},
        {"club 13's team card", "teamcrd1.fsh", "mn13", "AMERICAN LEAGUE WEST"},
        {"club 14's team card", "teamcrd2.fsh", "mn14", "NATIONAL LEAGUE EAST"},
        {"club 20's team card", "teamcrd2.fsh", "mn20", "NATIONAL LEAGUE CENTRAL"},
        {"club 27's team card", "teamcrd2.fsh", "mn27", "NATIONAL LEAGUE WEST"},
        {"the leaders of league 0", "leaders.fsh", "btt1", "AMERICAN LEAGUE"},
        {"the leaders of league 1", "leaders.fsh", "btt2", "NATIONAL LEAGUE"},
    };
    for (const auto &c : cases) {
        std::vector<SHPIMAGE> shapes = bank(c.bank);
        const SHPIMAGE *s = shape(shapes, c.tag);
        ASSERT_NE(s, nullptr) << c.screen;
        EXPECT_TRUE(letters(*s, fonts().menu.caption, c.name)) << c.screen << ": " << c.name;
    }
}
