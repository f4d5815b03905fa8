// The pitcher's delivery with the generated figures: the windup (or the
// stretch) plays to its end and the delivery that follows lets the pitch
// go, pitch after pitch, in a game on the field and in a quick game.
#include "fieldtest.h"
#include "../render/figfixture.h"
#include "match/phases.h"
#include "match/phstate.h"
#include "match/overlay.h"
#include "match/subst.h"
#include "game/player.h"
#include "field/loadani.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "shell/korva.h"

#include <cstring>
#include <vector>

namespace
{

struct PITCHTIME {
    int stretch; // thrown from the stretch
    int ticks;   // from the windup's start to the release
    int aim[2];  // the miss the release added to the target
    int kind;    // the pitch thrown
};

struct Delivery : MatchPC {
    uint32_t heldflags = 0;
    uint8_t heldinnings = 0;
    void SetUp() override
    {
        heldflags = gv.flags;
        heldinnings = gv.innings;
        SetGameType(GT_EXHIBITION);
        gv.flags &= ~GVF_DH;
        gv.innings = 4; // nine innings
        MatchPC::SetUp();
        writefigurefiles(pc);
        lowanims = 0;
        LoadAnimations();
    }
    void TearDown() override
    {
        FreeAnimations();
        gv.flags = heldflags;
        gv.innings = heldinnings;
    }

    // Two computer-managed sides of pitchers and fielders by roster slot.
    void newgame(int type)
    {
        static const uint8_t ORDER[9] = {POS_1B, POS_2B, POS_SS, POS_3B, POS_LF,
                                         POS_CF, POS_RF, POS_C,  POS_P};
        newgamerecord(0, -1);
        for (int s = 0; s < 2; s++) {
            for (int i = 0; i < ROSTERSIZE; i++) {
                game.attribs[s][i] = PLAYER_ATTR{};
                SetAttr(game.attribs[s][i], AF_POSITION, i < 10 ? (uint32_t)i : 0u);
                game.pitchidx[s][i] = (uint8_t)(i < STAFFSIZE ? i : 255);
                game.pitchers[s][i % STAFFSIZE].stamina = 255;
            }
            for (int k = 0; k < 9; k++)
                game.lineup[s][k] = ORDER[k];
        }
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        InitMatch();
        game.type = (uint8_t)type;
        setrandomseed(4242);
    }

    // Sub-steps as the loop runs them (one tick each on the field, four in
    // a quick game) until `pitches` pitches have left the pitcher's hand;
    // each pitch's ticks from the windup's start.
    std::vector<PITCHTIME> deliveries(int32_t step, size_t pitches)
    {
        std::vector<PITCHTIME> seen;
        int32_t started = -1;
        for (int32_t n = 0; n < 400000 && seen.size() < pitches; n++) {
            if (game.matchstate != MATCH_RUNNING) break;
            game.frames += step;
            game.playticks += step;
            game.step = step;
            uint8_t before = game.phaseid;
            RunSubStep();
            if (before == PH_PITCHSETUP && game.phaseid == PH_PITCHINFLIGHT) {
                started = game.playticks;
                if (released) // released at once
                    seen.push_back({fromstretch, 0, {game.play.lastaim[0], game.play.lastaim[1]},
                                    game.pitchkind});
            } else if (started >= 0 && released) {
                seen.push_back({fromstretch, game.playticks - started,
                                {game.play.lastaim[0], game.play.lastaim[1]}, game.pitchkind});
                started = -1;
            }
        }
        return seen;
    }
};

} // namespace

// The windup's 27 frames of 6 ticks and the stretch's 14: the pitch goes
// as the last frame ends, 162 and 84 ticks after it began. At four ticks a
// step the frames fall due on steps 2, 3, 5, 6, ... (3n/2 for an even n-th
// frame, 3(n+1)/2 - 1 for an odd one): the 27th end on step 41 (164 ticks),
// the 14th on step 21 (84 ticks).
TEST_F(Delivery, EveryPitchLeavesTheHandAsTheWindupOrStretchEnds)
{
    const struct {
        int type, step, windup, stretch;
    } cases[] = {
        {0, 1, 162, 84},
        {1, 4, 164, 84},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        newgame(c.type);
        std::vector<PITCHTIME> seen = deliveries(c.step, 30);
        ASSERT_EQ(seen.size(), 30u)
            << "phase " << (int)game.phaseid << " inning " << (int)game.inning << " suspend "
            << (int)game.suspend << " state " << (int)game.matchstate;
        int windups = 0, stretches = 0;
        for (size_t i = 0; i < seen.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].ticks, seen[i].stretch ? c.stretch : c.windup);
            (seen[i].stretch ? stretches : windups)++;
        }
        EXPECT_GT(windups, 0);
        EXPECT_GT(stretches, 0) << "no runner reached base in thirty pitches";
    }
}

