// phside.cpp - the end of a half-inning and of the game: the side retired,
// the teams changing over, the winners' celebration and the close.
#include "phstate.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "animeng.h"
#include "ballflight.h"
#include "game/control.h"
#include "fieldpos.h"
#include "field/input.h"
#include "matchloop.h"
#include "phases.h"
#include "link/link.h"
#include "pc/machine.h"
#include "game/game.h"
#include "atbat.h"
#include "batting.h"
#include "pitchdec.h"
#include "rules/record.h"

int32_t sideshow;

namespace
{

void resetphside()
{
    sideshow = 0;
}
PC_RESET phsidereset(resetphside);

void clearfield(int32_t team)
{
    for (FIELD_PLAYER &p : game.players) {
        int t = (p.bits & PB_TEAM) ? 1 : 0;
        if (team == 2 || t == team) {
            p.bits &= ~PB_ONFIELD;
            p.moveticks = 0;
        }
    }
}

// Both machines' inputs as the match applies them: in a link game a key
// read here from this machine's own frame would end the celebration on it
// alone, steps before the other machine, and the other would get the end
// of the match in the middle of its own.
int anyinput()
{
    uint8_t any = 0;
    for (int i = 0; i < EFFECTIVE_SIZE; i++)
        any |= inputbytes.effective[i];
    return any != 0;
}

// Players are sent off the field at every sub-step until they have gone:
// one who could not start at once (the catcher settled in his crouch for
// the pitch, a figure locked in its animation) goes as soon as he can.
// After LEAVECALLS sub-steps whoever is still on the field (an outfielder
// with far to walk, one stuck against another) is taken off.
int leftfield(int32_t team)
{
    LeaveTheField(team);
    game.play.leavetimer++;
    if (!AnyoneOnField(team)) return 1;
    if (game.play.leavetimer < LEAVECALLS) return 0;
    clearfield(team);
    return 1;
}

void changeover()
{
    hooks.linescore();
    if (game.batside == SIDE_HOME) game.inning++;
    game.batside = game.batside == SIDE_HOME ? SIDE_AWAY : SIDE_HOME;
    game.count[0] = game.count[1] = game.count[2] = 0;
    if (!QuickGame() && CountLinkMachines() != 2) {
        snapplayers = 1;
        game.suspend = 1;
        sideshow = 1;
        menumark = game.frames;
        hooks.askscoreboard(0);
        sidedelay = 1;
    }
    game.atbat = 0;
    SetPhase(PH_STARTHALFINNING);
}

void gameover()
{
    for (FIELD_UMPIRE &u : game.umpires)
        u.active = 0;
    LeaveTheField(2);
    game.play.exitcount = 0;
    game.play.endstage = 1;
    game.atbat = 0;
    betweenpitches = 0;
    ResetControllerSlots();
    // A tie at the inning limit has no pitchers of record.
    if (game.linescore[0][0] != game.linescore[1][0])
        DecidePitchersOfRecord(game.linescore[0][0] > game.linescore[1][0] ? SIDE_HOME : SIDE_AWAY);
    SetPhase(PH_CELEBRATE1);
}

} // namespace

int32_t AnyoneOnField(int32_t team)
{
    for (const FIELD_PLAYER &p : game.players) {
        int t = (p.bits & PB_TEAM) ? 1 : 0;
        if ((p.bits & PB_ONFIELD) && (team == 2 || t == team)) return 1;
    }
    return 0;
}

void ThreeOuts()
{
    for (FIELD_PLAYER &p : game.players)
        if (p.bits & PB_ONFIELD) DetachController(&p);
    ResetSpareFigures();
    if (!QuickGame()) ClearOverlay();
    int32_t h = game.linescore[0][0], v = game.linescore[1][0];
    if (IsGameOver()) {
        hooks.announcefinalscore(game.team[0], game.team[1], h, v, 0);
    } else {
        int tie = game.batside == SIDE_HOME && game.inning >= game.schedinnings && h == v;
        hooks.announceinningscore(game.inning, game.batside == SIDE_HOME, game.team[0],
                                  game.team[1], h, v, tie);
    }
    game.play.showpanel5 = 1;
    StopBall();
    game.play.leavetimer = 0;
    SetPhase(PH_CHANGESIDES);
}

void Changesides()
{
    if (IsGameOver()) {
        gameover();
        return;
    }
    if (!leftfield(2)) return;
    game.play.leavetimer = 0;
    changeover();
}

void Celebrate1()
{
    // A game stopped tied at the inning limit has no winners to cheer: no
    // cheer, no fireworks, and the visitors are not named winners for
    // being the side that is not ahead.
    if (QuickGame() || game.linescore[0][0] == game.linescore[1][0]) {
        SetPhase(PH_ENDOFGAME);
        return;
    }
    hooks.excitecrowd(1633, 2);
    game.winside = game.linescore[0][0] > game.linescore[1][0] ? SIDE_HOME : SIDE_AWAY;
    game.play.winbatting = game.winside == game.batside;
    int32_t losers = game.winside == SIDE_HOME ? SIDE_AWAY : SIDE_HOME;
    if (!leftfield(losers)) return;
    game.play.leavetimer = 0;
    GatherTeam(game.winside);
    SetPhase(PH_CELEBRATE2);
}

void Celebrate2()
{
    hooks.raisecrowd(1633);
    hooks.playeffect(BANK_CROWD, 35);
    game.play.celebtimer = 0;
    SetPhase(PH_CELEBRATE3);
}

void Celebrate3()
{
    game.play.celebtimer = (int16_t)(game.play.celebtimer + game.step);
    GatherTeam(game.winside);
    if (game.play.celebtimer > CELEBRATETICKS || anyinput()) SetPhase(PH_ENDOFGAME);
}

void EndOfGame()
{
    if (QuickGame()) {
        game.matchstate = MATCH_OVER;
        return;
    }
    switch (game.play.endstage) {
    case 1:
        LeaveTheField(2);
        game.play.exitcount++;
        if (game.play.exitcount < LEAVECALLS && AnyoneOnField(2)) return;
        if (game.play.exitcount >= LEAVECALLS) clearfield(2);
        game.play.endstage = 2;
        game.play.closetimer = 0;
        hooks.cameramode(6);
        return;
    case 2:
        // The closing camera's move is given a fixed time, not waited for:
        // ended by its arrival, the game would last another number of ticks
        // for each view, a cut or no director.
        game.play.closetimer = (int16_t)(game.play.closetimer + game.step);
        if (game.play.closetimer < CLOSINGMOVETICKS) return;
        game.play.closetimer = 0;
        game.play.endstage = 3;
        return;
    case 3:
        game.play.closetimer = (int16_t)(game.play.closetimer + game.step);
        if (game.play.closetimer < CLOSINGTICKS) return;
        game.play.endstage = 0;
        game.matchstate = MATCH_OVER;
        return;
    default:
        // Reached without the game-over change (a test's or a derby's
        // table): close at once.
        game.matchstate = MATCH_OVER;
        return;
    }
}
