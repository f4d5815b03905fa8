// manager.cpp - the managers' strategy commands and the computer manager's
// pitching changes and substitutions.
#include "manager.h"
#include "control.h"
#include "fieldpos.h"
#include "formation.h"
#include "injury.h"
#include "input.h"
#include "pitchdec.h"
#include "pending.h"
#include "ratings.h"
#include "subst.h"
#include "audio/sndpxp.h"
#include "cmn/debug.h"
#include "pc/machine.h"
#include "render/overlay.h"
#include "shell/game.h"
#include "shell/random.h"
#include "runners.h"
#include "runctl.h"

namespace
{

// The defensive manager's button is held from the press that gave its
// command: holding it gives no more (one step a press).
uint8_t defencelock;
void resetmanager()
{
    defencelock = 0;
}
PC_RESET managerreset(resetmanager);

constexpr uint16_t BUTTONS = INPUT_BUTTON1 | INPUT_BUTTON2 | INPUT_BUTTON3;
constexpr int32_t BULLPEN = 5; // roster slots from here on are the relievers
constexpr int32_t SOUND_DONE = 29;
constexpr int32_t SOUND_REFUSED = 30;

// Stick groups, in the order of the popups' sets.
enum : int32_t { GROUP_NONE = -1, GROUP_UP, GROUP_DOWN, GROUP_LEFT, GROUP_RIGHT };

// By position code: the weights of the speed and the four fielding
// ratings.
const uint8_t fieldweights[10][5] = {
    {7, 6, 3, 6, 4}, // catcher
    {2, 2, 2, 0, 1}, // pitcher
    {0, 2, 3, 4, 3}, // first base
    {2, 2, 2, 3, 3}, // second base
    {3, 1, 5, 3, 5}, // shortstop
    {4, 3, 2, 1, 6}, // third base
    {2, 2, 2, 2, 1}, // left field
    {2, 2, 2, 2, 1}, // centre field
    {2, 2, 2, 2, 1}, // right field
    {0, 0, 0, 0, 0}, // designated hitter
};
const uint8_t fieldshifts[5] = {7, 10, 13, 16, 19}; // in attribute word 2

int32_t bits3(uint32_t word, int shift)
{
    return (int32_t)((word >> shift) & 7);
}

int32_t fieldside()
{
    return game.fieldteam == &game.players[10] ? 1 : 0;
}

int32_t rostercount(int32_t side)
{
    return game.nplayers[side] < ROSTERSIZE ? game.nplayers[side] : ROSTERSIZE;
}

int ispitcher(int32_t side, int32_t slot)
{
    return NaturalPosition(&game.attribs[side][slot]) == POS_P;
}

int injured(const PLAYER_ATTR *a)
{
    return GetConditionId(a) >= FIRSTINJURY;
}

// 1 when every roster player of the kind (pitchers or not) has appeared.
int allappeared(int32_t side, int pitchers)
{
    for (int32_t slot = 0; slot < rostercount(side); slot++)
        if (ispitcher(side, slot) == pitchers && !HasAppeared(side, slot)) return 0;
    return 1;
}

const PITCHER_ATTR *pitcherrecord(int32_t side, int32_t slot)
{
    if (slot < 0 || slot >= ROSTERSIZE) return nullptr;
    uint8_t idx = game.pitchidx[side][slot];
    return idx < STAFFSIZE ? &game.pitchers[side][idx] : nullptr;
}

int32_t stickgroup(uint16_t held)
{
    if (held & INPUT_UP) return GROUP_UP;
    if (held & INPUT_DOWN) return GROUP_DOWN;
    if (held & INPUT_LEFT) return GROUP_LEFT;
    if (held & INPUT_RIGHT) return GROUP_RIGHT;
    return GROUP_NONE;
}

int32_t heldbutton(uint16_t held)
{
    if (held & INPUT_BUTTON1) return 1;
    if (held & INPUT_BUTTON2) return 2;
    if (held & INPUT_BUTTON3) return 3;
    return 0;
}

// The first slot of the side with no player of its own that holds a
// button; the offence's may also control no player of the batting side.
uint8_t findmanager(int32_t side, int offence)
{
    for (int32_t s = 0; s < NUMSLOTS; s++) {
        const CONTROLLER_SLOT &c = game.slots[s];
        if (game.slotside[s] != side || c.player || !(c.held & BUTTONS)) continue;
        if (offence && !IsSlotExcludedAll(side, s)) continue;
        return (uint8_t)s;
    }
    return NOMANAGER;
}

int menuheld()
{
    return curoverlay == OVL_PAUSE || curoverlay == OVL_CONTROLLERS;
}

// ---- the defence ----

int moveoutfield(int32_t group)
{
    int changed = 0;
    for (uint8_t &s : game.ofsetting) {
        uint8_t before = s;
        switch (group) {
        case GROUP_UP:
            if (s >= 3) s = (uint8_t)(s - 3);
            break;
        case GROUP_DOWN:
            if (s <= 5) s = (uint8_t)(s + 3);
            break;
        case GROUP_LEFT:
            if (s % 3 != 0) s--;
            break;
        case GROUP_RIGHT:
            if (s % 3 != 2) s++;
            break;
        default: break;
        }
        changed |= s != before;
    }
    return changed;
}

uint8_t shiftinfield(int32_t group, uint8_t f)
{
    int basic = f == IF_NORMAL || f == IF_IN || f == IF_OUT;
    switch (group) {
    case GROUP_UP: return f == IF_IN ? IF_NORMAL : IF_OUT;
    case GROUP_DOWN: return f == IF_OUT ? IF_NORMAL : IF_IN;
    case GROUP_LEFT: return basic || f == IF_LEFT ? IF_LEFT : IF_NORMAL;
    case GROUP_RIGHT: return basic || f == IF_RIGHT ? IF_RIGHT : IF_NORMAL;
    default: return f;
    }
}

const uint8_t specialformations[4] = {IF_DOUBLEPLAY, IF_PREPBUNT, IF_NORMAL, IF_GUARDLINES};

void defensivecommand(int32_t group, int32_t button)
{
    int outfield = 0, infield = 0;
    uint8_t f = game.formation;
    if (button == 1)
        outfield = moveoutfield(group);
    else
        f = button == 2 ? shiftinfield(group, f) : specialformations[group];
    if (f != game.formation) {
        game.formation = f;
        infield = 1;
    }
    if (outfield) SetOutfieldPositioning(0, 0);
    if (infield) {
        SetInfieldFormation(f, 0);
        PositionFielders(POSMODE_SPOTS);
    }
    if (outfield || infield) PlayEffect(gamebankslot, SOUND_DONE);
}

// ---- the offence ----

// 1 when the command did something; 0 when it lacked its runner.
int offensivecommand(int32_t group, int32_t button)
{
    switch (group) {
    case GROUP_UP:
        game.approach = (uint8_t)(4 - button); // long ball, line drive, grounder
        game.buntlength = 0;
        return 1;
    case GROUP_DOWN: {
        FIELD_PLAYER *runner = GetRunnerOnBase(4 - button); // third, second, first
        if (!runner) return 0;
        CommitRunner(runner);
        return 1;
    }
    case GROUP_LEFT:
        game.buntlength = (uint8_t)button; // long, medium, short
        game.approach = 0;
        return 1;
    case GROUP_RIGHT:
        if (button == 1) {
            game.runstyle = (uint8_t)((game.runstyle + 1) % 3);
        } else if (button == 2) {
            game.takepitch = 1;
        } else {
            if (!GetRunnerOnBase(1)) return 0;
            game.hitandrun = 1;
            game.approach = game.buntlength = 0;
        }
        return 1;
    default: return 0;
    }
}

// The manager's slot of the side, kept from when it was found until its
// menu closes; NOMANAGER when there is none.
uint8_t takemanager(int32_t side, int offence)
{
    uint8_t &m = game.managerslot[side];
    if (m >= NUMSLOTS) m = findmanager(side, offence);
    return m;
}

// The popup and the slot: withdrawn with the stick centred or under the
// pause menu and the controller panel. Returns the stick's group while the
// menu stays.
int32_t stepmenu(int32_t side, int which, uint8_t manager)
{
    int32_t group = stickgroup(game.slots[manager].held);
    if (group == GROUP_NONE || menuheld()) {
        which ? HideOffenceStrategy() : HideDefenceStrategy();
        strategyset[which] = NOMANAGER;
        game.managerslot[side] = NOMANAGER;
        return GROUP_NONE;
    }
    strategyset[which] = (uint8_t)group;
    which ? ShowOffenceStrategy() : ShowDefenceStrategy();
    return group;
}

// Finds the healthy candidate with the best score and the injured one who
// returns first; the caller says how to score and who may come.
struct CANDIDATES {
    int32_t best = -1, bestscore = 0;
    int32_t hurt = -1, hurtend = 0;
    void consider(int32_t slot, const PLAYER_ATTR *a, int32_t score)
    {
        if (!injured(a)) {
            if (best < 0 || score > bestscore) best = slot, bestscore = score;
        } else {
            int32_t end = (int32_t)GetConditionEnd(a);
            if (hurt < 0 || end < hurtend) hurt = slot, hurtend = end;
        }
    }
    // The injured one comes only when he returns before the player he
    // would replace.
    int32_t choose(const PLAYER_ATTR *leaving) const
    {
        if (best >= 0) return best;
        if (hurt >= 0 && (int32_t)GetConditionEnd(leaving) > hurtend) return hurt;
        return -1;
    }
};

} // namespace

