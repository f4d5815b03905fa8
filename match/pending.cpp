// pending.cpp - what the match does without the modules that are not in the
// program yet (see pending.h): no ball flight, no decisions of the
// fielders and runners beyond what the movement code does itself, silence,
// and nothing drawn. Each stand-in leaves when its module comes.
#include "pending.h"

#include "ratings.h"
#include "pc/machine.h"
#include "shell/game.h"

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
void PitchRelease() {}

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
void MoveRunnerToBase(FIELD_PLAYER *, int32_t, int32_t, int32_t) {}
void RetireBatter(FIELD_PLAYER *) {}

// ---- [U] ----
// Without the runner bookkeeping an out is only marked on the player.
void PutOut(FIELD_PLAYER *player)
{
    if (player) player->bits |= PB_OUT;
}
int AnyRunnerOnBase()
{
    for (int base = 1; base <= 3; base++)
        if (GetRunnerOnBase(base)) return 1;
    return 0;
}
void SendRunnersBackAfterCatch() {}
void StopLeadingRunners() {}
// The fielding side's delay by position from the reaction rating (word 2
// bits 19-21); the batting side's 14 - r.
int32_t SetReactionDelay(FIELD_PLAYER *player)
{
    if (!player) return 0;
    int32_t r = player->attr ? (int32_t)((player->attr->word[2] >> 19) & 7) : 0;
    int32_t delay;
    if (((player->bits & PB_TEAM) ? 1 : 0) == game.batside)
        delay = 14 - r;
    else if (player->position >= POS_LF && player->position <= POS_RF)
        delay = 40 - 4 * r;
    else if (player->position == POS_C)
        delay = 45 - 2 * r;
    else if (player->position == POS_P)
        delay = 60 - 2 * r;
    else
        delay = 35 - 2 * r;
    player->holdticks = (uint8_t)delay;
    return delay;
}

// ---- [Game] ----
int32_t AddBattingStat(FIELD_PLAYER *, BATTING_BOX *, int32_t)
{
    return 0;
}

// ---- statistics ----
void ChargeError(int32_t, int32_t) {}
// Without the statistics the appearance is still marked, so a player who
// has been in the game is not brought back by the computer manager.
int32_t NotePlayerAppeared(FIELD_PLAYER *player)
{
    if (!player) return 0;
    int32_t index = -1;
    for (int32_t i = 0; i < 20; i++)
        if (player == &game.players[i]) index = i;
    if (index < 0) return 0;
    uint32_t slot = player->bits & PB_SLOT;
    if (slot >= ROSTERSIZE) return 0;
    BATTING_STATS &s = game.batbox[index / 10][slot].stats[BOX_GAME];
    int32_t before = (s.hrword & BSF_APPEARED) != 0;
    s.hrword |= BSF_APPEARED;
    return before;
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
void RaiseCrowdLevel(int32_t) {}
void AnnounceCatch(int32_t, int32_t, int32_t) {}
void AnnounceThrow(int32_t) {}
void AnnounceCollision() {}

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

// ---- [S] ----
void NoteRelieverEntry(int32_t, int32_t) {}
void JudgeSave(int32_t, int32_t) {}
void SetPitchersOfRecord(int32_t) {}

// ---- [U] ----
void CommitRunner(FIELD_PLAYER *) {}

// ---- [Y] ----
void RefreshAfterSubstitution(int32_t) {}

// ---- derby ----
void SetDerbySettings(const DERBY_SETTINGS *) {}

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
