// fireworks.cpp - the rockets' state: credits earned by the batter's swing
// on the home-run panel, launches in the home-run trot, the celebration and
// the derby, and their frames.
#include "fireworks.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "animeng.h"
#include "cosmetic.h"
#include "phases.h"
#include "pc/machine.h"
#include "game/game.h"

ROCKET rockets[NUMROCKETS];
int32_t rocketcredits;
int32_t rocketsoundwait;

namespace
{

constexpr int32_t HOMERUNPANEL = 1;
constexpr uint32_t SWINGBITS = 0x70; // drive, step and set: the swing carried through
constexpr int32_t LAUNCHSAMPLE = 36; // of the crowd bank

int swinglatch; // the batter's frame had the swing bits last step

void resetfireworks()
{
    for (ROCKET &r : rockets)
        r = ROCKET{-1, 0, 0, 0, 0};
    rocketcredits = rocketsoundwait = 0;
    swinglatch = 0;
}
PC_RESET fireworksreset(resetfireworks);

void countcredits()
{
    if (curoverlay != HOMERUNPANEL || game.derbymode || !game.batter) {
        swinglatch = 0;
        return;
    }
    int swing = (GetFigureEvents(&game.batter->anim) & SWINGBITS) != 0;
    if (swing && !swinglatch) rocketcredits++;
    swinglatch = swing;
}

// The celebration launches at random: one chance in 16 for every frame of
// two ticks, so one in 32 a tick. The home run's trot launches once the
// camera has arrived; the play never waits on these rockets, only the
// derby does on its own, which launch on its own clock.
int launches()
{
    if (game.derbymode) return rocketcredits > 0;
    if (game.phaseid == PH_HOMERUN2 && rocketcredits > 0 && hooks.cameramove() == -1) return 1;
    return game.phaseid == PH_CELEBRATE3 && (NextCosmetic() & 31) == 0;
}

void launch(ROCKET &r)
{
    if (rocketcredits > 0) rocketcredits--;
    r.frame = 0;
    r.timer = ROCKETFRAMETICKS;
    if (rocketsoundwait == 0) {
        if (NextCosmetic() & 1)
            hooks.playeffectpanned(BANK_CROWD, LAUNCHSAMPLE, 64, 127, 45);
        else
            hooks.playeffect(BANK_CROWD, LAUNCHSAMPLE);
        rocketsoundwait = ROCKETSOUNDTICKS;
    }
    if (hooks.highres()) {
        r.x = (int16_t)(120 + NextCosmetic() % 400);
        r.y = (int16_t)(10 + NextCosmetic() % 200);
    } else {
        r.x = (int16_t)(35 + NextCosmetic() % 250);
        r.y = (int16_t)(10 + NextCosmetic() % 100);
    }
    r.variant = (uint8_t)(NextCosmetic() & 1);
}

} // namespace

void ResetFireworks()
{
    resetfireworks();
}

int FireworksActive()
{
    if (rocketcredits > 0) return 1;
    for (const ROCKET &r : rockets)
        if (r.frame >= 0) return 1;
    return 0;
}

void UpdateFireworks()
{
    countcredits();
    rocketsoundwait -= game.step;
    if (rocketsoundwait < 0) rocketsoundwait = 0;
    for (ROCKET &r : rockets) {
        if (r.frame < 0) {
            if (launches()) launch(r);
            continue;
        }
        r.timer = (int16_t)(r.timer - game.step);
        if (r.timer > 0) continue;
        r.timer = (int16_t)(r.timer + ROCKETFRAMETICKS);
        if (++r.frame >= ROCKETFRAMES) r.frame = -1;
    }
}
