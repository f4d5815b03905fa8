// audstream.cpp - the audio stream player. The main program queues the
// chunks the CD stream delivers (under the sound lock); the mixer takes
// them one data block at a time from inside its pass. The block playing
// stays queued so the CD stream does not reuse its memory.
#include "audstream.h"
#include "mixer.h"
#include "patch.h"
#include "sound.h"
#include "sounddrv.h"
#include "voices.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/intr.h"
#include "pc/pcmem.h"
#include "pc/machine.h"

#include <cstring>

AUDIO_STREAM audiostream;

namespace
{

constexpr int32_t ID_SCHL = streamchunkid("SCHl");
constexpr int32_t ID_SCCL = streamchunkid("SCCl");
constexpr int32_t ID_SCDL = streamchunkid("SCDl");
constexpr int32_t ID_SCLL = streamchunkid("SCLl");
constexpr int32_t ID_SCEL = streamchunkid("SCEl");
constexpr int32_t DATAHEAD = 12; // chunk head and the count word

// A block of silence of the player's own, in the PC's memory, for an
// underrun before any data: the only chunk queued then is the header.
uint8_t *silenceblock;

void resetaudstream()
{
    audiostream = AUDIO_STREAM{};
    audiostream.handle = -1;
    silenceblock = nullptr;
}
PC_RESET audstreamreset(resetaudstream);

STREAM_CHUNK *linked(const STREAM_CHUNK *c)
{
    return (STREAM_CHUNK *)pcptr((uint32_t)c->id);
}

void release(STREAM_CHUNK *c)
{
    releasestreamchunk(audiostream.stream, c);
}

// The clock the stream's time runs on: the sound clock, or the timer's
// ticks while the library is off and its service does not run.
int32_t streamclocknow()
{
    return soundlib.initialised ? soundclock : (int32_t)gettimerticks();
}

void append(STREAM_CHUNK *c)
{
    c->id = AUDLINK_NONE;
    if (audiostream.tail)
        audiostream.tail->id = (int32_t)pclin(c);
    else
        audiostream.head = c;
    audiostream.tail = c;
}

// The frames a data chunk really holds in the stream voice's format; its
// count word is held to that.
uint32_t blockframes(const STREAM_CHUNK *c)
{
    if (c->size < DATAHEAD) return 0;
    uint32_t bytes = (uint32_t)c->size - DATAHEAD, count;
    std::memcpy(&count, (const uint8_t *)c + 8, 4);
    const VOICE_FORMAT &f = voiceformats[audiostream.voice & 15];
    uint32_t room;
    if (f.compression == 2) {
        room = bytes < 8 ? 0 : f.channels == 2 ? bytes - 8 : (bytes - 8) * 2;
    } else {
        uint32_t frame = (f.bits == 16 ? 2 : 1) * (f.channels == 2 ? 2 : 1);
        room = bytes / frame;
    }
    return count < room ? count : room;
}

void handout(STREAM_CHUNK *c, uint32_t *data, uint32_t *count)
{
    *data = pclin(c) + DATAHEAD;
    *count = blockframes(c);
}

// No block at all: the player's own silence, or nothing when it has none.
void handsilence(uint32_t *data, uint32_t *count)
{
    if (!silenceblock) {
        silenceblock = (uint8_t *)reservememadrquiet("AUDSILENCE", 8 + SILENCEFRAMES * 4, 0);
        if (silenceblock) std::memset(silenceblock, 0, 8 + SILENCEFRAMES * 4);
    }
    *data = pclin(silenceblock);
    *count = silenceblock ? SILENCEFRAMES : 0;
}

// The end of the stream: the last chunk queued is the last to play.
void markend()
{
    if (audiostream.tail) audiostream.tail->id = AUDLINK_END;
}

} // namespace

