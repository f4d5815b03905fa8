// music.cpp - the menu music: one track of the current set streamed from
// the disc's sound folder through the audio stream player, pumped once a
// frame; at a track's end the next comes in rotation (the set's first track
// between each of the others). The credits borrow set 3 and give it back.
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
constexpr int32_t MUSICPREFILL = 50;       // chunks read before the track starts
constexpr int32_t MUSICPREFILLTICKS = 200; // at most this long
constexpr int32_t MUSICFPS = 15;
constexpr int32_t MUSICSERVICES = 31; // a frame's pump at most
constexpr int32_t MUSICFULL = 90;     // percent of the buffer: the pump stops
constexpr int32_t MUSICFADE = 75;     // ticks of 1/100 s

constexpr int GVF_MUSICSHIFT = 6;

void resetmusic()
{
    for (int i = 0; i < NUMMUSICSETS; i++)
        musictrack[i] = musicrotation[i] = 0;
    savedmusicset = 0;
    musicstream = nullptr;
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
        NextMusicTrack();
        StreamMusicTrack(MusicTrackName());
        return;
    }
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
    int32_t set = GetMusicSet();
    if (musictrack[set] > 0) {
        musictrack[set] = 0;
        return;
    }
    musicrotation[set] = musicrotation[set] + 1 > MUSICTRACKS - 1 ? 1 : musicrotation[set] + 1;
    musictrack[set] = musicrotation[set];
}

void SkipMusicTrack()
{
    if (!soundopen()) return;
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
