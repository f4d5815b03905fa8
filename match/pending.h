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
void InitCameraSystem();
void SetCameraMode(int32_t mode);
void ToggleDisplayMode();
void SavePreferences();
void UpdateZoneCamera(const int32_t *target);
void RecordReplayFrame(int32_t kind);
extern int32_t dispmode;       // 0 320x200, 1 640x480
extern int32_t bgcached;       // the background picture is cached
extern int32_t bgdelay;        // frames before it is cached again
extern int32_t detailflags[5]; // the five detail flags of the preferences
// The camera director's words the hot keys read and write.
extern int32_t camoverview; // the overview state; 8 asked for, 9 and up running
extern int32_t cammode;     // the director's mode (4: a camera move runs)
extern int32_t camredraw;   // the director asks for a redraw
extern int32_t cambatcam;   // the batting camera choice it follows
extern int32_t cammoving;   // a camera move runs

// ---- [S] ----
// A pitcher entering with a lead gets his save chance; the leaving one's
// chance is judged.
void NoteRelieverEntry(int32_t side, int32_t slot);
void JudgeSave(int32_t side, int32_t slot);
// Clears the winning, losing and save pitchers (roster slot 63: none).
void SetPitchersOfRecord(int32_t slot);

// ---- [U] ----
// The runner will break for the next base at the pitch (the manager's steal).
void CommitRunner(FIELD_PLAYER *runner);

// ---- [Y] ----
// The lineup drawing after a substitution (declared in render/panels.h).
void RefreshAfterSubstitution(int32_t team);

// ---- derby ----
struct DERBY_SETTINGS;
// The derby's own copy of the front end's choices.
void SetDerbySettings(const DERBY_SETTINGS *settings);
