// sndpxp.h - the game sound layer: the only part of the game that talks to
// the sound library. It opens the library once with the card of the install
// settings, keeps the loaded sound banks in four slots, plays effects at
// the user's volume and holds the four user volumes of gv. Every call does
// nothing while sound is off, so callers never test for it.
#pragma once
#include <cstdint>

constexpr int NUMBANKSLOTS = 4;

struct BANK_SLOT {
    int32_t bank; // the library's bank number; -1 = free slot
    void *header; // the loaded ".bkh" file, null = none
    void *data;   // the loaded ".bkd" file, null = none
    int32_t lastvoice;
};

// -1 sound not open (no card chosen, or not yet opened); 0 open; other
// negative values: the library's error from initsound.
extern int32_t soundstatus;
extern BANK_SLOT bankslots[NUMBANKSLOTS];
extern int32_t febankslot;
extern int32_t gamebankslot;
extern int32_t crowdbankslot;
extern int32_t musicvoice;
extern int32_t speechvoice;
// Set by the shell at start-up when free memory asks for the small banks.
extern int32_t smallbanks;

int32_t OpenSound();
void CloseSound();
void ReportSoundError(int32_t code);

int32_t LoadSoundBank(const char *name);
// Reads the sound folder's file name + extension whole into block, which
// holds capacity bytes: the bytes read, or 0 when the file is missing,
// empty, larger than the block or cannot be read whole.
int32_t ReadSoundFile(const char *name, const char *extension, void *block, int32_t capacity);
int32_t FindFreeBankSlot();
void ClearBankSlots();
int32_t FreeSoundBank(int32_t slot);

int32_t PlayEffect(int32_t slot, int32_t sample);
int32_t PlayEffectAtVolume(int32_t slot, int32_t sample, int32_t volume);
int32_t PlayEffectPanned(int32_t slot, int32_t sample, int32_t pan, int32_t volume, int32_t bend);
int32_t StopEffect(int32_t slot);
// Waits until a voice has ended: at most its ticks of 1/100 s (a fade's
// length, 0 for a stop) and two seconds more.
void WaitSoundDone(int32_t voice, int32_t ticks);

void SetMusicVolume(int32_t volume);
void SetCrowdVolume(int32_t volume);
void SetEffectsVolume(int32_t volume);
void SetSpeechVolume(int32_t volume);
// The speech voice's loudness: the volume x 0.95 in 16.16, to the nearest.
constexpr int32_t SPEECHFACTOR = 62259;
int32_t SpeechLoudness(int32_t volume);
int32_t ScaleEffectsVolume(int32_t value);
int32_t ScaleCrowdVolume(int32_t value);

void ApplyVolumes();
void ApplyMusicVolume();
void ApplyEffectVolumes();
void MuteAllVolumes();
void MuteMusic();
void MuteEffects();

// PlayBatContact: the bat on the ball, by the contact's power.
void PlayBatContact(int32_t power);

// Menu music. The music stream plays only while sound is open; with sound
// off each call returns at once, except that the credits' switch and its
// undoing still change the current set.
constexpr int NUMMUSICSETS = 4;
constexpr int MUSICTRACKS = 5;
constexpr int32_t CREDITSMUSICSET = 3; // plays only while the credits roll
// File names by set and track, in the sound folder of the disc.
extern const char *const musictracks[NUMMUSICSETS][MUSICTRACKS];
extern int32_t musictrack[NUMMUSICSETS];    // the track that plays or comes next
extern int32_t musicrotation[NUMMUSICSETS]; // the last of tracks 2-5 played in turn
extern int32_t savedmusicset;               // the set the credits borrowed from
struct STREAM_CONTEXT;
extern STREAM_CONTEXT *musicstream; // the current track's CD stream; null none

// The current set: bits 6-7 of gv.flags, saved with the options.
int32_t GetMusicSet();
void SetMusicSet(int32_t set);
const char *MusicTrackName();
void StartMusic();
// Opens the current track and reads it ahead without playing it (the
// title's hold covers the drive's seek); the next StartMusic plays it at
// once. Nothing when a track is open or the file is missing.
void CueMusic();
// Opens and starts one track of the disc's sound folder: 1, or 0 when the
// file is missing or the stream player refuses it (no music then).
int32_t StreamMusicTrack(const char *name);
// Once a frame: tops the stream up, or at the track's end starts the next.
void UpdateMusic();
// Stops the track at once / fades it out over ticks of 1/100 s; each waits
// (bounded) until the voice has ended.
void StopMusic();
void FadeMusic(int32_t ticks);
// Stops the track and lets its stream go.
void StopMusicNow();
// Fades the track out, lets it go and moves the set on in rotation: tracks
// 1, 2, 1, 3, 1, 4, 1, 5, 1, 2... The caller starts it.
void NextMusicTrack();
// Stops the track and moves the current set on to its next track in plain
// order (2, 3, 4, 5, 1); the caller starts it.
void SkipMusicTrack();
// Stops the track, keeps the current set to come back to and starts the
// credits' track; RestoreMusic stops it and goes back to that set.
void StartCreditsMusic();
void RestoreMusic();
