// manager.cpp - the managers' strategy commands and the computer manager's
// pitching changes and substitutions.
#include "manager.h"
#include "game/control.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "fieldpos.h"
#include "formation.h"
#include "rules/injury.h"
#include "field/input.h"
#include "pitchdec.h"
#include "cpubat.h"
#include "game/ratings.h"
#include "subst.h"
#include "cmn/debug.h"
#include "game/game.h"
#include "game/random.h"
#include "pc/machine.h"
#include "runners.h"
#include "runctl.h"
#include "rules/choices.h"
#include "playrules.h"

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

int32_t fieldside()
{
    return game.fieldteam == &game.players[10] ? 1 : 0;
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
    for (uint8_t &s : game.mgr.ofsetting) {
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
    uint8_t f = game.mgr.formation;
    if (button == 1)
        outfield = moveoutfield(group);
    else
        f = button == 2 ? shiftinfield(group, f) : specialformations[group];
    if (f != game.mgr.formation) {
        game.mgr.formation = f;
        infield = 1;
    }
    if (outfield) SetOutfieldPositioning(0, 0);
    if (infield) {
        SetInfieldFormation(f, 0);
        PositionFielders(POSMODE_SPOTS);
    }
    if (outfield || infield) hooks.playeffect(BANK_GAME, SOUND_DONE);
}

// ---- the offence ----

// 1 when the command did something; 0 when it lacked its runner.
int offensivecommand(int32_t group, int32_t button)
{
    switch (group) {
    case GROUP_UP:
        game.mgr.approach = (uint8_t)(4 - button); // long ball, line drive, grounder
        game.mgr.buntlength = 0;
        return 1;
    case GROUP_DOWN: {
        FIELD_PLAYER *runner = GetRunnerOnBase(4 - button); // third, second, first
        if (!runner) return 0;
        CommitRunner(runner);
        return 1;
    }
    case GROUP_LEFT:
        game.mgr.buntlength = (uint8_t)button; // long, medium, short
        game.mgr.approach = 0;
        return 1;
    case GROUP_RIGHT:
        if (button == 1) {
            game.run.runstyle = (uint8_t)((game.run.runstyle + 1) % 3);
        } else if (button == 2) {
            game.mgr.takepitch = 1;
        } else {
            if (!GetRunnerOnBase(1)) return 0;
            game.mgr.hitandrun = 1;
            game.mgr.approach = game.mgr.buntlength = 0;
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

} // namespace

void ResetManagerMoves()
{
    game.managerslot[0] = game.managerslot[1] = NOMANAGER;
    strategyset[0] = strategyset[1] = NOMANAGER;
    game.mgr.managerlock = 0;
    defencelock = 0;
    game.newpitcher = 0;
    game.mgr.formation = IF_NORMAL;
    game.mgr.ofsetting[0] = game.mgr.ofsetting[1] = game.mgr.ofsetting[2] = OF_NORMAL;
    game.mgr.approach = game.mgr.buntlength = game.mgr.takepitch = game.mgr.hitandrun = 0;
    game.run.runstyle = 1;
    ClearMatchNotices();
}

int32_t IsHitAndRunOn()
{
    return game.mgr.hitandrun;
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
        game.mgr.managerlock = 0;
        return;
    }
    uint16_t held = game.slots[m].held;
    int32_t group = stepmenu(side, 1, m);
    if (!(held & BUTTONS)) {
        game.mgr.managerlock = 0;
    } else if (group != GROUP_NONE && !game.mgr.managerlock) {
        game.mgr.managerlock = 1;
        int done = offensivecommand(group, heldbutton(held));
        hooks.playeffect(BANK_GAME, done ? SOUND_DONE : SOUND_REFUSED);
        // The batter's plan of this pitch was made before the order came:
        // he plans it again with the order in force.
        if (done) PlanCpuBatter();
    }
    SetPitchTimers(1);
}

void ClearPitchOrders()
{
    game.mgr.buntlength = game.mgr.takepitch = game.mgr.hitandrun = 0;
}

void ClearOffensiveOrders()
{
    ClearPitchOrders();
    game.mgr.approach = 0;
}

void HideStrategyPopups()
{
    HideDefenceStrategy();
    HideOffenceStrategy();
    strategyset[0] = strategyset[1] = NOMANAGER;
    game.managerslot[0] = game.managerslot[1] = NOMANAGER;
}

namespace
{

// The current stamina below which the computer's manager takes his pitcher
// out: the game's starter goes as deep as playrules.starterstays lets him,
// a reliever to the design's line; neither is left in to pitch wild.
int32_t tiredline(int32_t side, const PITCHER_ATTR &p)
{
    FIELD_PLAYER *cur = &game.players[side * 10 + POS_P];
    int32_t line =
        (cur->bits & PB_SLOT) == game.starter[side] ? playrules.starterstays : ReliefLine(p);
    return line > (int32_t)WILDSTAMINA ? line : (int32_t)WILDSTAMINA;
}

} // namespace

void ChangePitcherIfTired()
{
    int32_t side = fieldside();
    if (IsSideControlled(side)) return;
    const PITCHER_ATTR *p = MoundPitcher(side);
    int hurt = ConditionId(game.players[side * 10 + POS_P].attr) >= FIRSTINJURY;
    if (p && (int32_t)p->stamina >= tiredline(side, *p) && !hurt) return;
    int32_t chosen = PickReliefPitcher(side, ROSTERSIZE - 1, BULLPEN, 0);
    // The bullpen used up, a pitcher who throws wild (spent or hurt) would
    // walk batter after batter for the rest of the game: a rested starter
    // of the rotation relieves him.
    if (chosen < 0 && (!p || p->stamina < WILDSTAMINA || hurt))
        chosen = PickReliefPitcher(side, BULLPEN - 1, 0, 1);
    if (chosen >= 0) ReplacePlayer(side, POS_P, chosen);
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