int32_t HasAppeared(int32_t side, int32_t slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return 0;
    return (game.batbox[side][slot].stats[BOX_GAME].hrword & BSF_APPEARED) != 0;
}

void ResetManagerMoves()
{
    game.managerslot[0] = game.managerslot[1] = NOMANAGER;
    strategyset[0] = strategyset[1] = NOMANAGER;
    game.managerlock = 0;
    defencelock = 0;
    game.newpitcher = 0;
    game.formation = IF_NORMAL;
    game.ofsetting[0] = game.ofsetting[1] = game.ofsetting[2] = OF_NORMAL;
    game.approach = game.buntlength = game.takepitch = game.hitandrun = 0;
    game.runstyle = 1;
    ClearMatchNotices();
}

int32_t IsHitAndRunOn()
{
    return game.hitandrun;
}

int32_t AnyButtonPressed()
{
    for (int32_t s = 0; s < NUMSLOTS; s++)
        if (game.slotside[s] < SIDE_NONE && (game.slots[s].pressed & BUTTONS)) return 1;
    return 0;
}

void RunDefensiveManager()
{
    int32_t side = fieldside();
    uint8_t m = takemanager(side, 0);
    if (m >= NUMSLOTS) {
        defencelock = 0;
        return;
    }
    int32_t group = stepmenu(side, 0, m);
    int32_t button = heldbutton(game.slots[m].held);
    if (!button) {
        defencelock = 0;
    } else if (group != GROUP_NONE && !defencelock) {
        defencelock = 1;
        defensivecommand(group, button);
    }
    SetPitchTimers(1);
}

