// pending.cpp - what the match does without the modules that are not in the
// program yet (see pending.h): no ball flight, no decisions of the
// fielders and runners beyond what the movement code does itself, silence,
// and nothing drawn. Each stand-in leaves when its module comes.
#include "pending.h"
#include "render/cammove.h"
#include "render/camdir.h"
#include "movement.h"
#include "game/random.h"
#include "link/link.h"
#include "game/stats.h"
#include "matchloop.h"

#include "game/ratings.h"
#include "pc/machine.h"
#include "game/game.h"
#include "render/overlay.h"

namespace
{
void resetpending();
PC_RESET pendingreset(resetpending);
} // namespace

// ---- batting, pitching and fielding decisions ----
void SetPitchControlConstants(int32_t) {}

void ClearThrowRequests() {}

// ---- [S] at-bat ----

// ---- [V] managers and injuries ----

// ---- [Game] ----

// ---- presentation: the replay ----

// ---- [V] ----

// ---- statistics ----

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

// ---- [Game] ----
int32_t matchendreason;

// ---- [link] ----
void AppendManagerDecision(int32_t, int32_t, int32_t, int32_t) {}
void ClearManagerDecisions() {}
void ExchangeManagerDecisions() {}

// ---- [replay] ----

// ---- [X] ----
// Without the director the camera stays where it was put: no mode, no
// move, the pitch view's mode 0, no scoreboard sequence, the logo on the
// video board.
int32_t scorecamstep;
int32_t videoboardstate;
int32_t videoboardlive;

int32_t CameraDirectorMode()
{
    return camstate.mode;
}
int32_t CatcherViewOn()
{
    return 0;
}

// ---- [Y] ----
int32_t diamondoff;
int32_t panelsetupdone;
int32_t scorepanelredraw;

// ---- [S] at-bat ----

FIELD_PLAYER *GetChaser()
{
    return nullptr;
}

// ---- [V] managers ----

int32_t SubstitutionPending()
{
    return 0;
}
void NudgeCrowd(int32_t) {}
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
// ---- [X] cameras ----
// ---- front end and the derby ----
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

void ReloadBatterLogo() {}


void PlayBatContact(int32_t) {}
void AnnouncePitch(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void AnnounceScore(int32_t, int32_t) {}
void SetPlayerScales() {}


// ---- [U] ----

// ---- derby ----
void SetDerbySettings(const DERBY_SETTINGS *) {}


namespace
{
void resetpending()
{
    playbyplay = matchendreason = 0;
    scorecamstep = videoboardstate = videoboardlive = 0;
    diamondoff = panelsetupdone = scorepanelredraw = 0;
}
} // namespace
