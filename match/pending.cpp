// pending.cpp - what the match does without the modules that are not in the
// program yet (see pending.h): no ball flight, no decisions of the
// fielders and runners beyond what the movement code does itself, silence,
// and nothing drawn. Each stand-in leaves when its module comes.
#include "pending.h"

#include "ratings.h"
#include "pc/machine.h"
#include "shell/game.h"
#include "render/camdir.h"
#include "render/cammove.h"
#include "render/overlay.h"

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
void SetInfieldFormation(int32_t, int32_t) {}
void ResetManagerMoves() {}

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

// ---- [V] ----
void RollDiveInjury(FIELD_PLAYER *) {}
void RollCollisionInjury(FIELD_PLAYER *, int32_t) {}

// ---- statistics ----
void ChargeError(int32_t, int32_t) {}
int32_t NotePlayerAppeared(FIELD_PLAYER *)
{
    return 0;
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

// Without the frame render the camera still steps as it would: the
// director's choices and moves run on the frame's ticks x 1.3.
void RenderFrame()
{
    UpdateCameraMode();
    StepCamera((int32_t)(((int64_t)game.step * 85196 + 32768) >> 16));
    UpdateCameraOctant();
}
void SetPlayerScales() {}
void ToggleDisplayMode()
{
    dispmode = !dispmode;
    bgcached = 0;
    bgdelay = 2;
}
void SavePreferences() {}
void RecordReplayFrame(int32_t) {}

// ---- [V] ----
// The lists as the managers' module keeps them, so that the notices have
// something to show until it comes; no substitution changes a player.
MATCH_NOTICES notices;
int32_t AddSubstitutionNotice(int32_t side, int32_t newslot, int32_t oldslot, int32_t position)
{
    side &= 1;
    if (!notices.nsub[0] && !notices.nsub[1] && !notices.ninjury[0] && !notices.ninjury[1]) {
        panel.noticeside = side;
        OpenOverlay(OVL_SUBNOTICE, 0, nullptr, nullptr);
    }
    if (notices.nsub[side] >= MAXNOTICES) return 1;
    uint8_t *e = notices.sub[side][notices.nsub[side]++];
    e[0] = (uint8_t)position;
    e[1] = (uint8_t)newslot;
    e[2] = (uint8_t)oldslot;
    return 0;
}
int32_t AddInjuryNotice(int32_t side, int32_t position)
{
    side &= 1;
    if (position < 0 || position > 9) return 0;
    int32_t slot = (int32_t)(game.players[side * 10 + position].bits & PB_SLOT);
    for (int32_t i = 0; i < notices.ninjury[side]; i++)
        if (notices.injury[side][i][0] == slot) return 0;
    if (!notices.nsub[0] && !notices.nsub[1] && !notices.ninjury[0] && !notices.ninjury[1]) {
        panel.noticeside = side;
        OpenOverlay(OVL_INJURY, 0, nullptr, nullptr);
    }
    if (notices.ninjury[side] >= MAXNOTICES) return 1;
    uint8_t *e = notices.injury[side][notices.ninjury[side]++];
    e[0] = (uint8_t)slot;
    e[1] = (uint8_t)position;
    return 0;
}
void ClearMatchNotices()
{
    notices = MATCH_NOTICES{};
}
int32_t SubstitutePlayer(int32_t, int32_t, int32_t)
{
    return 0;
}
int AnyButtonPressed()
{
    for (int i = 0; i < NUMSLOTS; i++)
        if (game.slotside[i] != SIDE_NONE && (game.slots[i].pressed & 0x70)) return 1;
    return 0;
}

namespace
{
void resetpending()
{
    runnerhesitation = 0;
    dispmode = 1;
    bgcached = bgdelay = 0;
    for (int32_t &f : detailflags)
        f = 0;
    notices = MATCH_NOTICES{};
}
} // namespace
