// music.cpp - the menu music: one track of the current set streamed from
// the disc's sound folder through the audio stream player, pumped once a
// frame; at a track's end the next comes in rotation (the set's first track
// between each of the others). The next track's file is queued on the same
// CD stream as soon as the playing one has been read whole, so its data
// follows on the same voice without a gap: the drive's seek and the
// pre-read fall while the last seconds of the playing track sound. The
// credits borrow set 3 and give it back.
#include "sndpxp.h"
#include "sound/sound.h"

#include "cmn/cdstream.h"
#include "cmn/files.h"
#include "cmn/memman.h"
#include "game/paths.h"

#include "pc/machine.h"
#include "game/feload.h"
#include "game/options.h"

const char *const musictracks[NUMMUSICSETS][MUSICTRACKS] = {
    {"MENU01.ASF", "MENU02.ASF", "MENU03.ASF", "MENU04.ASF", "MENU05.ASF"},
    {"MENU06.ASF", "MENU07.ASF", "MENU08.ASF", "MENU09.ASF", "MENU10.ASF"},
    {"MENU11.ASF", "MENU12.ASF", "MENU13.ASF", "MENU14.ASF", "MENU15.ASF"},
    {"CREDITS.ASF", "CREDITS.ASF", "CREDITS.ASF", "CREDITS.ASF", "CREDITS.ASF"}, // the credits
};

int32_t musictrack[NUMMUSICSETS];
int32_t musicrotation[NUMMUSICSETS];
int32_t savedmusicset;
STREAM_CONTEXT *musicstream;

namespace
{

constexpr int32_t MUSICRING = 200000; // the CD stream's ring and the player's buffer
constexpr int32_t MUSICREAD = 4096;
// Chunks read before a track starts: the disc's chunks of 2,048 frames
// (4,108 bytes) put 8 of them, 0.74 s of music, in the ring after a tenth
// of a second of reading, and the frames' pump fills the rest while the
// music plays. (Fifty chunks would be more than the 200,000-byte ring
// holds: every track waited out the whole tick limit in silence.)
constexpr int32_t MUSICPREFILL = 8;
constexpr int32_t MUSICPREFILLTICKS = 200; // at most this long
constexpr int32_t MUSICFPS = 15;
constexpr int32_t MUSICSERVICES = 31; // a frame's pump at most
constexpr int32_t MUSICFULL = 90;     // percent of the buffer: the pump stops
constexpr int32_t MUSICFADE = 75;     // ticks of 1/100 s

constexpr int GVF_MUSICSHIFT = 6;

// The rotation has moved on to a track behind the playing one: QUEUED_FILE
// while the reader has not yet taken its file, QUEUED_MISSING when there
// is no such file (the music then ends with the playing track).
enum { QUEUED_NONE, QUEUED_MISSING, QUEUED_FILE };
int musicqueued;

void resetmusic()
{
    for (int i = 0; i < NUMMUSICSETS; i++)
        musictrack[i] = musicrotation[i] = 0;
    savedmusicset = 0;
    musicstream = nullptr;
    musicqueued = QUEUED_NONE;
    loadpoll = UpdateMusic;
}
PC_RESET musicreset(resetmusic);

int soundopen()
{
    return soundstatus >= 0;
}

// Closes the stream player and gives back the track's CD stream.
void releasetrack()
{
    closeaudiostream();
    if (musicstream) delstream(musicstream);
    musicstream = nullptr;
}

// Stops the track at once and lets its stream go.
void closetrack()
{
    StopMusic();
    releasetrack();
}

// Fades the track out and lets its stream go.
void fadetrack()
{
    FadeMusic(MUSICFADE);
    releasetrack();
}

// The set's next track in rotation: its first track between each of the
// others.
void advancerotation()
{
    int32_t set = GetMusicSet();
    if (musictrack[set] > 0) {
        musictrack[set] = 0;
        return;
    }
    musicrotation[set] = musicrotation[set] + 1 > MUSICTRACKS - 1 ? 1 : musicrotation[set] + 1;
    musictrack[set] = musicrotation[set];
}

// Once the reader has read the playing track to its end with nothing
// behind it, the next track in rotation goes on the same CD stream: the
// stream player takes its data chunks after the playing track's (its
// header and count are the same format's and are let go), so the voice
// plays on into it.
void queuenexttrack()
{
    if (musicqueued == QUEUED_FILE && !musicstream->queuehead) musicqueued = QUEUED_NONE;
    if (musicqueued != QUEUED_NONE) return;
    if (musicstream->state != STREAM_IDLE || musicstream->queuehead) return;
    advancerotation();
    const char *path = MakeCdSoundPath(MusicTrackName());
    musicqueued = fileexists(path) && appendstreamquiet(musicstream, path) ? QUEUED_FILE
                                                                           : QUEUED_MISSING;
}

} // namespace

