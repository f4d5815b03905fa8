// audstream.h - the audio stream player: chunks of a CD stream queued for
// one streamed mixer voice, and the clock that keeps a movie's pictures in
// step with its sound.
#pragma once
#include "cmn/cdstream.h"

#include <cstdint>

enum : uint8_t {
    AUDSTREAM_SOUND = 1,   // the sound library was on at play
    AUDSTREAM_STARTED = 2, // play started
    AUDSTREAM_QUEUED = 4,  // data queued or the voice running
};

// Queue links in a chunk's id word.
enum : int32_t {
    AUDLINK_NONE = 0,
    AUDLINK_END = -1,
};

struct AUDIO_STREAM {
    STREAM_CONTEXT *stream;
    int32_t bufferbytes;
    int32_t handle;
    int32_t played; // data chunks handed to the mixer
    int32_t clockstart;
    STREAM_CHUNK *head;
    STREAM_CHUNK *tail;
    void *header; // the patch inside the "SCHl" chunk
    uint8_t voice;
    uint8_t loop;
    uint8_t clockrunning;
    uint8_t state;
    uint8_t fps;
    STREAM_CHUNK *silenced; // the last block turned into silence
    // The installer's build counts blocks instead of played: data blocks
    // handed to the mixer, and data blocks queued and not yet handed over.
    int32_t consumed;
    int32_t pending;
    // A later file read on into the same stream (the menu music's next
    // track): data chunks queued so far, and the number of the first data
    // chunk that came after the later file's header (0 when none came).
    // The mixer has reached that file once played is at least joined.
    int32_t appended;
    int32_t joined;
};
extern AUDIO_STREAM audiostream;

// Frames of silence the player hands out when it has no block at all.
constexpr int32_t SILENCEFRAMES = 256;

void audiostreamfetch(uint32_t *data, uint32_t *count);