void RunOffensiveManager()
{
    int32_t side = game.batside & 1;
    uint8_t m = takemanager(side, 1);
    if (m >= NUMSLOTS) {
        // Nobody holds a button: the next press is a new one.
        game.managerlock = 0;
        return;
    }
    uint16_t held = game.slots[m].held;
    int32_t group = stepmenu(side, 1, m);
    if (!(held & BUTTONS)) {
        game.managerlock = 0;
    } else if (group != GROUP_NONE && !game.managerlock) {
        game.managerlock = 1;
        PlayEffect(gamebankslot,
                   offensivecommand(group, heldbutton(held)) ? SOUND_DONE : SOUND_REFUSED);
    }
    SetPitchTimers(1);
}

void HideStrategyPopups()
{
    HideDefenceStrategy();
    HideOffenceStrategy();
    strategyset[0] = strategyset[1] = NOMANAGER;
    game.managerslot[0] = game.managerslot[1] = NOMANAGER;
}

int32_t RatePlayerForPosition(int32_t side, int32_t slot, int32_t position)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE || position < 0 || position > 9)
        return -1;
    const PLAYER_ATTR &a = game.attribs[side][slot];
    uint32_t own = NaturalPosition(&a);
    if ((position == POS_P) != (own == POS_P)) return -1;
    uint32_t w1 = a.word[1], w2 = a.word[2];
    int32_t bat = 5 * bits3(w1, 27) + 4 * bits3(w2, 0) + 5 * bits3(w2, 3) + 15 * bits3(w2, 25) +
                  2 * bits3(w2, 16);
    if (position == POS_P) bat = (gv.flags & GVF_DH) ? 0 : bat / 3;
    if (position == POS_DH) bat += 2 * bits3(w2, 3);
    int32_t r = bat;
    if (own == (uint32_t)position) r += 70;
    if (slot == 0 || NaturalPosition(&game.attribs[side][slot - 1]) != own) r += 20;
    for (int i = 0; i < 5; i++)
        r += fieldweights[position][i] * bits3(w2, fieldshifts[i]);
    return r;
}

