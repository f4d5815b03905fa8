// phscore.cpp - the statistics of a finished pitch or play, credited once
// after the ball is dead: the batter's result, the runs, the outs, the
// steals and the error.
#include "phstate.h"
#include "runners.h"
#include "game/stats.h"
#include "movement.h"
#include "game/game.h"
#include "pitchdec.h"
#include "rules/stats.h"
#include "rules/record.h"

namespace
{

// Scorecard codes of the play log, by the batter's result and for the
// runners: the batter's hit by the bases reached, the walks, reaching on an
// error or a fielder's choice, the strikeout; a batter put out on a ball in
// play takes the catch's code (fly, pop-up, ground, line). A run scored and
// a stolen base have codes of their own.
enum : int32_t {
    CARD_SINGLE = 1,
    CARD_DOUBLE = 2,
    CARD_TRIPLE = 3,
    CARD_HOMERUN = 4,
    CARD_WALK = 5,
    CARD_HITBYPITCH = 6,
    CARD_REACHED = 7, // on an error or a fielder's choice
    CARD_RUN = 8,
    CARD_STRIKEOUT = 9,
    CARD_STOLEN = 14,
};

// The batter's code, with the batted ball's kind when he put it in play
// and his out's order when he was put out.
void card(FIELD_PLAYER *b, int32_t code)
{
    WritePlayLog(b, code, game.play.hitcontact ? game.hitkind : -1, (b->bits & PB_OUT) ? 1 : -1, -1);
}

void bump(uint8_t &counter)
{
    if (counter < 255) counter++;
}

FIELD_PLAYER *fieldpitcher()
{
    return game.pitcher;
}

// A hit by the furthest base reached: single, double, triple or home run,
// with its hit allowed and the side's line-score hit.
void credithit(FIELD_PLAYER *b, int32_t base)
{
    static const int32_t HITS[5] = {BS_SINGLES, BS_SINGLES, BS_DOUBLES, BS_TRIPLES, BS_HOMERUNS};
    static const int32_t CARDS[5] = {CARD_SINGLE, CARD_SINGLE, CARD_DOUBLE, CARD_TRIPLE,
                                     CARD_HOMERUN};
    AddBattingStat(b, nullptr, HITS[base > 4 ? 4 : base]);
    card(b, CARDS[base > 4 ? 4 : base]);
    if (base >= 4) bump(game.linescore[game.batside][3]);
    AddPitchingStat(fieldpitcher(), nullptr, PS_HITS);
    bump(game.linescore[game.batside][1]);
}

void completed()
{
    game.play.atbatover = 1;
    game.play.firstpitch = 0;
}

// A fielder's choice: the fielders' flag, or a batter safe on a play on
// which they put out a runner ahead of him instead.
int fielderschoice(const FIELD_PLAYER *b)
{
    if (game.fld.fielderschoice) return 1;
    if (b->bits & PB_OUT) return 0;
    for (int i = 1; i < 4; i++)
        if (game.runners[i] && (game.runners[i]->bits & PB_OUT)) return 1;
    return 0;
}

void inplay(FIELD_PLAYER *b)
{
    completed();
    int clean = !game.play.errorflag && !fielderschoice(b);
    if (!(b->bits & PB_OUT)) {
        AddBattingStat(b, nullptr, BS_ATBATS);
        int32_t reached = b->touchedbase > b->lastbase ? b->touchedbase : b->lastbase;
        if (clean && reached >= 1)
            credithit(b, reached);
        else if (!clean)
            card(b, CARD_REACHED);
        return;
    }
    // Put out after reaching base safely: the hit stands.
    if (clean && !game.play.outbeforefirst && !game.flyout && b->touchedbase >= 1 &&
        b->touchedbase <= 3) {
        AddBattingStat(b, nullptr, BS_ATBATS);
        credithit(b, b->touchedbase);
        return;
    }
    LogCatchResult(b);
    card(b, -1);
    if (game.run.runneradvanced && game.count[2] < 3)
        AddBattingStat(b, nullptr, BS_SACFLIES);
    else
        AddBattingStat(b, nullptr, BS_ATBATS);
}

// The play made the third out in a way that lets no run of it count: a
// caught fly, the batter out before first, or a forced runner out short of
// his next base.
int norunsonplay()
{
    if (!game.play.hitcontact || game.count[2] < 3) return 0;
    if (game.flyout || game.play.outbeforefirst) return 1;
    for (int i = 1; i < 4; i++) {
        int forced = 1;
        for (int k = 1; k < i; k++)
            if (!game.runners[k]) forced = 0;
        FIELD_PLAYER *r = game.runners[i];
        if (forced && r && (r->bits & PB_OUT) && r->lastbase <= game.play.startbase[i]) return 1;
    }
    return 0;
}

int scored(const FIELD_PLAYER *r)
{
    if (!r || (r->bits & PB_OUT) || r->lastbase < 4) return 0;
    // With three outs a run counts only when he touched home first.
    return game.count[2] < 3 || (r->bits & RB_SCORED);
}

} // namespace

