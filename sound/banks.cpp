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

// One entry per bank slot; a null header marks the slot free, which checkbank, addbank, createbank
// and removebank all test.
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
    // An out-of-range number and a free slot both give SOUND_PARAMETER; 0 means a registered bank.
    if (bank < 0 || bank >= SOUNDBANKS || !soundbanks[bank].header) return SOUND_PARAMETER;
    return 0;
}

namespace
{
bool overlap(const PATCH_RANGE &a, const PATCH_RANGE &b)
{
    // The ranges are half-open and an empty one never overlaps. The sums are taken in 64 bits, so
    // a range ending at the top of memory cannot wrap.
    return a.size && b.size && (uint64_t)a.at < (uint64_t)b.at + b.size &&
           (uint64_t)b.at < (uint64_t)a.at + a.size;
}
} // namespace

// Turns the directory's offsets into addresses and prepares each patch
// once. The file's bytes are trusted for nothing: a patch's prepared mark
// is cleared first, and a patch outside the block, reaching into the
// directory or sharing bytes it changes with another patch empties its
// samples (preparing one would change the other after it was checked).
void fixupbank(int32_t bank)
{
    SOUND_BANK *h = soundbanks[bank].header;
    void *data = soundbanks[bank].data;
    uint32_t start = pclin(h), bytes = blockbytes(h);
    uint32_t databytes = data ? blockbytes(data) : 0;
    uint32_t body = start + (uint32_t)sizeof(SOUND_BANK), bodybytes = bytes - (uint32_t)sizeof(SOUND_BANK);
    h->relocated = BANK_RELOCATED;
    uint32_t at[BANKSAMPLES] = {};
    PATCH_RANGE foot[BANKSAMPLES][2] = {};
    for (int i = 0; i < BANKSAMPLES; i++) {
        if (h->sample[i] == 0) continue;
        // Each offset counts from its own entry: an entry at 0x1008 holding 0x200 points to
        // 0x1208, and a negative offset points backwards.
        int64_t a = (int64_t)pclin(&h->sample[i]) + (int32_t)h->sample[i];
        // The patch must start after the 520-byte directory head and inside the header block.
        if (a < (int64_t)body || a >= (int64_t)start + bytes) continue;
        if (!patchfootprint(pcptr((uint32_t)a), start + bytes - (uint32_t)a, foot[i])) continue;
        // The second range patchfootprint reports must lie wholly in the body. Comparing against
        // bodybytes minus its size keeps the sum from overflowing.
        if (foot[i][1].size && (foot[i][1].at < body || foot[i][1].at - body > bodybytes - foot[i][1].size))
            continue;
        at[i] = (uint32_t)a;
    }
    // Patches at the same address may share bytes. Distinct patches whose footprints overlap both
    // lose their samples, and once at[i] is cleared the inner loop stops.
    for (int i = 0; i < BANKSAMPLES; i++)
        for (int j = i + 1; j < BANKSAMPLES && at[i]; j++) {
            if (!at[j] || at[i] == at[j]) continue;
            bool shared = false;
            for (const PATCH_RANGE &x : foot[i])
                for (const PATCH_RANGE &y : foot[j])
                    shared = shared || overlap(x, y);
            if (shared) at[i] = at[j] = 0;
        }
    // Every entry is cleared first, so a patch rejected above is left empty instead of keeping its
    // file offset.
    for (int i = 0; i < BANKSAMPLES; i++) {
        h->sample[i] = 0;
        if (!at[i]) continue;
        int same = 0;
        while (same < i && at[same] != at[i])
            same++;
        // A repeat of an earlier address copies that entry's result. Each patch is therefore
        // prepared once, and a repeat of a refused patch stays empty as well.
        if (same < i) {
            h->sample[i] = h->sample[same];
            continue;
        }
        void *patch = pcptr(at[i]);
        uint32_t room = start + bytes - at[i];
        clearpatchmark(patch, room);
        // Only a result of -2 refuses the patch.
        if (preparepatchin(patch, room, data, databytes) != -2) h->sample[i] = at[i];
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
    // Takes the first free slot; when all 32 are taken the result is SOUND_NOCHANNEL.
    for (int32_t b = 0; b < SOUNDBANKS; b++) {
        if (soundbanks[b].header) continue;
        soundbanks[b].header = h;
        soundbanks[b].data = (void *)data;
        // fixupbank writes BANK_RELOCATED, and that mark is what makes a second addbank of the
        // same header fail.
        fixupbank(b);
        if (bank) *bank = b;
        return 0;
    }
    return SOUND_NOCHANNEL;
}

int32_t createbank(void *block)
{
    // Unlike addbank, this needs no started library and checks no tag. Only the sample table is
    // cleared, and the slot number itself is returned.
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
    return addbanksoundin(bank, sample, header, blockbytes(header), data,
                          data ? blockbytes(data) : 0);
}

int32_t addbanksoundin(int32_t bank, int32_t *sample, void *header, uint32_t headerbytes,
                       void *data, uint32_t databytes)
{
    if (checkbank(bank) < 0 || !header) return SOUND_PARAMETER;
    SOUND_BANK *h = soundbanks[bank].header;
    for (int32_t i = 0; i < BANKSAMPLES; i++) {
        if (h->sample[i] != 0) continue;
        clearpatchmark(header, headerbytes);
        // Each call fills the first empty entry. A refused patch leaves that entry empty; an
        // accepted one stores the patch's address, not an offset.
        if (preparepatchin(header, headerbytes, data, databytes) == -2) return SOUND_BADFORMAT;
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
        // -1 removes every registered bank in turn.
        for (int32_t b = 0; b < SOUNDBANKS; b++)
            if (soundbanks[b].header) removebank(b);
        return 0;
    }
    if (checkbank(bank) < 0) return SOUND_PARAMETER;
    // Voices still playing from the bank are stopped before its entry is freed. Only the table
    // entry is cleared; the blocks themselves are left as they are.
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
    // Pan and bend are passed as -1.
    return playsoundex(bank, sample, -1, volume, -1);
}