int32_t RatePitches(int32_t side, int32_t slot)
{
    const PITCHER_ATTR *p = pitcherrecord(side, slot);
    if (!p) return 0;
    auto pitch = [p](PITCHER_FIELD f) { return (int32_t)GetPitcherField(*p, f); };
    int32_t r = p->stamina / 2;
    if (pitch(PF_PITCH1) < 5)
        r += 3 * pitch(PF_PITCH1) + 4 * pitch(PF_PITCH2) + 3 * pitch(PF_PITCH3) +
             3 * pitch(PF_PITCH4) + 3 * pitch(PF_PITCH5) + 2 * pitch(PF_PITCH6) +
             2 * pitch(PF_PITCH7);
    else
        r += 6 * pitch(PF_PITCH1) + 6 * pitch(PF_PITCH2) + 5 * pitch(PF_PITCH3) +
             6 * pitch(PF_PITCH4);
    return r + 5 * pitch(PF_PITCH8);
}

int32_t RateSubstitute(int32_t side, int32_t slot, int32_t position)
{
    int32_t r = RatePlayerForPosition(side, slot, position);
    if (r < 0 || position != POS_P) return r;
    return r + RatePitches(side, slot);
}

int32_t FindReliefPitcher(int32_t side, int32_t from, int32_t to)
{
    if (side < 0 || side > 1 || allappeared(side, 1)) return -1;
    FIELD_PLAYER *cur = &game.players[side * 10 + POS_P];
    int32_t curslot = (int32_t)(cur->bits & PB_SLOT);
    const PITCHER_ATTR *p = pitcherrecord(side, curslot);
    if (p && (int32_t)p->stamina >= 16 * (int32_t)GetPitcherField(*p, PF_STAMINA) + 15 &&
        !injured(cur->attr))
        return -1;

    CANDIDATES c;
    if (from >= rostercount(side)) from = rostercount(side) - 1;
    for (int32_t slot = from; slot >= to && slot >= 0; slot--) {
        if (!ispitcher(side, slot) || HasAppeared(side, slot)) continue;
        // A pitcher beyond the staff's records has no stamina to pitch with.
        const PITCHER_ATTR *q = pitcherrecord(side, slot);
        if (q) c.consider(slot, &game.attribs[side][slot], q->stamina);
    }
    return c.choose(cur->attr);
}

void ChangePitcherIfTired()
{
    int32_t side = fieldside();
    if (IsSideControlled(side)) return;
    int32_t chosen = FindReliefPitcher(side, ROSTERSIZE - 1, BULLPEN);
    if (chosen >= 0) ReplacePlayer(side, POS_P, chosen);
}

int32_t FindSubstitute(int32_t side, int32_t position)
{
    if (side < 0 || side > 1 || position < 0 || position > 9) return -1;
    if (allappeared(side, 0)) {
        printdebug("NO SUB PLAYER AVAIL!!!!!!");
        return -1;
    }
    FIELD_PLAYER *p = &game.players[side * 10 + position];
    int32_t own = (int32_t)(p->bits & PB_SLOT);
    int pulled = 0;
    if (game.inning >= 6 && own < ROSTERSIZE) {
        uint32_t errors = GetBattingCounter(game.batbox[side][own].stats[BOX_GAME], BC_ERRORS);
        if (errors > 0) pulled = (NextRandom() & 0x7FFF) < (errors >= 3 ? 3276u : 655u);
    }
    if (!pulled && !injured(p->attr)) return -1;

    CANDIDATES c;
    for (int32_t slot = 0; slot < rostercount(side); slot++) {
        if (slot == own || ispitcher(side, slot) || HasAppeared(side, slot)) continue;
        c.consider(slot, &game.attribs[side][slot], RateSubstitute(side, slot, position));
    }
    return c.choose(p->attr);
}

void SubstituteIfNeeded(int32_t side, int32_t position)
{
    int32_t chosen = FindSubstitute(side, position);
    if (chosen >= 0) ReplacePlayer(side, position, chosen);
}

void CheckComputerSubstitutions()
{
    int32_t last = (gv.flags & GVF_DH) ? POS_DH : POS_RF;
    for (int32_t side = 0; side < 2; side++) {
        if (IsSideControlled(side)) continue;
        for (int32_t position = 0; position <= last; position++)
            if (position != POS_P) SubstituteIfNeeded(side, position);
    }
}
