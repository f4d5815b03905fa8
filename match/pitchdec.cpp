// pitchdec.cpp - the pitching decisions: the pitch timers, the pitch's
// rating and speed, the computer's choice, and the pitchers of record.
#include "pitchdec.h"

#include "field/input.h"
#include "pending.h"
#include "ratings.h"
#include "game/stats.h"
#include "cmn/debug.h"
#include "game/game.h"
#include "game/random.h"
#include "injury.h"

namespace
{

// Miles per hour by rating 0..7, one row a family of pitches.
const int32_t speedrows[7][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {78, 81, 83, 85, 87, 89, 92, 95}, // 1 fastball
    {71, 74, 76, 78, 81, 83, 85, 87},                                   // 2 the derby's fastball
    {71, 74, 76, 78, 80, 82, 84, 87},                                   // 3
    {69, 72, 74, 75, 78, 80, 83, 85},                                   // 4
    {65, 68, 70, 72, 74, 76, 78, 82},                                   // 5
    {57, 59, 61, 62, 63, 64, 66, 68},                                   // 6 the slowest
};

// The attribute field rating each pitch type 0..8.
const PITCHER_FIELD typefields[9] = {
    PF_PITCH1, PF_PITCH3, PF_PITCH5, PF_PITCH8, PF_PITCH4,
    PF_PITCH2, PF_PITCH7, PF_PITCH6, PF_PITCH1,
};

// The computer's pitches; types 3 and 8 are never its choice.
const int32_t cpupitches[7] = {0, 1, 2, 4, 5, 6, 7};

int32_t fieldside()
{
    return game.batside ? 0 : 1;
}

// The pitcher index of a roster slot; STAFFSIZE or more for none.
int32_t staffindex(int32_t side, int32_t slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return STAFFSIZE;
    return game.pitchidx[side][slot];
}

PITCHER_ATTR *currentpitcher()
{
    int32_t side = fieldside();
    int32_t idx = staffindex(side, game.curpitcher[side]);
    return idx < STAFFSIZE ? &game.pitchers[side][idx] : nullptr;
}

int32_t ishuman()
{
    return game.pitcher && game.pitcher->slot;
}

int32_t runnerson()
{
    return game.runners[1] || game.runners[2] || game.runners[3];
}

int32_t lead(int32_t side)
{
    return game.linescore[side][0] - game.linescore[side ^ 1][0];
}

const PITCHING_STATS &gamebox(int32_t side, int32_t idx)
{
    return game.pitchbox[side][idx].stats[BOX_GAME];
}

// Outs, strikeouts, putouts and assists, less 4 for each earned run and 2
// for each walk.
int32_t gamescore(int32_t side, int32_t slot, int32_t idx)
{
    const PITCHING_STATS &p = gamebox(side, idx);
    const BATTING_STATS &b = game.batbox[side][slot].stats[BOX_GAME];
    return GetPitchingCounter(p, PC_OUTS) + GetPitchingCounter(p, PC_STRIKEOUTS) +
           (int32_t)GetBattingCounter(b, BC_PUTOUTS) + (int32_t)GetBattingCounter(b, BC_ASSISTS) -
           4 * GetPitchingCounter(p, PC_EARNEDRUNS) - 2 * GetPitchingCounter(p, PC_WALKS);
}

// The stick's base for a pickoff: up second, down home, left third, right
// first; 16 when centred.
int32_t pickoffbase(uint32_t held)
{
    if (held & INPUT_UP) return 2;
    if (held & INPUT_DOWN) return 0;
    if (held & INPUT_LEFT) return 3;
    if (held & INPUT_RIGHT) return 1;
    return 16;
}

// The pitch of a human pitcher, -1 for none this tick (a pickoff is
// chosen instead with button 2). Left and right mean the break toward
// that side, so they swap with the throwing hand.
int32_t choosehuman(FIELD_PLAYER *p)
{
    const CONTROLLER_SLOT *s = p->slot;
    if (game.shufflehold > 14) return -1;
    if (game.menubutton3) {
        if (s->held & INPUT_BUTTON3) return -1;
        game.menubutton3 = 0;
    }
    if (!IsPitchAllowed()) return -1;
    int32_t left = (int32_t)ThrowsLeft(p->attr);
    if ((s->held & INPUT_BUTTON2) && game.button2hold <= 14) {
        int32_t base = pickoffbase(s->held);
        if (base != 16 && game.pickoff == 16) {
            game.pickoff = (uint8_t)base;
            PITCHER_ATTR *a = currentpitcher();
            if (a && a->stamina > 0) a->stamina--;
        }
        return -1;
    }
    if (s->pressed & INPUT_BUTTON1) {
        if (s->held & INPUT_UP) return PT_CHANGEUP;
        if (s->held & INPUT_RIGHT) return left ? PT_BREAKOUT : PT_BREAKIN;
        if (s->held & INPUT_LEFT) return left ? PT_BREAKIN : PT_BREAKOUT;
        return PT_FASTBALL;
    }
    if (s->pressed & INPUT_BUTTON3) {
        if (s->held & INPUT_UP) return PT_KNUCKLE;
        if (s->held & INPUT_DOWN) return PT_SINKER;
        if (s->held & INPUT_LEFT) return left ? PT_SLOT : PT_DROP;
        if (s->held & INPUT_RIGHT) return left ? PT_DROP : PT_SLOT;
        // Button 3 alone is the change-up once it is held.
        return -1;
    }
    if (s->held & INPUT_BUTTON3) return PT_CHANGEUP;
    return -1;
}

int32_t choosecpu()
{
    if (IsManagerActive(0) || IsManagerActive(1) || !IsPitchAllowed()) return -1;
    return cpupitches[(NextRandom() & 0x7FFF) % 7];
}

void marksave(int32_t side, int32_t slot)
{
    int32_t idx = staffindex(side, slot);
    if (idx < STAFFSIZE) game.saveflags[side][idx] |= SAVE_MARKED;
}

} // namespace