// A computer pitcher misses his target by up to the width of his pitch's
// rating (every pitch rated 0 here: 17 units either way on each axis, the
// same for every right-handed batter); the misses spread over that square.
TEST_F(Delivery, AComputerPitcherMissesHisTargetWithinHisPitchsWidth)
{
    newgame(1);
    std::vector<PITCHTIME> seen = deliveries(4, 30);
    ASSERT_EQ(seen.size(), 30u);
    int lo[2] = {0, 0}, hi[2] = {0, 0};
    for (const PITCHTIME &p : seen)
        for (int k = 0; k < 2; k++) {
            EXPECT_LE(p.aim[k] < 0 ? -p.aim[k] : p.aim[k], 17);
            lo[k] = p.aim[k] < lo[k] ? p.aim[k] : lo[k];
            hi[k] = p.aim[k] > hi[k] ? p.aim[k] : hi[k];
        }
    for (int k = 0; k < 2; k++) {
        EXPECT_LT(lo[k], -9) << k;
        EXPECT_GT(hi[k], 9) << k;
    }
}

// A pitcher whose fastball is rated 7 and every other pitch 4 misses by up
// to 17 units with his fastball and by up to 20 with the rest: the width
// is the thrown pitch's, not his fastball's for every pitch.
TEST_F(Delivery, AComputerPitchersMissIsTheWidthOfThePitchHeThrows)
{
    newgame(1);
    for (int s = 0; s < 2; s++)
        for (PITCHER_ATTR &p : game.pitchers[s]) {
            for (int f = PF_PITCH1; f <= PF_PITCH8; f++)
                SetPitcherField(p, (PITCHER_FIELD)f, 4);
            SetPitcherField(p, PF_PITCH1, 7);
        }
    std::vector<PITCHTIME> seen = deliveries(4, 60);
    ASSERT_EQ(seen.size(), 60u);
    int fastballs = 0, widest = 0;
    for (const PITCHTIME &p : seen)
        for (int k = 0; k < 2; k++) {
            int miss = p.aim[k] < 0 ? -p.aim[k] : p.aim[k];
            if (p.kind == 0) {
                fastballs++;
                EXPECT_LE(miss, 17);
            } else {
                EXPECT_LE(miss, 20);
                widest = miss > widest ? miss : widest;
            }
        }
    EXPECT_GT(fastballs, 0);
    EXPECT_GT(widest, 17) << "no other pitch missed wider than the fastball may";
}

// An injury queued while a pitch is on its way (its panel closed by the
// pitch, as a pitcher hurt in his delivery) is shown at the end of that
// play, and the next pitch waits until it has been read. The notices may
// open from the end of a play to the next pitch only.
TEST_F(Delivery, AnInjuryQueuedDuringAPitchIsShownBeforeTheNextPitch)
{
    newgame(0);
    int queued = 0, shown = 0, pitches = 0, timewhileflying = 0;
    for (int32_t n = 0; n < 400000 && pitches < 3; n++) {
        if (game.matchstate != MATCH_RUNNING) break;
        game.frames += 1;
        game.playticks += 1;
        game.step = 1;
        int wasreleased = released;
        RunSubStep();
        OpenQueuedNotices(); // as the drawn frame does
        if (game.pitchflying && game.noticetime) timewhileflying++;
        if (curoverlay == OVL_INJURY) shown++;
        if (!wasreleased && released) {
            pitches++;
            if (pitches == 1) {
                ASSERT_EQ(AddInjuryNotice(0, POS_C), 0);
                ClearOverlay();
                queued = 1;
            } else if (queued) {
                // The second pitch goes only after the report was read.
                EXPECT_GT(shown, 0);
                EXPECT_EQ(notices.ninjury[0], 0);
                EXPECT_EQ(curoverlay, OVL_NONE);
                queued = 0;
            }
        }
    }
    EXPECT_EQ(pitches, 3);
    EXPECT_EQ(timewhileflying, 0);
    // Shown for its whole life: nobody pressed a button.
    EXPECT_GE(shown, 361);
}

// A notice queued while the pause menu is up waits for the menu to close
// instead of taking its place.
TEST_F(Delivery, AQueuedNoticeDoesNotTakeThePauseMenusPlace)
{
    newgame(0);
    game.noticetime = 1;
    AddSubstitutionNotice(0, 12, 2, POS_C);
    ASSERT_EQ(curoverlay, OVL_SUBNOTICE);
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    OpenQueuedNotices();
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    OpenOverlay(OVL_CLOSEPAUSE, 0, nullptr, nullptr);
    OpenQueuedNotices();
    EXPECT_EQ(curoverlay, OVL_SUBNOTICE);
}
