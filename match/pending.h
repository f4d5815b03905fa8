// pending.h - entry points of the match's modules that are not in the
// program yet, called where the match loop, the movement and the animation
// events need them. Each stands in, in pending.cpp, with what the match does
// without that module: a presentation or sound call draws or plays nothing,
// a play decision decides nothing. The module that brings one takes its
// declaration into its own header and its stand-in out of pending.cpp.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// ---- batting, pitching and fielding decisions ----
void SetPitchControlConstants(int32_t derby); // the six bytes and the aiming ranges
void ResetSpareFigures();
void ClearThrowRequests();
void PitchRelease();
void SetInfieldFormation(int32_t formation, int32_t move);
void ResetManagerMoves();

// ---- runners ----
void RunnerArrived(FIELD_PLAYER *runner);
void TryForceOut(FIELD_PLAYER *holder);
FIELD_PLAYER *GetRunnerOnBase(int32_t base);
void MoveRunnerToBase(FIELD_PLAYER *runner, int32_t from, int32_t to, int32_t mode);
void RetireBatter(FIELD_PLAYER *batter);
extern int32_t runnerhesitation; // shared by the computer's runners

// ---- [U] ----
void PutOut(FIELD_PLAYER *player);
int AnyRunnerOnBase();
void SendRunnersBackAfterCatch();
// Runners taking their lead steps stop where they are (a fly was caught).
void StopLeadingRunners();
// A new reaction delay for the player; returns it in ticks.
int32_t SetReactionDelay(FIELD_PLAYER *player);

// ---- [Game] ----
struct BATTING_BOX;
int32_t AddBattingStat(FIELD_PLAYER *player, BATTING_BOX *entry, int32_t id);

// ---- [V] ----
void RollDiveInjury(FIELD_PLAYER *player);
void RollCollisionInjury(FIELD_PLAYER *player, int32_t kind);

// ---- statistics ----
void ChargeError(int32_t side, int32_t slot);
int32_t NotePlayerAppeared(FIELD_PLAYER *player);

// ---- sound: crowd, organ, play-by-play ----
void LoadCrowd();
void OpenPlayByPlay();
void OpenOrgan();
void ExciteCrowd(int32_t amount, int32_t kind);
void PlayCrowdCue(const char *name);
void PlayOrganTune(const char *name);
void FeedSpeechStream();
void UpdateCrowd(int32_t kind);
void RaiseCrowdLevel(int32_t amount);
void AnnounceCatch(int32_t deep, int32_t kind, int32_t speech);
void AnnounceThrow(int32_t base);
void AnnounceCollision();

// ---- link ----
void InitLinkInput();
int32_t ResyncLink();
void SendLinkMessage(int32_t type, int32_t value);

// ---- presentation: frame, display, camera, panels, replay ----
void RenderFrame();
void SetPlayerScales();
void ToggleDisplayMode();
void SavePreferences();
void RecordReplayFrame(int32_t kind);
extern int32_t dispmode;       // 0 320x200, 1 640x480
extern int32_t bgcached;       // the background picture is cached
extern int32_t bgdelay;        // frames before it is cached again
extern int32_t detailflags[5]; // the five detail flags of the preferences

// ---- [V] ----
// The managers' notice lists: per side up to 10 substitutions (position,
// new roster slot, old roster slot) and 10 injuries (roster slot,
// position); the panels show one side's list at a time.
constexpr int32_t MAXNOTICES = 10;
struct MATCH_NOTICES {
    uint8_t sub[2][MAXNOTICES][3];
    int32_t nsub[2];
    uint8_t injury[2][MAXNOTICES][2];
    int32_t ninjury[2];
};
extern MATCH_NOTICES notices;
// 1 when the side's list was full.
int32_t AddSubstitutionNotice(int32_t side, int32_t newslot, int32_t oldslot, int32_t position);
int32_t AddInjuryNotice(int32_t side, int32_t position);
void ClearMatchNotices();
// 1 when he came in, 0 when he already stood there.
int32_t SubstitutePlayer(int32_t side, int32_t position, int32_t slot);
// Button 1, 2 or 3 newly pressed on a slot that plays for a side.
int AnyButtonPressed();