void SetPitchTimers(int32_t type)
{
    int32_t now = game.frames;
    if (type == 2) {
        game.readydelay = game.pitchclock = now + 240;
        return;
    }
    int32_t human = ishuman();
    if (type == 1) game.pitchclock = now + (human ? 120 : 360);
    if (human)
        game.readydelay = now + (runnerson() ? 30 : 20);
    else
        game.readydelay = now + (runnerson() ? 180 : 80);
}

int32_t IsPitchAllowed()
{
    return game.readydelay < game.frames || game.pitchclock < game.frames;
}

int32_t GetPitchRating(int32_t type)
{
    if (type >= 9 && type <= 11) return 7;
    if (type < 0 || type > 11) {
        printdebug("No pitch found!");
        return 0;
    }
    const PITCHER_ATTR *p = currentpitcher();
    return p ? (int32_t)GetPitcherField(*p, typefields[type]) : 0;
}

int32_t GetPitchSpeed(int32_t type)
{
    int32_t r = GetPitchRating(type);
    const PITCHER_ATTR *p = currentpitcher();
    int32_t stamina = p ? p->stamina : 0;
    if (stamina < 32)
        r = 0;
    else if (stamina < 64 && r > 1)
        r = 2;
    int32_t base;
    switch (type) {
    case 0: base = speedrows[game.derbymode ? 2 : 1][r]; break;
    case 1: base = ((speedrows[1][r] - 2 * r - 2) * 55705 + 32768) >> 16; break;
    case 2:
    case 7: base = speedrows[3][r]; break;
    case 3: base = speedrows[6][r]; break;
    case 4: base = speedrows[4][r]; break;
    case 5:
    case 6: base = speedrows[5][r]; break;
    case 8: base = speedrows[1][r] + 5; break;
    default: base = 75; break;
    }
    return base + (int32_t)(NextRandom() & 7) - 3;
}

void RestartPitchTimers()
{
    SetPitchTimers(2);
}

int32_t IsManagerActive(int32_t side)
{
    int32_t slot = game.managerslot[side & 1];
    // A slot number left from another match or a slot no longer playing for
    // the side is no manager: the computer pitcher would wait for ever.
    return slot < NUMSLOTS && game.slotside[slot] == (side & 1);
}

int32_t ChoosePitch()
{
    FIELD_PLAYER *p = game.pitcher;
    int32_t type = p && p->slot ? choosehuman(p) : choosecpu();
    if (type < 0) return 0;
    game.pitchkind = (uint8_t)type;
    game.pitchspeed = GetPitchSpeed(type);
    game.pitchtempo = (game.pitchspeed * 25 - 500) / 64;
    game.newpitcher = 0;
    RollPitchInjury(p, type);
    return 1;
}

void NoteLeadChange(int32_t slot)
{
    int32_t tied = lead(0) == 0;
    // A run charged to nobody while a side leads still leaves a lead to be
    // won or lost: charge the pitcher on the mound, or a decided game could
    // end with no winning pitcher.
    if (slot == NORECORD && !tied) slot = game.curpitcher[fieldside()];
    if (tied || slot == NORECORD) {
        game.potwinner[0] = game.potwinner[1] = NORECORD;
        game.potloser[0] = game.potloser[1] = NORECORD;
        game.savepitcher = NORECORD;
        for (auto &side : game.saveflags)
            for (uint8_t &f : side)
                f &= (uint8_t) ~(SAVE_CHANCE | SAVE_TYINGNEAR | SAVE_TYINGNEARBIG);
        return;
    }
    int32_t bat = game.batside & 1;
    if (lead(bat) != 1) return;
    game.potwinner[bat] = game.curpitcher[bat];
    game.potloser[bat ^ 1] = (uint8_t)slot;
    printdebug("New pot winner %d, New loser %d", game.potwinner[bat], slot);
}