void audiostreamfetch(uint32_t *data, uint32_t *count)
{
    AUDIO_STREAM &a = audiostream;
    *data = 0;
    *count = 0;
    if (!a.head) return;
    if (a.head != a.tail) {
        STREAM_CHUNK *old = a.head;
        a.head = linked(old);
        handout(a.head, data, count);
        release(old);
        // The installer's build keeps block counts where the game's keeps
        // the chunks its stream clock runs on.
        if (installerlibrary) {
            a.consumed++;
            a.pending--;
        } else {
            a.played++;
        }
        a.silenced = nullptr;
        return;
    }
    if (a.head->id == AUDLINK_END) {
        release(a.head);
        a.head = a.tail = nullptr;
        return;
    }
    if (pclin(a.head) + 8 == pclin(a.header)) {
        handsilence(data, count);
        return;
    }
    handout(a.head, data, count);
    if (a.silenced != a.head) {
        silencesamples(pcptr(*data), (int32_t)*count, a.voice);
        a.silenced = a.head;
    }
}

int32_t addaudiochunk(void *chunk)
{
    STREAM_CHUNK *c = (STREAM_CHUNK *)chunk;
    if (!c || !pcinside(c, sizeof *c) || c->size < 8 || !pcinside(c, (size_t)c->size)) return -1;
    AUDIO_STREAM &a = audiostream;
    locksound();
    int32_t result = 0;
    int32_t id = c->id;
    if (id == ID_SCHL) {
        if (!a.header && a.appended == 0) {
            uint8_t *header = (uint8_t *)c + 8;
            uint32_t bytes = (uint32_t)c->size - 8;
            clearpatchmark(header, bytes);
            if (preparepatchin(header, bytes, nullptr, 0) == 0) {
                a.header = header;
                append(c);
            } else {
                // A patch that does not prepare is no header: one too short
                // to hold its own mark would keep the mark the file set and
                // play from addresses the file gave. The stream plays nothing.
                release(c);
            }
        } else {
            // A later file's header: its data follows on the same voice.
            a.joined = a.appended + 1;
            release(c);
        }
    } else if (id == ID_SCDL && c->size >= DATAHEAD) {
        append(c);
        a.appended++;
        if (installerlibrary) a.pending++;
    } else if (id == ID_SCLL && c->size >= DATAHEAD) {
        int32_t position;
        std::memcpy(&position, (uint8_t *)c + 8, 4);
        seekstream(a.stream, position);
        release(c);
    } else if (id == ID_SCEL) {
        // An end mark with nothing queued has nothing to end.
        if (!a.loop) markend();
        release(c);
    } else if (id == ID_SCCL) {
        release(c);
    } else {
        release(c);
        result = -1;
    }
    return unlocksound(result);
}

int32_t openaudiostream(void *stream, int32_t chunks, int32_t ticks, int32_t bytes, int32_t loop)
{
    AUDIO_STREAM &a = audiostream;
    if (a.state & AUDSTREAM_STARTED) return -1;
    a = AUDIO_STREAM{};
    a.stream = (STREAM_CONTEXT *)stream;
    a.bufferbytes = bytes;
    a.handle = -1;
    a.loop = (uint8_t)(loop != 0);
    mixstreamcallback = audiostreamfetch;
    int32_t startclock = soundclock;
    uint32_t startticks = gettimerticks();
    int32_t taken = 0;
    while (taken < chunks) {
        streamreader();
        STREAM_CHUNK *c = getstreamchunk(a.stream);
        if (c == STREAM_ENDED || c == STREAM_FAILED) break;
        if (c == STREAM_NOCHUNK) {
            // A stream that has read all it was asked for and handed every
            // chunk over gives no more until its next request: the play-by-
            // play's opening clip is a few chunks long, and waiting out the
            // tick limit for it would hold the match's start for seconds.
            if (isstreamdone(a.stream, c)) break;
            // The sound clock stands still while the library is off: the
            // timer's own count bounds the wait too.
            if ((int32_t)((uint32_t)soundclock - (uint32_t)startclock) >= ticks ||
                getticksince(startticks) >= ticks)
                break;
            pcidle();
            continue;
        }
        if (soundlib.initialised) {
            int32_t r = addaudiochunk(c);
            if (r < 0) return r;
        } else {
            releasestreamchunk(a.stream, c);
        }
        a.state = AUDSTREAM_QUEUED;
        taken++;
        if (audiostreamlevel() >= 95) break;
    }
    return taken;
}

