// sound.h - the sound library's entry points that the game calls: start
// and shut-down, banks, voices, and the audio stream player that plays
// sound from a CD sub-stream.
//
// Negative results are the library's error codes (SOUND_ERROR); the game
// sound layer turns them into texts for the debug console.
#pragma once
#include <cstdint>

enum SOUND_ERROR : int32_t {
    SOUND_FAILURE = -1,
    SOUND_NOCARD = -2,
    SOUND_NOENVIRONMENT = -3,
    SOUND_BADENVIRONMENT = -4,
    SOUND_HARDWARE = -5,
    SOUND_DMABUFFER = -6,
    SOUND_DMABUFFER2 = -7,
    SOUND_PARAMETER = -8,
    SOUND_NOCHANNEL = -9,
    SOUND_NODRIVER = -10,
    SOUND_VERSION = -11,
    SOUND_MODE = -12,
    SOUND_TOOMANY = -13,
    SOUND_NOTINIT = -14,
    // What the codes mean where the names above say otherwise.
    SOUND_BADFORMAT = -7,   // wrong tag in a bank or patch
    SOUND_NOTSTARTED = -10, // the library is not initialised
    SOUND_NOSTREAM = -14,   // no audio stream open
};

// Starts the library for a card (SOUND_DRIVER_TYPE) in a mode (-1 the best
// the card allows): 0, or an error code.
int32_t initsound(int32_t mode, int32_t driver);
// Shuts the library down; SOUND_NODRIVER when it was never started.
int32_t restoresound();
int32_t stopallsounds();
// Drops the voice's volume to target (-1: out, and stops it) over ticks of
// 1/100 s.
int32_t fadesound(int32_t voice, int32_t ticks, int32_t target);

// Registers a bank's header and data blocks; the bank number goes to *bank.
int32_t addbank(const void *header, const void *data, int32_t *bank);
int32_t removebank(int32_t bank);

// Voices: a handle, or an error code.
int32_t playsound(int32_t bank, int32_t sample, int32_t volume);
int32_t playsoundex(int32_t bank, int32_t sample, int32_t pan, int32_t volume, int32_t bend);
int32_t stopsound(int32_t voice);
int32_t setsoundvolume(int32_t voice, int32_t volume);
// 1 when the voice has ended (or never started), 0 while it plays.
int32_t sounddone(int32_t voice);

// The audio stream player, one stream at a time, fed from a CD sub-stream
// (a cdstream handle).
int32_t openaudiostream(void *stream, int32_t chunks, int32_t ticks, int32_t bytes, int32_t loop);
int32_t serviceaudiostream();
int32_t addaudiochunk(void *chunk);
int32_t audiostreamchunks();
int32_t playaudiostream(int32_t fps);
int32_t audiostreamclock();
int32_t closeaudiostream();
int32_t audiostreamlevel();
// -14 before play; 3 while sound plays from the stream; otherwise 1.
int32_t audiostreamstatus();