void NoteRelieverEntry(int32_t side, int32_t slot)
{
    int32_t idx = staffindex(side, slot);
    if (idx >= STAFFSIZE) return;
    int32_t l = lead(side);
    if (l <= 0) return;
    uint8_t &f = game.saveflags[side][idx];
    f |= SAVE_CHANCE;
    int32_t r = 0;
    if (side != game.batside)
        for (int base = 1; base <= 3; base++)
            if (game.runners[base]) r++;
    if (l - r <= 2) f |= l > 3 ? SAVE_TYINGNEARBIG : SAVE_TYINGNEAR;
}

void JudgeSave(int32_t side, int32_t slot)
{
    int32_t idx = staffindex(side, slot);
    if (idx >= STAFFSIZE) return;
    uint8_t &f = game.saveflags[side][idx];
    const PITCHING_STATS &p = gamebox(side, idx);
    int32_t outs = GetPitchingCounter(p, PC_OUTS);
    int32_t era = CalcEra(GetPitchingCounter(p, PC_EARNEDRUNS), outs);
    int32_t lost = outs == 0;
    if (f & SAVE_TYINGNEAR)
        lost |= outs < 3;
    else if (f & SAVE_TYINGNEARBIG)
        lost |= outs < 9 || era > 163840; // 2.5 in 16.16
    if (lost) f &= (uint8_t)~SAVE_CHANCE;
    if (f & SAVE_CHANCE) game.savepitcher = (uint8_t)slot;
}

void JudgeCurrentPitcherSave(int32_t side)
{
    JudgeSave(side, game.curpitcher[side & 1]);
}

void EnterPitcher(int32_t side, int32_t slot)
{
    side &= 1;
    NoteRelieverEntry(side, slot);
    game.curpitcher[side] = (uint8_t)slot;
    game.newpitcher = 1;
}

void ChangePitchers(int32_t side, int32_t slot)
{
    JudgeCurrentPitcherSave(side);
    EnterPitcher(side, slot);
}

int32_t FindReliefWinner(int32_t side)
{
    int32_t winner = NORECORD;
    for (int32_t slot = 0; slot < ROSTERSIZE; slot++) {
        int32_t idx = staffindex(side, slot);
        if (idx >= STAFFSIZE || !(game.saveflags[side][idx] & SAVE_CHANCE)) continue;
        if (gamescore(side, slot, idx) > 0) winner = slot;
    }
    return winner == NORECORD ? game.starter[side] : winner;
}

void DecidePitchersOfRecord(int32_t w)
{
    if (w < 0 || w > 1) {
        game.winpitcher = game.losepitcher = NORECORD;
        game.winside = game.loseside = SIDE_NONE;
        return;
    }
    int32_t l = w ^ 1;
    JudgeCurrentPitcherSave(w);
    int32_t win = game.potwinner[w];
    int32_t starter = game.starter[w];
    if (win == starter && game.inning > 3) {
        int32_t idx = staffindex(w, starter);
        int32_t outs = idx < STAFFSIZE ? GetPitchingCounter(gamebox(w, idx), PC_OUTS) : 0;
        if (outs <= game.inning * 3 / 2) {
            marksave(w, starter);
            win = FindReliefWinner(w);
        }
    }
    int32_t lose = game.potloser[l];
    game.winpitcher = (uint8_t)win;
    game.winside = (uint8_t)w;
    game.losepitcher = (uint8_t)lose;
    game.loseside = (uint8_t)l;
    printdebug("Winning Pitcher %d for teamid %d", win, game.team[w]);
    printdebug("Losing Pitcher %d for teamid %d", lose, game.team[l]);
    if (win != NORECORD) CreditWin(w, win);
    if (lose != NORECORD) ChargeLoss(l, lose);
    if (game.savepitcher != NORECORD && game.savepitcher != win) marksave(w, game.savepitcher);
}

void SetPitchersOfRecord(int32_t slot)
{
    uint8_t s = (uint8_t)slot;
    game.potwinner[0] = game.potwinner[1] = game.potloser[0] = game.potloser[1] = s;
    game.winpitcher = game.losepitcher = game.savepitcher = s;
}
