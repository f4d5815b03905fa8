// substitute.cpp - one player for another at a field position, as the
// match's managers and the league's line-up changes make it.
#include "substitute.h"
#include "record.h"
#include "rulehooks.h"
#include "stats.h"
#include "game/game.h"
#include "game/ratings.h"

namespace
{

int validside(int32_t side)
{
    return side == 0 || side == 1;
}

// Roster places beyond the roster's count are empty: nobody may come from
// them.
int validslot(int32_t side, int32_t slot)
{
    return validside(side) && slot >= 0 && slot < game.nplayers[side] && slot < ROSTERSIZE;
}

int ispitcher(int32_t side, int32_t slot)
{
    return NaturalPosition(&game.attribs[side][slot]) == POS_P;
}

void enterreliever(int32_t side, int32_t slot)
{
    NoteRelieverEntry(side, slot);
    game.curpitcher[side] = (uint8_t)slot;
    game.newpitcher = 1;
}

} // namespace

int32_t SubstitutePlayer(int32_t side, int32_t position, int32_t slot)
{
    if (!validslot(side, slot) || position < 0 || position > 9) return 0;
    FIELD_PLAYER *p = &game.players[side * 10 + position];
    int32_t old = (int32_t)(p->bits & PB_SLOT);
    if (old == slot) return 0;
    int running = game.matchstate == MATCH_RUNNING;
    if (running && old < ROSTERSIZE) game.batbox[side][old].stats[BOX_GAME].hrword |= BSF_LEFTGAME;

    p->bits = (p->bits & ~PB_SLOT) | (uint32_t)slot;
    p->attr = &game.attribs[side][slot];
    if (rulehooks.marksubstituted) rulehooks.marksubstituted(p);

    if (position == POS_P) {
        int oldpitcher = old < ROSTERSIZE && ispitcher(side, old);
        if (!ispitcher(side, slot)) {
            JudgeSave(side, old);
        } else {
            if (oldpitcher) JudgeSave(side, old);
            enterreliever(side, slot);
        }
    }
    if (running) NotePlayerAppeared(p);
    if (rulehooks.clearplaylog) rulehooks.clearplaylog(p);
    return 1;
}
