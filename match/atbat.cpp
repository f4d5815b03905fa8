// atbat.cpp - the small rules of the at-bat the pitch and play phases
// call: the game's end, the pitch's call, the hit batsman, the foul strike
// and the radar gun.
#include "atbat.h"
#include "match/hooks.h"
#include "match/overlay.h"

#include "animeng.h"
#include "animev.h"
#include "ballflight.h"
#include "batting.h"
#include "fieldpos.h"
#include "hitgen.h"
#include "game/game.h"
#include "runners.h"
#include "rules/stats.h"

namespace
{

constexpr int16_t ANIM_HITBYPITCH = 108;
constexpr int32_t PITCHSTAT_STRIKEOUT = 5;

int32_t homeruns()
{
    return game.linescore[SIDE_HOME][0];
}
int32_t visitorruns()
{
    return game.linescore[SIDE_AWAY][0];
}

int32_t anyrunner()
{
    return game.runners[1] || game.runners[2] || game.runners[3];
}

// The pitch's place as the play-by-play names it: the side 0..3 seen from
// the batter, plus 4 level with the zone or 8 below it.
int32_t spokenplace()
{
    // Example: pitchloc 0x0B with batleft 0 gives side 4-3 = 1, and (0x0B & 0x18) >> 1 adds 4,
    // giving 5; side 0 mirrored to 4 is clamped back to 3.
    int32_t side = game.pitchloc & 7;
    if (!game.batleft) side = 4 - side;
    if (side > 3) side = 3;
    if (side < 0) side = 0;
    return side + ((game.pitchloc & 0x18) >> 1);
}

} // namespace

int32_t IsGameOver()
{
    // Until the inning reaches both the scheduled count and the limit, the game cannot end,
    // whatever the score.
    if (game.inning < game.schedinnings && game.inning < game.inninglimit) return 0;
    int32_t outs = game.count[2];
    // With the visitors batting, only the third out with the home team ahead ends it.
    if (game.batside == SIDE_AWAY) return outs >= 3 && homeruns() > visitorruns();
    // With the home team batting, any home lead ends it at once; otherwise the third out ends it
    // when the visitors lead or the inning limit is reached, so a tie at the limit also ends it.
    if (homeruns() > visitorruns()) return 1;
    return outs >= 3 && (visitorruns() > homeruns() || game.inning >= game.inninglimit);
}

int32_t HomeNotAhead()
{
    return visitorruns() >= homeruns();
}

void AnnouncePitchResult()
{
    FIELD_PLAYER *b = game.batter;
    int32_t retired = b && (b->bits & PB_OUT);
    // r is the outcome code: 1 hit batter, 2 four balls, on three strikes 5 for the third out, 4
    // swinging, 3 taken, 6 any other retired batter, and 0 when the pitch settled nothing.
    int32_t r = 0;
    if (game.hitbatter)
        r = 1;
    else if (game.count[1] >= 4)
        r = 2;
    else if (game.count[0] >= 3)
        r = game.count[2] >= 3 ? 5 : game.ctl.swung ? 4 : 3;
    else if (retired)
        r = 6;
    // A swing of kind 3 that neither retired nor hit the batter speaks the bunt line and overrides
    // the code with 7.
    if (game.ctl.swung && game.swingkind == 3 && !retired && !game.hitbatter) {
        hooks.announcebunt(0, 0, LookupSpeechNumber(b));
        r = 7;
    }
    if (game.pitchkind != 12)
        hooks.announcepitch(LookupSpeechNumber(b), LookupSpeechNumber(game.pitcher), game.pitchkind,
                            spokenplace(), game.count[1], game.count[0], r);
    // The score is spoken only when the code is nonzero.
    if (r) hooks.announcescore(homeruns(), visitorruns());
}

void HitByPitch()
{
    hooks.crowdcue("BOO");
    FIELD_PLAYER *b = game.batter;
    if (b) {
        SetAnimation(&b->anim, ANIM_HITBYPITCH, KEEPDIR, 0);
        SetEventCallback(&b->anim, EvBatterWalks, 0);
    }
    hooks.playeffect(BANK_GAME, 10);
    // ReflectBall bounces the ball back off the batter and redraws its path before the forced
    // runners are marked and code 1 is announced.
    FieldersWatchBatter();
    ReflectBall();
    MarkForcedRunners();
    AnnouncePitchResult();
}

void AddFoulStrike()
{
    // Below two strikes, every foul adds one.
    if (game.count[0] < 2) {
        game.count[0]++;
        return;
    }
    // At two strikes a foul adds nothing unless bunted; then the pitcher is charged the strikeout
    // stat, the batter retired and the count set to three strikes.
    if (game.hitkind != HIT_BUNT) return;
    AddPitchingStat(game.pitcher, nullptr, PITCHSTAT_STRIKEOUT);
    RetireBatter(game.batter);
    game.count[0] = 3;
}

void ShowRadarGun()
{
    if (!(gv.options & 1)) return;
    // The gun stays hidden on a third strike while any base is occupied.
    if (anyrunner() && game.count[0] == 3) return;
    OpenOverlay(OVL_RADARGUN, game.pitchspeed, nullptr, nullptr);
}
