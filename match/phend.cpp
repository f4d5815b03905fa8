// phend.cpp - the end of a pitch or a play: the umpires' calls, the
// runners back or home, the statistics of what happened, the manager's
// moves, and the next batter or the end of the half-inning.
#include "phstate.h"
#include "match/subst.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "animeng.h"
#include "game/control.h"
#include "fieldpos.h"
#include "matchloop.h"
#include "movement.h"
#include "phases.h"
#include "game/umpire.h"
#include "game/game.h"
#include "runctl.h"
#include "runners.h"
#include "atbat.h"
#include "batting.h"
#include "manager.h"
#include "rules/stats.h"
#include "fielding.h"

namespace
{

constexpr int32_t ENDWAITTICKS = 1800; // a play's end waits at most this long
constexpr int32_t THREEOUTTICKS = 30;

int running(const FIELD_PLAYER *r)
{
    return r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT);
}

// A runner of the play's slots not put out, on the field or gone from it:
// one who crossed the plate walks off, and is still the play's.
int safeonplay(const FIELD_PLAYER *r)
{
    return r && !(r->bits & PB_OUT);
}

int umpirecalling()
{
    for (const FIELD_UMPIRE &u : game.umpires) {
        if (!u.active) continue;
        if (u.anim.id >= 82 && u.anim.id <= 89 && !(u.anim.flags & FIG_FINISHED)) return 1;
    }
    return 0;
}

int ballinplay()
{
    return game.play.hitcontact != 0;
}

void announceplay()
{
    if (!ballinplay() || game.fld.fielderschoice) return;
    FIELD_PLAYER *b = game.batter;
    int batterout = (b->bits & PB_OUT) != 0;
    if (game.swingkind == 3 && !game.foulseen && game.count[2] < 3) {
        int advanced = 0;
        for (int i = 1; i < 4; i++) {
            FIELD_PLAYER *r = game.runners[i];
            if (safeonplay(r) && r->lastbase > game.play.startbase[i]) advanced++;
        }
        if (batterout && advanced)
            hooks.announcebuntresult(0);
        else if (!batterout)
            hooks.announcebuntresult(1);
        return;
    }
    if (!batterout && game.count[2] < 3 && !game.foulseen) {
        // The runs batted in are the runners home and not out; counted only
        // while still on the field, a home run drove in nobody.
        int rbi = 0;
        for (int i = 0; i < 4; i++)
            if (safeonplay(game.runners[i]) && game.runners[i]->lastbase >= 4) rbi++;
        if (game.play.errorflag)
            hooks.announceerror(GetErrors(FieldSide(), game.play.errorslot, 1) + 1,
                                game.speechnum[FieldSide()][game.play.errorslot % ROSTERSIZE]);
        else
            hooks.announcehitresult(!game.homerun && !game.play.groundrule, LookupSpeechNumber(b),
                                    game.team[game.batside], b->touchedbase, rbi);
        return;
    }
    if (game.playouts == 2)
        hooks.announcedoubleplay();
    else if (game.playouts >= 3)
        hooks.announcethreeouts();
}

// Bounded waits of the play's end: the tick count of the phase.
int endwaitover()
{
    return game.play.endplaytimer > ENDWAITTICKS;
}

} // namespace

void Endplay1()
{
    // From the end of a play to the next pitch the notices queued meanwhile
    // are shown (the frame opens them): one queued during the play, its
    // panel closed by the pitch, would otherwise never be read.
    game.noticetime = 1;
    game.play.endplaytimer = (int16_t)(game.play.endplaytimer + game.step);
    if (umpirecalling() && !endwaitover()) return;
    game.play.endplaytimer = 0;
    hooks.stopreplay();
    // A ball let go is the play's error once the play shows what it cost:
    // a runner or the batter on a base he had not had.
    int32_t erring = ErringFielder();
    if (erring >= 0 && !game.play.errorflag) {
        game.play.errorflag = 1;
        game.play.errorslot = (uint8_t)erring;
    }
    announceplay();
    UmpiresIdle();
    game.play.newpitch = 1;
    betweenpitches = 1;
    hooks.cameraredraw(1);
    if (!game.foulseen) game.atbat = 1;
    SetPhase(PH_ENDPLAY2);
}