int32_t GetMusicSet()
{
    return (int32_t)((gv.flags & GVF_MUSIC) >> GVF_MUSICSHIFT);
}

void SetMusicSet(int32_t set)
{
    gv.flags = (gv.flags & ~GVF_MUSIC) | (((uint32_t)set << GVF_MUSICSHIFT) & GVF_MUSIC);
}

const char *MusicTrackName()
{
    int32_t set = GetMusicSet();
    return musictracks[set][musictrack[set]];
}

int32_t StreamMusicTrack(const char *name)
{
    const char *path = MakeCdSoundPath(name);
    if (!fileexists(path)) return 0;
    musicstream = createstream(MUSICRING, MUSICREAD, MB_HIGH);
    musicqueued = QUEUED_NONE;
    playstream(musicstream, path);
    if (openaudiostream(musicstream, MUSICPREFILL, MUSICPREFILLTICKS, MUSICRING, 0) < 0) {
        // Nothing to pump: the track is closed at once, not retried every frame.
        releasetrack();
        return 0;
    }
    musicvoice = playaudiostream(MUSICFPS);
    if (musicvoice < 0) {
        ReportSoundError(musicvoice);
        musicvoice = -1;
        releasetrack();
        return 0;
    }
    setsoundvolume(musicvoice, gv.musicvol);
    return 1;
}

void StartMusic()
{
    // A track already open plays on: a second stream would close the
    // player under it and lose the first.
    if (soundopen() && !musicstream) StreamMusicTrack(MusicTrackName());
}

void UpdateMusic()
{
    if (!soundopen() || !musicstream) return;
    if (sounddone(musicvoice)) {
        // The queue ran dry before the next track's data came (or there
        // was none to queue): it starts on its own, where the rotation
        // already stands when it was queued.
        if (musicqueued != QUEUED_NONE) {
            fadetrack();
            musicqueued = QUEUED_NONE;
        } else {
            NextMusicTrack();
        }
        StreamMusicTrack(MusicTrackName());
        return;
    }
    queuenexttrack();
    for (int i = 0; i < MUSICSERVICES && audiostreamlevel() < MUSICFULL; i++)
        serviceaudiostream();
}

void StopMusic()
{
    if (!soundopen() || musicvoice < 0) return;
    stopsound(musicvoice);
    WaitSoundDone(musicvoice, 0);
}

void FadeMusic(int32_t ticks)
{
    if (!soundopen() || musicvoice < 0) return;
    if (!sounddone(musicvoice)) fadesound(musicvoice, ticks, -1);
    WaitSoundDone(musicvoice, ticks);
    if (!sounddone(musicvoice)) stopsound(musicvoice);
}

void StopMusicNow()
{
    if (!soundopen()) return;
    closetrack();
}

void NextMusicTrack()
{
    if (!soundopen()) return;
    fadetrack();
    musicqueued = QUEUED_NONE;
    advancerotation();
}

void SkipMusicTrack()
{
    if (!soundopen()) return;
    fadetrack();
    musicqueued = QUEUED_NONE;
    int32_t set = GetMusicSet();
    musicrotation[set] = musicrotation[set] + 1 > MUSICTRACKS - 1 ? 0 : musicrotation[set] + 1;
    musictrack[set] = musicrotation[set];
}

void StartCreditsMusic()
{
    savedmusicset = GetMusicSet();
    if (soundopen()) closetrack();
    SetMusicSet(CREDITSMUSICSET);
    StartMusic();
}

void RestoreMusic()
{
    if (soundopen()) closetrack();
    SetMusicSet(savedmusicset);
    StartMusic();
}