void ScoreBatter()
{
    FIELD_PLAYER *b = game.batter;
    if (!b) return;
    if (game.foulseen) {
        if (game.play.batterout) {
            AddBattingStat(b, nullptr, BS_ATBATS);
            AddBattingStat(b, nullptr, BS_STRIKEOUTS);
            WritePlayLog(b, CARD_STRIKEOUT, -1, 1, -1);
            completed();
        } else if (b->bits & PB_OUT) {
            // Put out on the bases while the ball was still in the air (he
            // passed the runner ahead of him) before it came down foul: his
            // out stands and ends his time at bat. Left up, the out batter
            // would be counted out again at every later pitch to him.
            AddBattingStat(b, nullptr, BS_ATBATS);
            card(b, -1);
            completed();
        }
        return;
    }
    if (game.count[0] >= 3 && !game.play.hitcontact) {
        AddBattingStat(b, nullptr, BS_ATBATS);
        AddBattingStat(b, nullptr, BS_STRIKEOUTS);
        WritePlayLog(b, CARD_STRIKEOUT, -1, 1, -1);
        completed();
        return;
    }
    if (game.play.walk) {
        AddBattingStat(b, nullptr, BS_WALKS);
        AddPitchingStat(fieldpitcher(), nullptr, PS_WALKS);
        card(b, game.hitbatter ? CARD_HITBYPITCH : CARD_WALK);
        completed();
        return;
    }
    if (game.play.hitcontact) inplay(b);
}

void ScoreRuns()
{
    if (game.foulseen || norunsonplay()) return;
    int32_t side = game.batside, field = FieldSide();
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!scored(r)) continue;
        AddBattingStat(r, nullptr, BS_RUNS);
        // The batter's own box keeps his result (a home run scores him).
        if (i > 0) WritePlayLog(r, CARD_RUN, -1, -1, -1);
        if (game.play.atbatover && game.playouts < 2) AddBattingStat(game.batter, nullptr, BS_RBI);
        uint8_t responsible = game.play.respitcher[r->index];
        ChargeEarnedRun(field, responsible);
        if (game.inning <= MAXINNINGS) bump(game.runsbyinning[side][game.inning]);
        bump(game.linescore[side][0]);
        game.play.showpanel5 = 1;
        NoteLeadChange(responsible);
    }
}

void ScoreOuts()
{
    // Every out of the play stands on a runner of its slots: the slots are
    // rebuilt only between plays, and two runners sharing a base are
    // settled before the statistics.
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (r && (r->bits & PB_OUT)) AddPitchingStat(fieldpitcher(), nullptr, PS_OUTS);
    }
}

void ScoreSteals()
{
    if (game.foulseen || (game.play.atbatover && !game.struckout)) return;
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!r) continue;
        if (r->bits & PB_OUT) {
            AddBattingStat(r, nullptr, BS_CAUGHT);
            continue;
        }
        int32_t reached = r->lastbase > 4 ? 4 : r->lastbase;
        for (int32_t b = game.play.startbase[i]; b < reached; b++) {
            AddBattingStat(r, nullptr, BS_STOLEN);
            WritePlayLog(r, CARD_STOLEN, -1, -1, -1);
        }
    }
}

void ScoreError()
{
    if (!game.play.errorflag || game.play.errorcharged) return;
    FIELD_PLAYER *b = game.batter;
    if (b && (b->bits & PB_OUT) && b->lastbase == 0 && b->touchedbase == 0 && game.play.hitcontact)
        return;
    int32_t field = FieldSide();
    bump(game.linescore[field][2]);
    ChargeError(field, game.play.errorslot);
}
