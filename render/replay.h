// replay.h - the instant replay: every live play recorded frame by frame
// (players, umpires, ball), the viewer the pause menu opens with its VCR
// panel and follow camera, and the ten scratch replay files.
#pragma once
#include <cstdint>

constexpr int32_t REPLAYFRAMES = 360;        // recording slots 0..359
constexpr int32_t REPLAYLIVESLOT = 360;      // the live scene while the viewer runs
constexpr int32_t PANELCACHE_VCR = 5;        // "Cache" holds the VCR pictures
constexpr int32_t REPLAYMESSAGEFRAMES = 128; // presented frames a file message shows

#pragma pack(push, 1)
// One recorded frame. Positions in 1/16 ft keep their low bits: players' x
// and z within -8192..8191, umpires' x within -16384..16383.
struct REPLAY_FRAME {
    uint16_t px[20];   // x << 2, bit 1 controlled, bit 0 visible
    uint16_t pz[20];   // z << 2
    uint8_t panim[20]; // animation number
    uint8_t pframe[20];
    uint8_t pface[20]; // direction << 4, controller slot << 1, flip bit 0
    uint16_t ux[4];    // x << 1, bit 0 active
    int16_t uz[4];
    uint8_t uanim[4];
    uint8_t uframe[4];
    uint8_t uface[4]; // direction << 1, flip bit 0
    uint8_t ballshown;
    int16_t ball[3];
    uint8_t ticks; // game ticks the frame covered
};
static_assert(sizeof(REPLAY_FRAME) == 176);

// The first 16 bytes of a replay file; count frames follow.
struct REPLAY_HEADER {
    char signature[4]; // "RPLY"
    uint8_t batside;   // at the start of the recording
    uint16_t count;
    uint8_t reserved[9];
};
static_assert(sizeof(REPLAY_HEADER) == 16);
#pragma pack(pop)

extern REPLAY_FRAME replayframes[REPLAYFRAMES + 1];
extern int32_t replaycount;     // frames recorded, 0..360
extern int32_t replayrecording; // recording is on
extern int32_t replaybatside;   // GAME_DEF.batside when the recording began
// The controller slot whose buttons drive the viewer (and steer its camera);
// -1 all devices together.
extern int32_t replayslot;
// The camera target the viewer follows: 0..8 the fielder of that position
// code, 9 a runner, 10 the ball.
extern int32_t followobject;
// The message line last shown by a save or load ("" none).
extern char replaymessage[64];

// ---- recording (replayrec.cpp) ----
// When the ball is put in play, at a pickoff, when runners go: a new,
// empty recording.
void StartReplayRecording();
// At the end of a play.
void StopReplayRecording();
// kind 0: once a frame by the match loop, stores the live scene into the
// next slot while recording (off at 360 frames). Non-zero: into slot 360.
void RecordReplayFrame(int32_t kind);
// Frame n back into the players, umpires and ball, without restarting an
// animation; the playback clock is set from the frame's ticks.
void RestoreReplayFrame(int32_t n);
// The game frame counter at which the shown frame has had its ticks.
extern int32_t replayclock;

// ---- the viewer (replayview.cpp) ----
void ViewReplay();
void OpenVcrPanel();
void DrawVcrPanel();
// The frame step of the viewer, added to its elapsed time.
int32_t StepReplayTicks();

// ---- the files (replayfile.cpp) ----
void SaveReplay();
// 1 when a file was loaded.
int LoadReplay();
// Keys 1-9 and 0: the digit; Esc: -1 (cancelled).
int32_t ReadReplayDigit();
void DeleteReplayFiles();
// Writes the recording as temp<slot>.rep: written and closed whole, or not
// created, or cut short (the partial file deleted).
enum : int { REPLAY_WRITTEN = 1, REPLAY_NOTOPENED = 0, REPLAY_NOTWRITTEN = -1 };
int WriteReplayFile(int32_t slot);
// Reads temp<slot>.rep whole and checks every field before a slot is
// touched: 1 loaded; 0 refused or unreadable (reason in replaymessage).
int ReadReplayFile(int32_t slot);
// "temp<slot>.rep".
void ReplayFileName(char *out, int32_t slot);

// ---- the camera (replaycam.cpp) ----
// The follow camera's object (see followobject).
void ChooseFollowObject(int32_t object);
// Into the replay camera (mode 8 on the ball, zones off) and out of it.
void EnterReplayCamera();
void LeaveReplayCamera();
