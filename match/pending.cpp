// pending.cpp - what the match does without the modules that are not in the
// program yet (see pending.h): no ball flight, no decisions of the
// fielders and runners beyond what the movement code does itself, silence,
// and nothing drawn. Each stand-in leaves when its module comes.
#include "pending.h"

#include "matchloop.h"
#include "ratings.h"
#include "pc/machine.h"
#include "stats.h"
#include "link/link.h"
#include "shell/game.h"
#include "shell/random.h"

namespace
{
void resetpending();
PC_RESET pendingreset(resetpending);
} // namespace

// ---- batting, pitching and fielding decisions ----
void SetPitchControlConstants(int32_t) {}
void ResetSpareFigures()
{
    for (FIELD_UMPIRE &s : game.spares) {
        s = FIELD_UMPIRE{};
        s.anim.next = NOANIM;
    }
}
void ClearThrowRequests() {}
// The catching module's range rule, which the throw release reads.
int32_t GetThrowRange(FIELD_PLAYER *player)
{
    if (!player) return 2240;
    int32_t range = 2240 + (int32_t)RatingArm(player->attr) * 2080 / 7;
    return ConditionId(player->attr) >= 11 ? range / 2 : range;
}
void DecideGotBall() {}
void DecideLooseBall() {}
void SetInfieldFormation(int32_t, int32_t) {}
void ResetManagerMoves() {}

// ---- [S] at-bat ----
// The batting order as it stands: place (index + k) mod 9 of the side's
// lineup; with the DH the pitcher's place is the DH's.
FIELD_PLAYER *GetLineupBatter(int32_t team, int32_t k)
{
    int32_t side = team ? 1 : 0;
    uint8_t pos = game.lineup[side][(game.batorder[side] + k) % 9];
    if (pos == POS_P && (gv.flags & GVF_DH)) pos = POS_DH;
    return &game.players[side * 10 + pos % 10];
}
int32_t LookupSpeechNumber(FIELD_PLAYER *player)
{
    if (!player) return 0;
    return game.speechnum[(player->bits & PB_TEAM) ? 1 : 0][player->bits & PB_SLOT];
}
int32_t GetControlLevel(FIELD_PLAYER *)
{
    return 0;
}
void BatterControl() {}
void PitcherControl() {}
void PitcherWait() {}
void PickoffThrow() {}
void BatterBoxControl() {}
int32_t SwingDecision()
{
    return 0;
}
void BatterReady() {}
void PlanCpuBatter() {}
// Without the pitching decisions the computer throws its one pitch, a
// fastball of 85 miles an hour at a point drawn around the zone, once it
// has stood set for two seconds.
int32_t ChoosePitch()
{
    if (setupsteps * game.step < 120) return 0;
    game.pitchtype = 0;
    game.aimset = 1;
    game.aim[0] = (int16_t)((int32_t)(NextRandom() & 0x7FFF) % 61 - 30);
    game.aim[1] = (int16_t)((int32_t)(NextRandom() & 0x7FFF) % 61 - 30);
    game.pitchspeed = 85;
    game.pitchtempo = (game.pitchspeed - 20) * 25 >> 6;
    return 1;
}
// The game-over rule the play's end cannot do without.
int32_t IsGameOver()
{
    int32_t home = game.linescore[0][0], visitors = game.linescore[1][0];
    int32_t limit = game.inninglimit ? game.inninglimit : 255;
    if (game.inning < game.schedinnings && game.inning < limit) return 0;
    if (game.batside == SIDE_AWAY) return game.count[2] >= 3 && home > visitors;
    if (home > visitors) return 1;
    return game.count[2] >= 3 && (visitors > home || game.inning >= limit);
}
void AnnouncePitchResult() {}
void HitByPitch() {}
void GenerateHit(const int32_t *) {}
void NoteLeadChange(int32_t) {}
// Without the pitching decisions the pitchers on the mound at the end are
// the pitchers of record.
void DecidePitchersOfRecord(int32_t winningside)
{
    int32_t losing = winningside ? 0 : 1;
    CreditWin(winningside, game.curpitcher[winningside]);
    ChargeLoss(losing, game.curpitcher[losing]);
}

