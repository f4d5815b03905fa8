// pbyp.h - the play-by-play's speech stream: the installed clip file
// "pbypdata.big" read through a CD stream on a voice of its own, the
// offset table "pbypdata.off" that says where each clip lies, and the name
// clips of the current rosters copied to the end of the clip file before
// each match.
#pragma once
#include <cstdint>

struct STREAM_CONTEXT;

// Clip c lies at pbyptable[c + 1]; entry 0 is where the name part begins.
constexpr int32_t NAMECLIP1 = 2477; // + speech number 1..700: name 1
constexpr int32_t NAMECLIP2 = 3177; // name 2
constexpr int32_t NAMECLIP3 = 3877; // name 3
constexpr int32_t NAMEPLAYERS = 700;
constexpr int32_t SPEECHRING = 200000; // the stream's ring and the player's buffer
constexpr int32_t SPEECHREAD = 2048;   // bytes a read
constexpr int32_t SPEECHREQUESTS = 16; // queued reads the stream holds
constexpr int32_t SPEECHMEMSPARE = 200000;
constexpr int32_t SPEECHFADE = 75;       // ticks of 1/100 s at the match's end
constexpr int32_t NAMECLIPMAX = 1 << 20; // a player's three clips at most

// An entry of the name archive's "players.off": the byte offsets into
// "players.big" of a speech number's three name clips. The file holds a
// word that is not read, then one entry for each speech number 1, 2, ...,
// then at least one more offset: the end of the last player's clips.
#pragma pack(push, 1)
struct PLAYER_CLIPS {
    int32_t clip[3]; // name 1, name 2, name 3
};
#pragma pack(pop)
static_assert(sizeof(PLAYER_CLIPS) == 12);

extern int32_t *pbyptable;
extern int32_t pbypcount;
extern STREAM_CONTEXT *speechstream;
// Clips the speech stream has taken since the play-by-play opened.
extern int32_t phrasesqueued;

void OpenPlayByPlay();
// Copies the rosters' name clips to the clip file from entry 0 on and
// points the table at them; entry 0 must have passed CheckSpeechTable. A
// name archive that cannot be read and a full disk stop the program,
// naming the file.
void PatchNameClips();
// The loaded table against the clip file "pbypdata.big" of bigsize bytes:
// entries that point outside the file are named (on the error output) and
// made -1. Entry 0 says where the name clips are written; unless it lies
// inside the file, past the start of every clip the table lists and past
// the end chunk of the last of them (or of the file's opening stream), the
// table is named as damaged, its name entries are all -1 and 0 is returned:
// nothing may be written through it this match. Else 1.
int CheckSpeechTable(int32_t *table, int32_t count, int32_t bigsize);
// Queues clip c on the speech stream after what it holds already.
void PlayPhrase(int32_t clip);
void SpeakClip(int32_t clip);
void FeedSpeechStream();
void FadeSpeech(int32_t ticks);
// The disc's name archive folder, by the install's disc drive.
const char *NameArchivePath(const char *name);
