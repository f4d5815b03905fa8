// music.cpp - the menu music's entry points: the track table, the current
// set and track, the skip and the credits' switch. The music is a stream of
// the sound library, and the library never opens on this PC (soundlib.cpp:
// no card is fitted), so there is never a music stream to start, top up or
// fade: the menus run silent, and only the set that the credits borrow
// changes while the sound is closed.
#include "sndpxp.h"
#include "sound/sound.h"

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

namespace
{

constexpr int GVF_MUSICSHIFT = 6;

void resetmusic()
{
    for (int i = 0; i < NUMMUSICSETS; i++)
        musictrack[i] = musicrotation[i] = 0;
    savedmusicset = 0;
    loadpoll = UpdateMusic;
}
PC_RESET musicreset(resetmusic);

int soundopen()
{
    return soundstatus >= 0;
}

// Stops the track that plays and closes the stream player. No stream is
// ever opened here (StartMusic), so there is no ring to give back.
void closetrack()
{
    if (musicvoice >= 0) stopsound(musicvoice);
    closeaudiostream();
    musicvoice = -1;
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

void StartMusic() {}

void UpdateMusic() {}

void NextMusicTrack() {}

void SkipMusicTrack()
{
    if (!soundopen()) return;
    closetrack();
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
