// The rockets drawn: each running rocket's frame of the generated fireworks
// banks centred on its place in the home team's shades, nothing outside
// the box that is kept for the dirty rectangles, nothing for idle rockets.
#include "figfixture.h"
#include "windowpicture.h"
#include "cmn/createw.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "match/fireworks.h"
#include "render/drawfire.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/uniform.h"
#include "game/game.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{

// Each test gets a test PC holding the figure files, loaded animations, a 640x480 8-bit window and
// fireworks reset, so every rocket starts idle.
struct Rockets : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        writefigurefiles(pc);
        ASSERT_GT(initmemmandefault(200), 0);
        initrow();
        lowanims = 0;
        LoadAnimations();
        WINDOW_HEADER *w = createwindowadr(640, 480, 8, 0);
        ASSERT_NE(w, nullptr);
        setwindow(w);
        ResetFireworks();
    }
    void TearDown() override
    {
        FreeAnimations();
        restorerow();
    }
};

} // namespace

TEST_F(Rockets, EachRunningRocketIsDrawnCentredInTheHomeShadesWithinItsBox)
{
    rockets[0] = ROCKET{1, 4, 0, 150, 120};
    rockets[3] = ROCKET{6, 4, 1, 400, 200};
    rockets[5] = ROCKET{11, 4, 0, 500, 60};
    DrawFireworks();
    ASSERT_EQ(fireworkbox.drawn, 1);
    // The box spans all running rockets' centres widened by 48 on each side: x from 150-48=102 to
    // 500+48=548, y from 60-48=12 to 200+48=248.
    EXPECT_EQ(fireworkbox.x0, 150 - 48);
    EXPECT_EQ(fireworkbox.y0, 60 - 48);
    EXPECT_EQ(fireworkbox.x1, 500 + 48);
    EXPECT_EQ(fireworkbox.y1, 200 + 48);

    std::vector<uint32_t> picture = windowpicture();
    // Lit pixels counted per rocket index, only for 0, 3 and 5.
    int lit[8] = {};
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            uint32_t c = picture[y * 640 + x];
            if (c == 0) continue;
            // Any drawn pixel must lie in the home team's shades.
            EXPECT_GE(c, (uint32_t)UNIFORM_HOMEFIRST);
            EXPECT_LT(c, (uint32_t)(UNIFORM_HOMEFIRST + UNIFORM_SHADES));
            // A pixel within 48 of a rocket's centre counts for it, so each rocket must put more
            // than 10 pixels near its own place.
            for (int r : {0, 3, 5})
                if (std::abs(x - rockets[r].x) <= 48 && std::abs(y - rockets[r].y) <= 48) lit[r]++;
            // The box's upper edges are exclusive: nothing may be drawn on or past them.
            EXPECT_TRUE(x >= fireworkbox.x0 && x < fireworkbox.x1 && y >= fireworkbox.y0 &&
                        y < fireworkbox.y1);
        }
    for (int r : {0, 3, 5})
        EXPECT_GT(lit[r], 10) << r;
}

TEST_F(Rockets, IdleRocketsDrawNothing)
{
    DrawFireworks();
    EXPECT_EQ(fireworkbox.drawn, 0);
    for (uint32_t c : windowpicture())
        ASSERT_EQ(c, 0u);
}

TEST_F(Rockets, TheBattersSwingOnTheHomeRunPanelEarnsRocketsFromItsFrameRecords)
{
    // A frame of the batter's animations with the swing's bits, and one
    // without, from the loaded figures.
    int32_t anim = -1, with = -1, without = -1;
    // The search stops at the first animation that has both a frame with bits in 0x70 and one
    // without; with is reset otherwise so the loop goes on.
    for (int32_t a = STANCEFIRSTANIM; a < MAX_ANIMS && with < 0; a++) {
        without = with = -1;
        for (int32_t f = 0; f < animtable[a].frames; f++) {
            uint32_t bits = GetAnimEvents(a, f) & 0x70;
            if (bits && with < 0) with = f;
            if (!bits && without < 0) without = f;
        }
        if (with >= 0 && without >= 0)
            anim = a;
        else
            with = -1;
    }
    ASSERT_GE(anim, 0);
    // Zeroing the match leaves only the batter, step and overlay set here to drive
    // UpdateFireworks.
    std::memset(&game, 0, sizeof game);
    FIELD_PLAYER *batter = &game.players[13];
    game.batter = batter;
    batter->anim.id = (int16_t)anim;
    game.step = 1;
    curoverlay = 1;
    struct {
        int32_t frame;
        int32_t credits;
    } steps[] = {{without, 0}, {with, 1}, {with, 1}, {without, 1}, {with, 2}};
    for (const auto &s : steps) {
        batter->anim.frame = (uint8_t)s.frame;
        UpdateFireworks();
        EXPECT_EQ(rocketcredits, s.credits) << s.frame;
    }
    curoverlay = 0; // the panel closed: no more
    batter->anim.frame = (uint8_t)without;
    UpdateFireworks();
    batter->anim.frame = (uint8_t)with;
    UpdateFireworks();
    // With the panel closed, the same without-to-with change leaves the credits at 2.
    EXPECT_EQ(rocketcredits, 2);
}
