// soundlib.cpp - the sound library as it answers on this PC, which has no
// sound card fitted: no card is ever detected, so the library never starts,
// and every other entry answers that it is not initialised. The game then
// runs silent, as it does on any machine without a card.
#include "sound.h"

int32_t initsound(int32_t, int32_t)
{
    return SOUND_NOCARD;
}

int32_t restoresound()
{
    return SOUND_NODRIVER;
}

int32_t stopallsounds()
{
    return SOUND_NOTINIT;
}

int32_t addbank(const void *, const void *, int32_t *bank)
{
    if (bank) *bank = -1;
    return SOUND_NOTINIT;
}

int32_t removebank(int32_t)
{
    return SOUND_NOTINIT;
}

int32_t playsound(int32_t, int32_t, int32_t)
{
    return SOUND_NOTINIT;
}

int32_t playsoundex(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return SOUND_NOTINIT;
}

int32_t stopsound(int32_t)
{
    return SOUND_NOTINIT;
}

int32_t setsoundvolume(int32_t, int32_t)
{
    return SOUND_NOTINIT;
}

int32_t sounddone(int32_t)
{
    return 1;
}

int32_t openaudiostream(void *, int32_t, int32_t, int32_t, int32_t)
{
    return SOUND_NOTINIT;
}

void serviceaudiostream() {}

int32_t addaudiochunk(void *)
{
    return SOUND_NOTINIT;
}

int32_t audiostreamchunks()
{
    return -1;
}

int32_t playaudiostream(int32_t)
{
    return SOUND_NOTINIT;
}

int32_t audiostreamclock()
{
    return SOUND_NOTINIT;
}

void closeaudiostream() {}
