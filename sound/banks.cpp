// banks.cpp - registering banks, relocating their directories and patches,
// one-sample banks built in memory, and playing by bank and sample number.
#include "banks.h"
#include "patch.h"
#include "sound.h"
#include "sounddrv.h"
#include "voices.h"
#include "pc/pcmem.h"
#include "pc/machine.h"

#include <cstring>

SOUND_BANKENTRY soundbanks[SOUNDBANKS];

namespace
{
void resetbanks()
{
    for (SOUND_BANKENTRY &b : soundbanks)
        b = SOUND_BANKENTRY{};
}
PC_RESET banksreset(resetbanks);
} // namespace

int32_t banksize()
{
    return (int32_t)sizeof(SOUND_BANK);
}

int32_t checkbank(int32_t bank)
{
    if (bank < 0 || bank >= SOUNDBANKS || !soundbanks[bank].header) return SOUND_PARAMETER;
    return 0;
}

void fixupbank(int32_t bank)
{
    SOUND_BANK *h = soundbanks[bank].header;
    void *data = soundbanks[bank].data;
    uint32_t start = pclin(h), bytes = blockbytes(h);
    uint32_t databytes = data ? blockbytes(data) : 0;
    h->relocated = BANK_RELOCATED;
    for (int i = 0; i < BANKSAMPLES; i++) {
        if (h->sample[i] == 0) continue;
        int64_t at = (int64_t)pclin(&h->sample[i]) + (int32_t)h->sample[i];
        // A patch outside the header's block empties its sample.
        if (at < (int64_t)start + (int64_t)sizeof(SOUND_BANK) || at >= (int64_t)start + bytes) {
            h->sample[i] = 0;
            continue;
        }
        h->sample[i] = (uint32_t)at;
        uint32_t room = start + bytes - (uint32_t)at;
        if (preparepatchin(pcptr((uint32_t)at), room, data, databytes) == -2) h->sample[i] = 0;
    }
}

int32_t addbank(const void *header, const void *data, int32_t *bank)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    SOUND_BANK *h = (SOUND_BANK *)header;
    if (!h || blockbytes(h) < sizeof(SOUND_BANK) || std::memcmp(h->tag, "BNKl", 4) != 0)
        return SOUND_BADFORMAT;
    // Registered once already: its offsets are addresses now, and relocating
    // them again would point the patches anywhere.
    if (h->relocated == BANK_RELOCATED) return SOUND_BADFORMAT;
    for (int32_t b = 0; b < SOUNDBANKS; b++) {
        if (soundbanks[b].header) continue;
        soundbanks[b].header = h;
        soundbanks[b].data = (void *)data;
        fixupbank(b);
        if (bank) *bank = b;
        return 0;
    }
    return SOUND_NOCHANNEL;
}

int32_t createbank(void *block)
{
    if (!block || blockbytes(block) < sizeof(SOUND_BANK)) return SOUND_PARAMETER;
    for (int32_t b = 0; b < SOUNDBANKS; b++) {
        if (soundbanks[b].header) continue;
        SOUND_BANK *h = (SOUND_BANK *)block;
        std::memset(h->sample, 0, sizeof h->sample);
        soundbanks[b].header = h;
        return b;
    }
    return SOUND_NOCHANNEL;
}

int32_t addbanksound(int32_t bank, int32_t *sample, void *header, void *data)
{
    if (checkbank(bank) < 0 || !header) return SOUND_PARAMETER;
    SOUND_BANK *h = soundbanks[bank].header;
    for (int32_t i = 0; i < BANKSAMPLES; i++) {
        if (h->sample[i] != 0) continue;
        if (preparepatch(header, data, nullptr) == -2) return SOUND_BADFORMAT;
        h->sample[i] = pclin(header);
        if (sample) *sample = i;
        return 0;
    }
    return SOUND_NOCHANNEL;
}

int32_t removebank(int32_t bank)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    if (bank == -1) {
        for (int32_t b = 0; b < SOUNDBANKS; b++)
            if (soundbanks[b].header) removebank(b);
        return 0;
    }
    if (checkbank(bank) < 0) return SOUND_PARAMETER;
    for (SOUND_VOICE &v : soundvoices)
        if (v.state && v.bank == bank) stopsound(v.handle);
    soundbanks[bank].header = nullptr;
    return 0;
}

int32_t playsoundex(int32_t bank, int32_t sample, int32_t pan, int32_t volume, int32_t bend)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    if (checkbank(bank) < 0 || sample < 0 || sample >= BANKSAMPLES) return SOUND_PARAMETER;
    return playpatch(pcptr(soundbanks[bank].header->sample[sample]), bank, -1, -1, -1, pan, volume,
                     bend);
}

int32_t playsound(int32_t bank, int32_t sample, int32_t volume)
{
    return playsoundex(bank, sample, -1, volume, -1);
}