// ---- [T] fielding ----
void PlanThrowReception(FIELD_PLAYER *receiver, int32_t *point)
{
    const int32_t *at = receiver->moveticks ? receiver->target : receiver->anim.pos;
    point[0] = at[0];
    point[1] = 112;
    point[2] = at[2];
}
void FieldersMeetBall() {}
void DecideHolderAction() {}
void AssignFieldingRoles() {}
void FaceBallAll() {}
FIELD_PLAYER *GetChaser()
{
    return nullptr;
}

// ---- [U] runners ----
// The runner slots as the bases stand: the batter, then whoever stands on
// first, second and third.
void RebuildRunnerSlots()
{
    game.runners[0] = game.batter;
    for (int base = 1; base <= 3; base++) {
        game.runners[base] = nullptr;
        for (int i = 0; i < 10 && game.batteam; i++) {
            FIELD_PLAYER *p = game.batteam + i;
            if (p == game.batter || !(p->bits & PB_ONFIELD) || (p->bits & PB_OUT)) continue;
            if (p->lastbase == base) game.runners[base] = p;
        }
    }
}
void MarkForcedRunners() {}
void ClearRunnerPlayFlags() {}
void SetReactionDelays() {}
void SetRunnerDelaysAtPitch() {}
void SetRunnerDelaysAtPickoff() {}
void SetRunnerDelaysAtHit() {}
void ControlRunners() {}
int32_t AnyRunnerGoing()
{
    return 0;
}
int32_t AnyRunnerOnBase()
{
    for (int base = 1; base <= 3; base++)
        if (GetRunnerOnBase(base)) return 1;
    return 0;
}
int32_t AnyRunnerOffBase()
{
    return 0;
}
int32_t IsRunnerStillAdvancing()
{
    return 0;
}
int32_t AreRunnersSettled()
{
    return 1;
}
int32_t AreRunnersDone()
{
    return 1;
}
int32_t ResetRunnersAfterPlay()
{
    return 1;
}
void HoldRunnersOnWalk() {}
void SendRunnersBack() {}
void BreakOnPitch() {}
void HandleRunnerCommands() {}
void ClearStealCommitments() {}
int32_t GetStealingRunner()
{
    return 0;
}
void TryTagRunners() {}

// ---- [V] managers ----
void ChangePitcherIfTired(int32_t) {}
void CheckComputerSubstitutions() {}
void RunDefensiveManager() {}
void SetOutfieldSettings(int32_t, int32_t) {}
int32_t SubstitutionPending()
{
    return 0;
}

// ---- runners ----
int32_t runnerhesitation;
void RunnerArrived(FIELD_PLAYER *) {}
void TryForceOut(FIELD_PLAYER *) {}
// The runner slots as they stand: the running runner (on the field, not
// out) whose base is the one asked for.
FIELD_PLAYER *GetRunnerOnBase(int32_t base)
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT) && r->lastbase == base) return r;
    }
    return nullptr;
}
// Without the runner code a runner is where he is sent at once; a forced
// advance pushes the runner standing on the base ahead of him first.
void MoveRunnerToBase(FIELD_PLAYER *runner, int32_t from, int32_t to, int32_t mode)
{
    if (!runner || to < 0 || to > 4) return;
    if (mode == 2 && from < to && to < 4) {
        FIELD_PLAYER *ahead = GetRunnerOnBase(to);
        if (ahead && ahead != runner) MoveRunnerToBase(ahead, to, to + 1, 2);
    }
    runner->lastbase = (uint8_t)to;
    if (runner == game.batter && to > runner->touchedbase) runner->touchedbase = (uint8_t)to;
    runner->moveticks = 0;
    for (int k = 0; k < 3; k++)
        runner->anim.pos[k] = game.runbases[to][k];
    if (to == 4 && game.count[2] < 3) game.scoredmask |= 1u << runner->index;
}
// The batter is out: the out counts, nothing else moves.
void RetireBatter(FIELD_PLAYER *batter)
{
    if (!batter || (batter->bits & PB_OUT)) return;
    batter->bits |= PB_OUT;
    if (game.count[2] < 3) game.count[2]++;
    game.playouts++;
}