int32_t playaudiostream(int32_t fps)
{
    AUDIO_STREAM &a = audiostream;
    if (a.state & AUDSTREAM_STARTED) return -1;
    if (fps <= 0) return SOUND_PARAMETER;
    a.state |= AUDSTREAM_STARTED;
    a.fps = (uint8_t)(fps > 255 ? 255 : fps);
    if (soundlib.initialised) a.state |= AUDSTREAM_SOUND;
    if (!(a.state & AUDSTREAM_SOUND)) return a.handle;
    if (!a.header) return SOUND_PARAMETER;
    a.handle = playpatch(a.header, -1, -1, -1, -1, -1, -1, -1);
    if (a.handle >= 0) {
        a.state |= AUDSTREAM_QUEUED;
        a.voice = (uint8_t)(a.handle & 31);
    }
    return a.handle;
}

int32_t serviceaudiostream()
{
    AUDIO_STREAM &a = audiostream;
    int sound = (a.state & AUDSTREAM_SOUND) != 0, queued = (a.state & AUDSTREAM_QUEUED) != 0;
    if (sound && queued) {
        streamreader();
        STREAM_CHUNK *c = getstreamchunk(a.stream);
        if (c == STREAM_FAILED) {
            // A stream that cannot go on ends where its data ends.
            locksound();
            markend();
            unlocksound(0);
            return 0;
        }
        if (c == STREAM_NOCHUNK || c == STREAM_ENDED) return 0;
        return addaudiochunk(c);
    }
    if (queued && (a.state & AUDSTREAM_STARTED)) {
        streamreader();
        STREAM_CHUNK *c = getstreamchunk(a.stream);
        if (c != STREAM_NOCHUNK && c != STREAM_ENDED && c != STREAM_FAILED) release(c);
    }
    return 0;
}

int32_t audiostreamlevel()
{
    AUDIO_STREAM &a = audiostream;
    if (!(a.state & AUDSTREAM_QUEUED) || !a.head || a.bufferbytes <= 0) return -1;
    locksound();
    int64_t sum = 0;
    const STREAM_CHUNK *c = a.head;
    for (int guard = 0; c && guard < 1 << 20; guard++) {
        sum += c->size;
        int32_t link = c->id;
        if (link == AUDLINK_NONE || link == AUDLINK_END || link == CHUNK_RELEASED) break;
        const STREAM_CHUNK *next = linked(c);
        if (next->id == AUDLINK_NONE) break;
        c = next;
    }
    int32_t percent = (int32_t)(sum * 100 / a.bufferbytes);
    if (sum != 0 && percent == 0) percent = 1;
    return unlocksound(percent);
}

int32_t audiostreamchunks()
{
    AUDIO_STREAM &a = audiostream;
    if (!a.head) return -1;
    int32_t n = 0;
    const STREAM_CHUNK *c = a.head;
    for (int guard = 0; guard < 1 << 20 && c->id != AUDLINK_NONE; guard++) {
        n++;
        if (c->id == AUDLINK_END || c->id == CHUNK_RELEASED) break;
        c = linked(c);
    }
    return n;
}

int32_t audiostreamclock()
{
    AUDIO_STREAM &a = audiostream;
    if (!(a.state & AUDSTREAM_STARTED)) return SOUND_NOSTREAM;
    if (!a.clockrunning && (!(a.state & AUDSTREAM_QUEUED) || !(a.state & AUDSTREAM_SOUND))) {
        a.clockrunning = 1;
        a.clockstart = streamclocknow();
    }
    if (!a.clockrunning) return a.played;
    uint32_t elapsed = (uint32_t)streamclocknow() - (uint32_t)a.clockstart;
    return (int32_t)((uint64_t)a.fps * elapsed / 100) + a.played;
}

int32_t audiostreamstatus()
{
    AUDIO_STREAM &a = audiostream;
    if (!(a.state & AUDSTREAM_STARTED)) return SOUND_NOSTREAM;
    return (a.state & AUDSTREAM_SOUND) && (a.state & AUDSTREAM_QUEUED) ? 3 : 1;
}

int32_t closeaudiostream()
{
    audiostream.state = 0;
    return 0;
}
