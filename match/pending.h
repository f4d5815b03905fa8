// pending.h - entry points of the match's modules that are not in the
// program yet, called where the match loop, the movement and the animation
// events need them. Each stands in, in pending.cpp, with what the match does
// without that module: a presentation or sound call draws or plays nothing,
// a play decision decides nothing. The module that brings one takes its
// declaration into its own header and its stand-in out of pending.cpp.
#pragma once
#include <cstdint>

// The display mode, the background cache and the detail flags.
#include "render/display.h"
#include "render/prefs.h"
#include "render/frame.h"
#include "render/sprites.h"
#include "render/replay.h"

struct FIELD_PLAYER;

// ---- batting, pitching and fielding decisions ----
void SetPitchControlConstants(int32_t derby); // the six bytes and the aiming ranges

void ClearThrowRequests();

// ---- [S] at-bat ----

// ---- [V] managers and injuries ----

// ---- [Game] game statistics and the end of the game ----
struct BATTING_BOX;

// ---- presentation: the replay ----

// ---- [V] ----

// ---- statistics ----

// ---- sound: crowd, organ, play-by-play ----
void LoadCrowd();
void OpenPlayByPlay();
void OpenOrgan();
void ExciteCrowd(int32_t amount, int32_t kind);
void AnnouncePlayAtBase(int32_t kind, int32_t base, int32_t speech, int32_t closeness);
void PlayCrowdCue(const char *name);
void PlayOrganTune(const char *name);
void FeedSpeechStream();
void UpdateCrowd(int32_t kind);
void RaiseCrowdLevel(int32_t amount);
void AnnounceCatch(int32_t deep, int32_t kind, int32_t speech);
void AnnounceThrow(int32_t base);
void AnnounceCollision();
extern int32_t playbyplay; // the play-by-play is installed

// ---- link ----
void InitLinkInput();
int32_t ResyncLink();
void SendLinkMessage(int32_t type, int32_t value);

// ---- presentation: frame, display, camera, panels, replay ----

// ---- [Game] ----
extern int32_t matchendreason;  // why the match ended early (4 quit)

// ---- [link] ----
// The manager decisions of a link game: the panels append, the exchange
// sends them to the other machine and applies what comes back.
void AppendManagerDecision(int32_t kind, int32_t team, int32_t position, int32_t player);
void ClearManagerDecisions();
void ExchangeManagerDecisions();

// ---- [replay] ----

// ---- [X] ----

// The director's mode (0 the pitch view) and whether its catcher view is on.
int32_t CameraDirectorMode();
int32_t CatcherViewOn();
// The scoreboard camera sequence's step counter (0: not running).
extern int32_t scorecamstep;
// The video board: negative while a score animation plays, 0 to load the
// logo palettes, then shown; the director asks for the live view.
extern int32_t videoboardstate;
extern int32_t videoboardlive;

// ---- [Y] ----
// Words of the panels' the frame render reads and writes.
extern int32_t diamondoff;       // the diamond inset is switched off
extern int32_t panelsetupdone;   // the open panel has set itself up
extern int32_t scorepanelredraw; // the score panel is drawn anew

// ---- [S] at-bat: batting and pitching control, the count, pitching

FIELD_PLAYER *GetChaser(); // the fielder chosen to chase the loose ball, or null

// ---- [V] managers ----

int32_t SubstitutionPending();
void NudgeCrowd(int32_t amount);
void PlayNextOrganTune();
void AnnounceBatter(int32_t speech, int32_t team, int32_t first);
void AnnounceRunnerGoing();
void AnnounceBunt(int32_t kind, int32_t situation, int32_t speech);
void AnnounceBattedBall(int32_t kind, int32_t zone);
void AnnounceDeepDrive();
void AnnounceDeepDriveResult(int32_t result);
void AnnounceHomeRun();
void AnnounceBuntResult(int32_t safe);
void AnnounceError(int32_t errors, int32_t speech);
void AnnounceHitResult(int32_t clean, int32_t speech, int32_t team, int32_t bases, int32_t rbi);
void AnnounceDoublePlay();
void AnnounceThreeOutsOnPlay();
void AnnounceSideRetired(int32_t leftonbase, int32_t side, int32_t firstpitch, int32_t gameover);
void AnnounceBaseSituation(int32_t outs, int32_t first, int32_t second, int32_t third);
void AnnounceFinalScore(int32_t home, int32_t visitors, int32_t homeruns, int32_t visitorruns,
                        int32_t kind);
void AnnounceInningScore(int32_t inning, int32_t homebatted, int32_t home, int32_t visitors,
                         int32_t homeruns, int32_t visitorruns, int32_t tie);

// ---- sound: what the game closes after a match ----
void FreeCrowd();
void CloseOrgan();
void ClosePlayByPlay();

// ---- [W] display and field graphics the game loads and frees ----
// ---- [X] cameras ----
// ---- front end and the derby ----
int32_t RunHomeRunDerby();  // 1 when quit from the pause menu
void WaitLinkReady();

void ReloadBatterLogo();

struct PITCHING_BOX;

void PlayBatContact(int32_t power);
void AnnouncePitch(int32_t batterclip, int32_t pitcherclip, int32_t kind, int32_t location,
                   int32_t balls, int32_t strikes, int32_t result);
void AnnounceScore(int32_t home, int32_t visitors);
void SetPlayerScales();



// ---- derby ----
struct DERBY_SETTINGS;
// The derby's own copy of the front end's choices.
void SetDerbySettings(const DERBY_SETTINGS *settings);

// ---- [V] ----

