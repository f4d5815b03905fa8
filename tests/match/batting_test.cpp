// The batter's and pitcher's controls: the stance, the idle animation, the
// box, the human swing and its aim, the batting order, the rubber, the
// alignment, the human's pitch and pickoff, the pickoff throw and the
// restart of the pitch timers when the tick counters are reset.
#include "discart.h"
#include "discfigs.h"
#include "fieldtest.h"
#include "cmn/memman.h"
#include "match/batting.h"
#include "match/ballflight.h"
#include "match/cpubat.h"
#include "field/input.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/pitchdec.h"
#include "match/pitching.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "scriptrandom.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

namespace
{

struct Controls : Field {
    FIELD_PLAYER *batter = nullptr;
    FIELD_PLAYER *pitcher = nullptr;
    void SetUp() override
    {
        Field::SetUp();
        batter = game.batteam + POS_CF;
        pitcher = game.fieldteam + POS_P;
        game.batter = batter;
        game.pitcher = pitcher;
        batter->slot = &game.slots[0];
        ResetAtBatControls();
        game.mgr.formation = 0;
        game.mgr.ofsetting[0] = game.mgr.ofsetting[1] = game.mgr.ofsetting[2] = 4;
        game.frames = 100;
        game.pitchclock = 1000;
        game.pitchflying = 1;
    }
    // One tick of the slot's input: bits newly pressed, bits held.
    static void input(CONTROLLER_SLOT *s, uint16_t pressed, uint16_t held)
    {
        s->pressed = pressed;
        s->held = held | pressed;
    }
};

// The stance packs of the generated figures, loaded: a stance change loads
// the pack of the new stance.
struct Stances : Controls {
    void SetUp() override
    {
        Controls::SetUp();
        static std::vector<std::pair<std::string, BYTES>> files;
        if (files.empty()) {
            ARTFONTS fonts;
            std::string error;
            ASSERT_TRUE(artfonts(fonts, error)) << error;
            std::vector<std::string> names = {ANIMARCHIVE};
            for (int i = 0; i < 3; i++)
                names.push_back(stancepacks[i]);
            for (const std::string &name : names) {
                BYTES data;
                ASSERT_TRUE(makefigurefile(fonts, name, data, error)) << error;
                files.push_back({name, data});
            }
        }
        for (const auto &[name, data] : files)
            pc.write("art/" + name, data);
        ASSERT_GT(initmemmandefault(200), 0);
        lowanims = 0;
        LoadAnimations();
    }
    void TearDown() override { FreeAnimations(); }
};

// Right turns a right-handed batter's stance toward 0, a left-handed one's
// toward 2; the batter steps one unit in x and z the way of the change. A
// button with the stick, a stick only held, or the end of the range change
// nothing.
TEST_F(Stances, TheStickTurnsTheStanceByHand)
{
    struct Case {
        int left, from;
        uint16_t pressed, held;
        int to, step;
    } cases[] = {
        {0, 1, INPUT_RIGHT, 0, 0, -1},
        {0, 1, INPUT_LEFT, 0, 2, 1},
        {1, 1, INPUT_RIGHT, 0, 2, 1},
        {1, 1, INPUT_LEFT, 0, 0, -1},
        {0, 0, INPUT_RIGHT, 0, 0, 0},                 // already closed
        {1, 2, INPUT_RIGHT, 0, 2, 0},                 // already open
        {0, 1, INPUT_RIGHT | INPUT_BUTTON1, 0, 1, 0}, // pressed with a button
        {0, 1, INPUT_RIGHT, INPUT_BUTTON2, 1, 0},     // a button held
        {0, 1, 0, INPUT_RIGHT, 1, 0},                 // held, not newly pressed
    };
    for (const Case &c : cases) {
        game.batleft = (uint8_t)c.left;
        game.stance = (uint8_t)c.from;
        game.ctl.stancedelay = 0;
        game.readydelay = 0;
        put(batter, 0, 0);
        input(batter->slot, c.pressed, c.held);
        BatterControl();
        EXPECT_EQ(game.stance, c.to) << c.left << " " << c.from << " " << c.pressed;
        EXPECT_EQ(batter->anim.pos[0], c.step);
        EXPECT_EQ(batter->anim.pos[2], c.step);
        // A change holds the computer pitcher back again: 80 ticks, bases empty.
        EXPECT_EQ(game.readydelay, c.step ? 180 : 0);
    }
}

TEST_F(Stances, AChangeWithin15TicksOfTheLastIsIgnored)
{
    input(batter->slot, INPUT_LEFT, 0);
    BatterControl();
    ASSERT_EQ(game.stance, 2);
    input(batter->slot, INPUT_RIGHT, 0);
    for (int tick = 1; tick <= 15; tick++) {
        BatterControl();
        EXPECT_EQ(game.stance, 2) << tick;
    }
    BatterControl();
    EXPECT_EQ(game.stance, 1);
}

// The idle timer reloads with 120 + draw mod 180 once it is below 0 and
// the animation has finished; button 1 then steps in (the stance
// animation), stops the idle timer and restarts the ready delay, but not
// once the pitch clock has run out.
TEST_F(Controls, TheIdleAnimationAndSteppingIn)
{
    batter->anim.flags = FIG_FINISHED;
    input(batter->slot, 0, 0);
    {
        ScriptRandom r({200});
        BatterControl();
        EXPECT_EQ(r.drawn(), 1);
    }
    EXPECT_EQ(game.ctl.idletimer, 140);
    EXPECT_EQ(batter->anim.id, ANIM_BATIDLE);

    game.frames = 1001;
    input(batter->slot, INPUT_BUTTON1, 0);
    BatterControl();
    EXPECT_EQ(batter->anim.id, ANIM_BATIDLE);

    game.frames = 100;
    BatterControl();
    EXPECT_EQ(batter->anim.id, ANIM_STANCE);
    EXPECT_EQ(game.ctl.idleon, 0);
    EXPECT_EQ(game.readydelay, 180);
    ScriptRandom r({0});
    for (int i = 0; i < 400; i++)
        BatterControl();
    EXPECT_EQ(r.drawn(), 0);
}

// Right moves a right-handed batter's sideways offset down, up his depth
// down; the batter moves x and z by the sideways change, x by the depth
// change and z by its negative. The offsets stop at their ends; with
// button 1 held or in the swing nothing moves.
TEST_F(Controls, TheBatterMovesInTheBoxWithinItsLimits)
{
    struct Case {
        int left;
        int8_t lat, depth;
        uint16_t held;
        int8_t tolat, todepth;
        int32_t dx, dz;
    } cases[] = {
        {0, 0, 0, INPUT_RIGHT, -1, 0, -1, -1},
        {0, 0, 0, INPUT_LEFT, 1, 0, 1, 1},
        {0, 0, 0, INPUT_UP, 0, -1, -1, 1},
        {0, 0, 0, INPUT_DOWN | INPUT_LEFT, 1, 1, 2, 0},
        {0, -10, 0, INPUT_RIGHT, -10, 0, 0, 0},
        {0, 28, 32, INPUT_LEFT | INPUT_DOWN, 28, 32, 0, 0},
        {0, 0, -10, INPUT_UP, 0, -10, 0, 0},
        {1, -28, 0, INPUT_RIGHT, -28, 0, 0, 0},
        {1, 10, 0, INPUT_LEFT, 10, 0, 0, 0},
        {1, 9, 0, INPUT_LEFT, 10, 0, 1, 1},
        {0, 0, 0, INPUT_RIGHT | INPUT_BUTTON1, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        game.batleft = (uint8_t)c.left;
        game.boxlat = c.lat;
        game.boxdepth = c.depth;
        put(batter, 0, 0);
        input(batter->slot, 0, c.held);
        BatterBoxControl();
        EXPECT_EQ(game.boxlat, c.tolat) << c.left << " " << (int)c.lat << " " << c.held;
        EXPECT_EQ(game.boxdepth, c.todepth);
        EXPECT_EQ(batter->anim.pos[0], c.dx);
        EXPECT_EQ(batter->anim.pos[2], c.dz);
    }
    batter->anim.id = ANIM_SWING;
    input(batter->slot, 0, INPUT_RIGHT);
    BatterBoxControl();
    EXPECT_EQ(game.boxlat, 0);
}

// Button 1 swings, button 3 bunts; the stick sets the aim's column (right
// 0, left 2) in the stance's row, up a power swing with aim up, down aim
// down.
TEST_F(Controls, TheHumanSwingAndItsAim)
{
    struct Case {
        int left, stance;
        uint16_t pressed, held;
        int32_t result;
        uint8_t kind, aim, up, down;
    } cases[] = {
        {0, 1, INPUT_BUTTON1, 0, 1, 1, 4, 0, 0},
        {0, 0, INPUT_BUTTON1, INPUT_RIGHT, 1, 1, 0, 0, 0},
        {0, 2, INPUT_BUTTON1, INPUT_LEFT | INPUT_UP, 1, 2, 8, 1, 0},
        {1, 0, INPUT_BUTTON1, INPUT_DOWN, 1, 1, 7, 0, 1},
        {1, 2, INPUT_BUTTON1, INPUT_RIGHT, 1, 1, 0, 0, 0},
        {0, 1, INPUT_BUTTON3, 0, 1, 3, 4, 0, 0},
        {0, 1, INPUT_BUTTON3, INPUT_UP, 1, 3, 4, 1, 0}, // a bunt stays a bunt
        {0, 1, 0, INPUT_BUTTON1, 0, 0, 0, 0, 0},        // held, not pressed
    };
    for (const Case &c : cases) {
        game.batleft = (uint8_t)c.left;
        game.stance = (uint8_t)c.stance;
        game.swingkind = game.aimindex = 0;
        game.aimup = game.aimdown = 1;
        input(batter->slot, c.pressed, c.held);
        EXPECT_EQ(SwingDecision(), c.result) << c.left << " " << c.stance << " " << c.held;
        EXPECT_EQ(game.swingkind, c.kind);
        EXPECT_EQ(game.aimindex, c.aim);
        EXPECT_EQ(game.aimup, c.up);
        EXPECT_EQ(game.aimdown, c.down);
    }
    // Already swinging or bunting, or no live ball: no decision.
    input(batter->slot, INPUT_BUTTON1, 0);
    for (int16_t id : {ANIM_SWING, ANIM_BUNT}) {
        batter->anim.id = id;
        EXPECT_EQ(SwingDecision(), 0);
    }
    batter->anim.id = 0;
    game.pitchflying = 0;
    EXPECT_EQ(SwingDecision(), 0);
}

// A batter whose person's controller is on a runner takes every pitch:
// the computer swings only for a side nobody plays, or one a person only
// manages. The pitch comes down the middle 32 units out at 4 a tick to a
// contact-7 batter, with the draws that make the computer swing (noise
// 16384, the first look's take 32767: no take, weight 0, swing 5000, and
// the whiff's 32767: the bat meets the ball).
TEST_F(Controls, ThePersonsBatterWithoutHisControllerTakes)
{
    struct Case {
        uint8_t side; // the side of slot 0
        int manager;  // slot 0 only manages
        int swings;   // the computer swings for him
    } cases[] = {
        {SIDE_NONE, 0, 1},
        {SIDE_HOME, 0, 1}, // the other side's person
        {SIDE_AWAY, 0, 0},
        {SIDE_AWAY, 1, 1},
    };
    PLAYER_ATTR attr{};
    attr.word[1] = 7u << 27;
    for (const Case &c : cases) {
        batter->slot = nullptr;
        batter->anim.id = 0;
        batter->attr = &attr;
        game.batside = SIDE_AWAY;
        game.zonetop = 80;
        game.zonebottom = 40;
        game.pitchkind = 0;
        int32_t p[3] = {0, 60, 32}, v[3] = {0, 0, -4 * 65536};
        RotateEighthCopy(-1, p, game.ball.pos);
        RotateEighthCopy(-1, v, game.ball.fvel);
        cpuplan = CPU_PLAN{1, 0, 0, 0, 1, 0, 0};
        game.slotside[0] = c.side;
        ClearSlotControl(SIDE_AWAY, 0);
        if (c.manager) ExcludeSlotAll(SIDE_AWAY, 0);
        game.swingkind = 0;
        ScriptRandom r({16384, 32767, 0, 5000}, 32767);
        EXPECT_EQ(SwingDecision(), c.swings) << (int)c.side << " " << c.manager;
        EXPECT_EQ(game.swingkind, c.swings) << (int)c.side << " " << c.manager;
        EXPECT_EQ(r.drawn(), c.swings ? 5 : 0) << (int)c.side << " " << c.manager;
    }
}

// Index 7 of the visitors' order: the lineup's 8th, 9th and (wrapping) 1st
// places; with the designated hitter the pitcher's place is the DH's.
TEST_F(Controls, TheBattingOrderWrapsAndTheDesignatedHitterBatsForThePitcher)
{
    const uint8_t lineup[9] = {7, 4, 2, 9, 5, 8, 6, 0, 1};
    std::memcpy(game.lineup[1], lineup, 9);
    game.ctl.battingorder[1] = 7;
    gv.flags &= ~GVF_DH;
    EXPECT_EQ(GetLineupBatter(1, 0), &game.players[10 + POS_C]);
    EXPECT_EQ(GetLineupBatter(1, 1), &game.players[10 + POS_P]);
    EXPECT_EQ(GetLineupBatter(1, 2), &game.players[10 + POS_CF]);
    gv.flags |= GVF_DH;
    EXPECT_EQ(GetLineupBatter(1, 1), &game.players[10 + POS_DH]);
    SetBatterAndOnDeck();
    EXPECT_EQ(game.batter, &game.players[10 + POS_C]);
    EXPECT_EQ(game.runners[4], &game.players[10 + POS_DH]);
    gv.flags &= ~GVF_DH;
    EXPECT_EQ(AdvanceBattingOrder(), 0);
    EXPECT_EQ(AdvanceBattingOrder(), 1);
    EXPECT_EQ(game.ctl.battingorder[1], 0);
    EXPECT_EQ(game.ctl.battingorder[0], 0);
}

// Left or right held 15 ticks shuffles the pitcher one unit a tick; the
// rubber ends 16 units either way.
TEST_F(Controls, ThePitcherShufflesOnlyAfterHoldingAndWithinTheRubber)
{
    pitcher->slot = &game.slots[1];
    put(pitcher, 0, 0);
    input(pitcher->slot, 0, INPUT_RIGHT);
    for (int tick = 1; tick < 15; tick++)
        PitcherControl();
    EXPECT_EQ(game.ctl.rubber, 0);
    EXPECT_EQ(pitcher->anim.pos[0], 0);
    for (int tick = 0; tick < 30; tick++)
        PitcherControl();
    EXPECT_EQ(game.ctl.rubber, 16);
    EXPECT_EQ(pitcher->anim.pos[0], 16);
    EXPECT_EQ(pitcher->anim.pos[2], 16);
    input(pitcher->slot, 0, INPUT_LEFT);
    for (int tick = 0; tick < 60; tick++)
        PitcherControl();
    EXPECT_EQ(game.ctl.rubber, -16);
    EXPECT_EQ(pitcher->anim.pos[0], -16);
}

// Button 2 held 15 ticks, then the stick: the alignment commands.
TEST_F(Controls, ButtonTwoHeldSetsTheAlignment)
{
    struct Case {
        uint8_t formation, lf, cf, rf;
        uint16_t stick;
        uint8_t toformation, tolf, tocf, torf;
    } cases[] = {
        {0, 4, 4, 4, INPUT_RIGHT, 4, 5, 5, 5},
        {3, 5, 5, 5, INPUT_RIGHT, 0, 5, 5, 5},
        {4, 3, 4, 5, INPUT_LEFT, 0, 3, 3, 4},
        {1, 4, 4, 4, INPUT_LEFT, 3, 3, 3, 3},
        {0, 4, 4, 4, INPUT_DOWN, 1, 7, 7, 7}, // down brings them in
        {2, 7, 7, 7, INPUT_DOWN, 0, 7, 7, 7},
        {0, 4, 4, 4, INPUT_UP, 2, 1, 1, 1},
        {1, 1, 2, 0, INPUT_UP, 0, 1, 2, 0},
        {0, 4, 4, 4, INPUT_RIGHT | INPUT_LEFT, 6, 3, 4, 5},
        {0, 4, 4, 4, INPUT_RIGHT | INPUT_DOWN, 5, 4, 4, 4},
        {0, 4, 4, 4, INPUT_RIGHT | INPUT_UP, 7, 4, 4, 4},
    };
    pitcher->slot = &game.slots[1];
    for (const Case &c : cases) {
        game.mgr.formation = c.formation;
        game.mgr.ofsetting[0] = c.lf;
        game.mgr.ofsetting[1] = c.cf;
        game.mgr.ofsetting[2] = c.rf;
        game.ctl.alignpause = 0;
        game.ctl.button2hold = 14;
        input(pitcher->slot, 0, INPUT_BUTTON2 | c.stick);
        PitcherControl();
        EXPECT_EQ(game.mgr.formation, c.toformation) << (int)c.formation << " " << c.stick;
        EXPECT_EQ(game.mgr.ofsetting[0], c.tolf);
        EXPECT_EQ(game.mgr.ofsetting[1], c.tocf);
        EXPECT_EQ(game.mgr.ofsetting[2], c.torf);
    }
    // A change waits 40 ticks before the next; buttons 1 and 3 stop it.
    EXPECT_EQ(game.ctl.alignpause, 40);
    game.ctl.alignpause = 0;
    input(pitcher->slot, 0, INPUT_BUTTON2 | INPUT_BUTTON1 | INPUT_UP);
    PitcherControl();
    EXPECT_EQ(game.mgr.formation, 7);
    input(pitcher->slot, 0, INPUT_BUTTON2 | INPUT_UP);
    PitcherControl();
    EXPECT_EQ(game.mgr.formation, 2);
    game.mgr.formation = 0;
    for (int tick = 0; tick < 40; tick++) {
        PitcherControl();
        EXPECT_EQ(game.mgr.formation, 0) << tick;
    }
    PitcherControl();
    EXPECT_EQ(game.mgr.formation, 2);
}

// The human's pitch by button and stick; left and right swap with the
// throwing hand. Button 2 with the stick picks a base to throw at and
// costs a point of stamina.
TEST_F(Controls, TheHumanPitchByButtonsAndStick)
{
    pitcher->slot = &game.slots[1];
    PLAYER_ATTR attr{};
    pitcher->attr = &attr;
    game.pitchidx[0][1] = 0;
    game.curpitcher[0] = 1;
    game.pitchers[0][0].stamina = 200;
    struct Case {
        int left;
        uint16_t pressed, held;
        int32_t type; // -1 none
    } cases[] = {
        {0, INPUT_BUTTON1, 0, 0},           {0, INPUT_BUTTON1, INPUT_UP, 1},
        {0, INPUT_BUTTON1, INPUT_RIGHT, 5}, {1, INPUT_BUTTON1, INPUT_RIGHT, 6},
        {0, INPUT_BUTTON1, INPUT_LEFT, 6},  {1, INPUT_BUTTON1, INPUT_LEFT, 5},
        {0, INPUT_BUTTON3, INPUT_UP, 3},    {0, INPUT_BUTTON3, INPUT_DOWN, 7},
        {0, INPUT_BUTTON3, INPUT_LEFT, 2},  {1, INPUT_BUTTON3, INPUT_LEFT, 4},
        {0, INPUT_BUTTON3, INPUT_RIGHT, 4}, {1, INPUT_BUTTON3, INPUT_RIGHT, 2},
        {0, 0, INPUT_BUTTON3, 1},           {0, 0, 0, -1},
    };
    game.frames = 100;
    game.readydelay = 50;
    for (const Case &c : cases) {
        attr.word[1] = (uint32_t)c.left << 20;
        game.pitchkind = 99;
        input(pitcher->slot, c.pressed, c.held);
        EXPECT_EQ(ChoosePitch(), c.type >= 0) << c.left << " " << c.pressed << " " << c.held;
        if (c.type >= 0) {
            EXPECT_EQ(game.pitchkind, c.type);
        }
    }
    // Not yet allowed, shuffling, or button 3 still held from a menu: none.
    game.readydelay = game.pitchclock = 200;
    input(pitcher->slot, INPUT_BUTTON1, 0);
    EXPECT_EQ(ChoosePitch(), 0);
    game.readydelay = 50;
    game.ctl.shufflehold = 15;
    EXPECT_EQ(ChoosePitch(), 0);
    game.ctl.shufflehold = 0;
    game.ctl.menubutton3 = 1;
    input(pitcher->slot, INPUT_BUTTON1, INPUT_BUTTON3);
    EXPECT_EQ(ChoosePitch(), 0);
    input(pitcher->slot, INPUT_BUTTON1, 0);
    EXPECT_EQ(ChoosePitch(), 1);

    struct Pick {
        uint16_t stick;
        uint8_t base;
    } picks[] = {{INPUT_UP, 2}, {INPUT_DOWN, 0}, {INPUT_LEFT, 3}, {INPUT_RIGHT, 1}};
    // Each pitch thrown above cost its own strain; the picks cost one each.
    game.pitchers[0][0].stamina = 200;
    for (const Pick &p : picks) {
        game.play.pickoff = 16;
        input(pitcher->slot, 0, INPUT_BUTTON2 | p.stick);
        EXPECT_EQ(ChoosePitch(), 0);
        EXPECT_EQ(game.play.pickoff, p.base);
    }
    EXPECT_EQ(game.pitchers[0][0].stamina, 196);
}

// The pickoff throw goes once, to the base's fielder with the hand's
// animation, the ball let go at the frame the figures draw it leaving his
// hand (tags f416, s414, t415); to the catcher the pitcher turns toward him
// first.
TEST_F(Controls, ThePickoffThrowGoesOnceToTheBasesFielder)
{
    pitcher->slot = &game.slots[1];
    PLAYER_ATTR attr{};
    pitcher->attr = &attr;
    struct Case {
        int left;
        uint8_t base;
        int position;
        int16_t animation;
        uint8_t release;
    } cases[] = {
        {0, 1, POS_1B, 80, 12}, {1, 1, POS_1B, 78, 14}, {0, 2, POS_2B, 79, 12},
        {0, 3, POS_3B, 78, 14}, {1, 3, POS_3B, 80, 12},
    };
    for (const Case &c : cases) {
        attr.word[1] = (uint32_t)c.left << 20;
        game.play.pickoff = c.base;
        game.ctl.pickoffthrown = 0;
        pitcher->anim.flags = 0; // the last throw done
        PickoffThrow();
        EXPECT_EQ(game.ctl.pickoffthrown, 1);
        EXPECT_EQ(game.throwto, game.fieldteam + c.position);
        EXPECT_EQ(pitcher->anim.id, c.animation);
        EXPECT_EQ(pitcher->anim.eventframe, c.release);
    }
    game.throwto = nullptr;
    PickoffThrow();
    EXPECT_EQ(game.throwto, nullptr);

    put(pitcher, 0, 1000);
    put(game.fieldteam + POS_C, 0, 0);
    game.play.pickoff = 0;
    game.ctl.pickoffthrown = 0;
    pitcher->anim.flags = 0;
    PickoffThrow();
    EXPECT_EQ(game.throwto, game.fieldteam + POS_C);
    EXPECT_EQ(pitcher->anim.dir, GetDirection(pitcher->anim.pos, game.fieldteam[POS_C].anim.pos));
}

// The scoreboard view and the pause menu's close reset the tick counters:
// the pitch timers restart with them, or a computer pitcher would wait as
// long as the game had run.
TEST_F(Controls, ClosingThePauseMenuRestartsThePitchTimers)
{
    game.frames = 50000;
    SetPitchTimers(1);
    ASSERT_EQ(game.pitchclock, 50360);
    OpenOverlay(OVL_CLOSEPAUSE, 0, nullptr, nullptr);
    EXPECT_EQ(game.frames, 0);
    EXPECT_EQ(game.readydelay, 240);
    EXPECT_EQ(game.pitchclock, 240);
    game.frames = 240;
    EXPECT_FALSE(IsPitchAllowed());
    game.frames = 241;
    EXPECT_TRUE(IsPitchAllowed());
}

} // namespace
