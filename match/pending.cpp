// pending.cpp - what the match does without the modules that are not in the
// program yet (see pending.h): no ball flight, no decisions of the
// fielders and runners beyond what the movement code does itself, silence,
// and nothing drawn. Each stand-in leaves when its module comes.
#include "pending.h"

#include "ratings.h"
#include "pc/machine.h"
#include "shell/game.h"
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

// ---- [S] at-bat ----
void SetPitchTimers(int32_t) {}
int32_t LookupSpeechNumber(FIELD_PLAYER *player)
{
    if (!player) return 0;
    return game.speechnum[(player->bits & PB_TEAM) ? 1 : 0][player->bits & PB_SLOT];
}

// ---- [V] managers and injuries ----
void RollSlideInjury(FIELD_PLAYER *) {}
void RollDiveInjury(FIELD_PLAYER *) {}
int32_t IsHitAndRunOn()
{
    return 0;
}

// ---- [Game] ----
int32_t IsGameOver()
{
    return 0;
}
int32_t AddBattingStat(FIELD_PLAYER *, BATTING_BOX *, int32_t)
{
    return 0;
}

// ---- [V] ----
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
void AnnouncePlayAtBase(int32_t, int32_t, int32_t, int32_t) {}
void PlayCrowdCue(const char *) {}
void PlayOrganTune(const char *) {}
void FeedSpeechStream() {}
void UpdateCrowd(int32_t) {}
void RaiseCrowdLevel(int32_t) {}
void AnnounceCatch(int32_t, int32_t, int32_t) {}
void AnnounceThrow(int32_t) {}
void AnnounceCollision() {}
int32_t playbyplay;

// ---- link ----
void InitLinkInput() {}
int32_t ResyncLink()
{
    return 1;
}
void SendLinkMessage(int32_t, int32_t) {}

// ---- presentation ----
int32_t camoverview;
int32_t cammode;
int32_t camredraw;
int32_t cambatcam;
int32_t cammoving;

void InitCameraSystem() {}
void SetCameraMode(int32_t) {}
void UpdateZoneCamera(const int32_t *) {}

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
    playbyplay = infieldformation = matchendreason = replaycount = 0;
    battingorder[0] = battingorder[1] = 0;
    hitapproach = 1;
    for (int32_t &o : outfieldsetting)
        o = 4;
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
// The rating as the managers' module gives it, without the weights of
// the fielding positions: a pitcher only for the mound, and the others by
// their own position first.
int32_t RateSubstitute(int32_t side, int32_t slot, int32_t position)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return -1;
    int pitcher = NaturalPosition(&game.attribs[side][slot]) == POS_P;
    if (pitcher != (position == POS_P)) return -1;
    return (NaturalPosition(&game.attribs[side][slot]) == (uint32_t)position ? 70 : 0) +
           ROSTERSIZE - slot;
}
uint8_t hitapproach = 1;
int32_t infieldformation;
int32_t outfieldsetting[3];
void SetOutfieldPositioning(int32_t setting, int32_t)
{
    for (int32_t &s : outfieldsetting)
        s = setting;
}

// ---- [Game] ----
int32_t matchendreason;
int32_t battingorder[2];

// ---- [link] ----
void AppendManagerDecision(int32_t, int32_t, int32_t, int32_t) {}
void ClearManagerDecisions() {}
void ExchangeManagerDecisions() {}

// ---- [X] ----
// Without the director the camera stays where it was put: no mode, no
// move, the pitch view's mode 0, no scoreboard sequence, the logo on the
// video board.
int32_t scorecamstep;
int32_t videoboardstate;
int32_t videoboardlive;
int32_t zoneoff;
void AdvanceCameraMove(int32_t) {}
void SetFollowCameraTrack(const int32_t *) {}
void UpdateCameraMode() {}
void StepCamera(int32_t) {}
int32_t UpdateCameraOctant()
{
    return 0;
}
int32_t GetCameraTransition()
{
    return -1;
}
int32_t IsFreeCameraMode()
{
    return 0;
}
int32_t CameraDirectorMode()
{
    return cammode;
}
int32_t CatcherViewOn()
{
    return 0;
}

// ---- [Y] ----
int32_t diamondoff;
int32_t panelsetupdone;
int32_t scorepanelredraw;

namespace
{
void resetpending()
{
    camoverview = cammode = camredraw = cambatcam = cammoving = 0;
    notices = MATCH_NOTICES{};
    playbyplay = infieldformation = matchendreason = 0;
    battingorder[0] = battingorder[1] = 0;
    hitapproach = 1;
    for (int32_t &o : outfieldsetting)
        o = 4;
    scorecamstep = videoboardstate = videoboardlive = zoneoff = 0;
    diamondoff = panelsetupdone = scorepanelredraw = 0;
}
} // namespace