void Endplay2()
{
    int ready = QuickGame() || !IsOverlayOpen(OVL_INJURY);
    hooks.nudgecrowd(100);
    game.play.pitchstate = 0;
    game.playlive = 0;
    const FIELD_UMPIRE &plate = game.umpires[0];
    if (plate.active && !(plate.anim.flags & FIG_FINISHED)) ready = 0;
    if (IsRunnerStillAdvancing()) ready = 0;
    // The runners put out on the play walk off; the next pitch waits until
    // they are well on their way.
    if (MoveOutRunnersOff(0)) ready = 0;
    game.play.endplaytimer = (int16_t)(game.play.endplaytimer + game.step);
    if (game.count[2] < 3) {
        PositionFielders(POSMODE_HOLD);
    } else {
        if (game.play.endplaytimer < THREEOUTTICKS) ready = 0;
        game.atbat = 0;
        betweenpitches = 0;
    }
    if (game.foulseen && !ResetRunnersAfterPlay()) ready = 0;
    if (!ready && !endwaitover()) return;
    game.play.endplaytimer = 0;
    SetPhase(PH_ENDPLAY3);
}

void Endplay3()
{
    game.play.atbatover = 0;
    // Two runners left on one base lose one of them now, in this play: left
    // to the next pitch's rebuild of the slots, his out would fall between
    // two plays, credited to neither, and the next pitch could be thrown
    // with three outs standing.
    SettleSharedBases();
    // A pickoff has no batter's result, but its outs, runs and error
    // count like any play's.
    if (!game.play.pickedoff) ScoreBatter();
    ScoreRuns();
    ScoreOuts();
    ScoreSteals();
    ScoreError();

    if (!QuickGame()) ClearOverlay();
    hooks.linescore();
    int over = IsGameOver();
    if (game.count[2] >= 3) {
        int lob = 0;
        for (int i = 1; i < 4; i++)
            if (running(game.runners[i])) lob++;
        hooks.announcesideretired(lob, game.batside, game.play.firstpitch, over);
    } else if (ballinplay() && !over) {
        if (game.foulseen) {
            AnnouncePitchResult();
        } else {
            RebuildRunnerSlots();
            hooks.announcebasesituation(game.count[2], GetRunnerOnBase(1) != nullptr,
                                        GetRunnerOnBase(2) != nullptr,
                                        GetRunnerOnBase(3) != nullptr);
        }
    }
    game.hitkind = 0;
    SetPhase(PH_ENDPLAY4);
}

void Endplay4()
{
    hooks.nudgecrowd(500);
    // The fixed camera of a walk or a hit batter is let go with the play;
    // kept, every later play would be seen from it.
    hooks.releasefixedcamera();
    if (!IsGameOver()) {
        ChangePitcherIfTired();
        CheckComputerSubstitutions();
    }
    game.play.endplaytimer = 0;
    SetPhase(PH_ENDPLAY5);
}

// The notices close themselves in a rendered game; a quick-simulated one
// opens none. Either way the wait has its bound. A queued notice that is
// not shown (the pause menu took its place) opens here: the play would
// otherwise wait out its bound for it, and every later play again.
void Endplay5()
{
    if (!QuickGame()) OpenNextNotice();
    game.play.endplaytimer = (int16_t)(game.play.endplaytimer + game.step);
    int waiting = !QuickGame() && (IsOverlayOpen(OVL_INJURY) || IsOverlayOpen(OVL_SUBNOTICE) ||
                                   SubstitutionPending());
    if (waiting && !endwaitover()) return;
    game.play.endplaytimer = 0;
    SetPhase(PH_ENDPLAY6);
}

// The at-bat flag is the simulation's, set whether or not the camera asks
// for a redraw.
void Endplay6()
{
    hooks.cameraredraw(0);
    game.atbat = 1;
    if (game.count[2] >= 3 || IsGameOver()) {
        if (game.play.atbatover) AdvanceBattingOrder();
        game.atbat = 0;
        SetPhase(PH_THREEOUTS);
        return;
    }
    if (game.play.atbatover) {
        AdvanceBattingOrder();
        SetPhase(PH_NEWBATTER1);
    } else {
        SetPhase(PH_SAMEBATTERUP2);
    }
}