// ---- sound ----
void LoadCrowd() {}
void OpenPlayByPlay() {}
void OpenOrgan() {}
void ExciteCrowd(int32_t, int32_t) {}
void PlayCrowdCue(const char *) {}
void PlayOrganTune(const char *) {}
void FeedSpeechStream() {}
void UpdateCrowd(int32_t) {}
void NudgeCrowd(int32_t) {}
void RaiseCrowdLevel(int32_t) {}
void PlayNextOrganTune() {}
void AnnounceBatter(int32_t, int32_t, int32_t) {}
void AnnounceRunnerGoing() {}
void AnnounceBunt(int32_t, int32_t, int32_t) {}
void AnnounceBattedBall(int32_t, int32_t) {}
void AnnounceDeepDrive() {}
void AnnounceDeepDriveResult(int32_t) {}
void AnnounceHomeRun() {}
void AnnounceBuntResult(int32_t) {}
void AnnounceError(int32_t, int32_t) {}
void AnnounceHitResult(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void AnnounceDoublePlay() {}
void AnnounceThreeOutsOnPlay() {}
void AnnounceSideRetired(int32_t, int32_t, int32_t, int32_t) {}
void AnnounceBaseSituation(int32_t, int32_t, int32_t, int32_t) {}
void AnnounceFinalScore(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void AnnounceInningScore(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void FreeCrowd() {}
void CloseOrgan() {}
void ClosePlayByPlay() {}

// ---- [W] display and field graphics ----
void DeleteReplayFiles() {}
void ClearDirtyRects() {}
void InitDirtyRects() {}
void SetDisplayMode(int32_t mode)
{
    dispmode = mode ? 1 : 0;
}
void LoadPreferences() {}
void DefaultPreferences() {}
void LoadFieldGraphics() {}
void FreeFieldGraphics() {}
void FreeFieldLines() {}
void ClearGameScreens() {}
void FreeDisplayBuffers() {}
// ---- [X] cameras ----
void FreeCameraDefs() {}
// ---- front end and the derby ----
int32_t PlayStadiumIntro()
{
    return 0;
}
// The derby is not in this program: nothing is played, and nothing quit.
int32_t RunHomeRunDerby()
{
    return 0;
}
void WaitLinkReady() {}
// Declared by the link layer, which does not bring it yet: two machines
// never meet, so a link game ends before its match as a failed link.
int SyncLink()
{
    return 0;
}

// ---- link ----
void InitLinkInput() {}
int32_t ResyncLink()
{
    return 1;
}
void SendLinkMessage(int32_t, int32_t) {}

// ---- presentation ----
int32_t dispmode = 1;
int32_t bgcached;
int32_t bgdelay;
int32_t detailflags[5];
int32_t camoverview;
int32_t cammode;
int32_t camredraw;
int32_t cambatcam;
int32_t cammoving;

void RenderFrame() {}
void DrawLineScore() {}
void SetPlayerScales() {}
void InitCameraSystem() {}
void SetCameraMode(int32_t) {}
void ToggleDisplayMode()
{
    dispmode = !dispmode;
    bgcached = 0;
    bgdelay = 2;
}
void SavePreferences() {}
void UpdateZoneCamera(const int32_t *) {}
void RecordReplayFrame(int32_t) {}
void StartReplayRecording() {}
void StopReplayRecording() {}
void SetFixedCamera(int32_t) {}
int32_t GetCameraTransition()
{
    return -1;
}
void ReloadBatterLogo() {}

namespace
{
void resetpending()
{
    runnerhesitation = 0;
    dispmode = 1;
    bgcached = bgdelay = 0;
    for (int32_t &f : detailflags)
        f = 0;
    camoverview = cammode = camredraw = cambatcam = cammoving = 0;
}
} // namespace
