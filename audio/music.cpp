// music.cpp - the menu music: one track of the current set streamed from
// the disc's sound folder through the audio stream player, pumped once a
// frame; at a track's end the next comes in rotation (the set's first track
// between each of the others). The next track's file is queued on the same
// CD stream as soon as the playing one has been read whole, so its data
// follows on the same voice without a gap: the drive's seek and the
// pre-read fall while the last seconds of the playing track sound. The
// first track is cued while the title stands, so that the menu's music
// sounds from the frame that starts it. The credits borrow set 3 and give
// it back.
#include "sndpxp.h"
#include "sound/audstream.h"
#include "sound/sound.h"

#include "cmn/cdstream.h"
#include "cmn/files.h"
#include "cmn/memman.h"
#include "game/paths.h"

#include "pc/machine.h"
#include "game/feload.h"
#include "game/options.h"

#include <cstring>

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

// What lies behind the playing track: QUEUED_FILE when the next track's
// file is queued on the same CD stream and the voice has not reached it
// (the rotation already stands on it; where it stood before is kept, for a
// close that comes first); QUEUED_MISSING when the next track has no file
// (the music then ends with the playing track, the rotation left alone).
enum { QUEUED_NONE, QUEUED_MISSING, QUEUED_FILE };
int musicqueued;
int32_t queuedset, queuedtrack, queuedrotation; // the rotation before the queued track
int32_t queuedafter; // the player's joined mark when the track was queued
// The track is open and read ahead but its voice not started: the drive's
// seek and the pre-read are behind it, and StartMusic only plays it.
int musiccued;

// The loader pumps the music in the middle of a load, whose path may
// still lie in the shared path buffer that the music's own paths are made
// in: a track queued or started by the pump would have the loader read the
// track instead of its file. The pump gives the buffer back as it found it.
void pollmusic()
{
    char path[PATHBUFSIZE];
    std::memcpy(path, pathbuf, sizeof path);
    UpdateMusic();
    std::memcpy(pathbuf, path, sizeof path);
}

void resetmusic()
{
    for (int i = 0; i < NUMMUSICSETS; i++)
        musictrack[i] = musicrotation[i] = 0;
    savedmusicset = 0;
    musicstream = nullptr;
    musicqueued = QUEUED_NONE;
    queuedset = queuedtrack = queuedrotation = queuedafter = 0;
    musiccued = 0;
    loadpoll = pollmusic;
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
    musiccued = 0;
}

// A track up to its voice: its file on the disc, the CD stream, the drive's
// seek and the pre-read. 1 with the track read ahead, 0 with none open.
int opentrack(const char *name)
{
    const char *path = MakeCdSoundPath(name);
    if (!fileexists(path)) return 0;
    musicstream = createstream(MUSICRING, MUSICREAD, MB_HIGH);
    musicqueued = QUEUED_NONE;
    musiccued = 0;
    musicvoice = -1; // no voice of the music until it plays
    playstream(musicstream, path);
    if (openaudiostream(musicstream, MUSICPREFILL, MUSICPREFILLTICKS, MUSICRING, 0) < 0) {
        // Nothing to pump: the track is closed at once, not retried every frame.
        releasetrack();
        return 0;
    }
    return 1;
}

// The open track's voice, at the music volume.
int playtrack()
{
    musiccued = 0;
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

// The voice plays the queued track once its header has come (a later
// mark than the one standing when it was queued) and the mixer has taken
// the first block after it.
int queuedheard()
{
    return audiostream.joined > queuedafter && audiostream.played >= audiostream.joined;
}

// The track that sounds is the one the rotation stands on: a queued track
// the voice has reached is simply the playing one now; one it has not
// reached was never heard, and the rotation goes back to where it stood,
// so that a close (leaving for a match, a skip, the credits) moves on from
// the track heard and the queued one is not passed over.
void settlequeue()
{
    if (musicqueued == QUEUED_FILE && !queuedheard()) {
        musictrack[queuedset] = queuedtrack;
        musicrotation[queuedset] = queuedrotation;
    }
    musicqueued = QUEUED_NONE;
}

// Stops the track at once and lets its stream go.
void closetrack()
{
    settlequeue();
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
    if (musicqueued == QUEUED_FILE && queuedheard()) musicqueued = QUEUED_NONE;
    if (musicqueued != QUEUED_NONE) return;
    if (musicstream->state != STREAM_IDLE || musicstream->queuehead) return;
    int32_t set = GetMusicSet();
    queuedset = set;
    queuedtrack = musictrack[set];
    queuedrotation = musicrotation[set];
    queuedafter = audiostream.joined;
    advancerotation();
    const char *path = MakeCdSoundPath(MusicTrackName());
    if (fileexists(path) && appendstreamquiet(musicstream, path)) {
        musicqueued = QUEUED_FILE;
        return;
    }
    musictrack[set] = queuedtrack;
    musicrotation[set] = queuedrotation;
    musicqueued = QUEUED_MISSING;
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
    return opentrack(name) && playtrack();
}

void CueMusic()
{
    if (soundopen() && !musicstream && opentrack(MusicTrackName())) musiccued = 1;
}

void StartMusic()
{
    if (!soundopen()) return;
    // A cued track only wants its voice; one already playing plays on (a
    // second stream would close the player under it and lose the first).
    if (musiccued)
        playtrack();
    else if (!musicstream)
        StreamMusicTrack(MusicTrackName());
}

void UpdateMusic()
{
    // A cued track has no voice yet to end, and the player takes nothing
    // from the disc before play.
    if (!soundopen() || !musicstream || musiccued) return;
    if (sounddone(musicvoice)) {
        // The queue ran dry before the next track's data came (or there
        // was none to queue): it starts on its own, where the rotation
        // already stands when it was queued.
        if (musicqueued == QUEUED_FILE) {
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
    settlequeue();
    fadetrack();
    advancerotation();
}

void SkipMusicTrack()
{
    if (!soundopen()) return;
    settlequeue();
    fadetrack();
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
