// banks.h - the table of 32 registered sound banks: a ".bkh" directory of
// up to 128 patches and the ".bkd" block their sample data lies in, or a
// directory built in memory one sample at a time.
#pragma once
#include <cstdint>

constexpr int SOUNDBANKS = 32;
constexpr int BANKSAMPLES = 128;

#pragma pack(push, 1)
struct SOUND_BANK {
    char tag[4];                  // "BNKl"
    uint32_t relocated;           // not read from the file; set once the offsets are addresses
    uint32_t sample[BANKSAMPLES]; // self-relative offsets of the patches, 0 empty; addresses once
                                  // registered
};
#pragma pack(pop)
static_assert(sizeof(SOUND_BANK) == 520);

// Marks a header whose offsets are addresses already.
constexpr uint32_t BANK_RELOCATED = 0x4F4C4552; // "RELO"

struct SOUND_BANKENTRY {
    SOUND_BANK *header; // null: free
    void *data;
};
extern SOUND_BANKENTRY soundbanks[SOUNDBANKS];

int32_t banksize();
void fixupbank(int32_t bank);
int32_t createbank(void *block);
int32_t addbanksound(int32_t bank, int32_t *sample, void *header, void *data);
// The same for a patch pair read into larger blocks: the patch and its
// samples must lie in the headerbytes and databytes really read, or the
// patch is refused (SOUND_BADFORMAT) rather than play what the blocks held
// before.
int32_t addbanksoundin(int32_t bank, int32_t *sample, void *header, uint32_t headerbytes,
                       void *data, uint32_t databytes);
int32_t checkbank(int32_t bank);
