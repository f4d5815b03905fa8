// A sound bank on arbitrary data: the first four bytes give the header's
// length, the header (".bkh") follows and the rest is the data (".bkd"),
// each in a block of the PC's memory of exactly its size, as the game
// loads them. A bank is registered or refused; one registered has every
// sample played on a Sound Blaster 16 for a few ticks of mixing, then is
// stopped and removed, and nothing reads or writes outside the two blocks.
#include "soundpc.h"
#include "cmn/memman.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

void *block(const uint8_t *bytes, size_t size, const char *name)
{
    void *p = reservememadr(name, (int32_t)(size ? size : 1), 0);
    if (p && size) std::memcpy(p, bytes, size);
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4 || size > 262144) return 0;
    startsoundpc();
    uint32_t headerbytes;
    std::memcpy(&headerbytes, data, 4);
    size_t rest = size - 4;
    if (headerbytes > rest) headerbytes = (uint32_t)rest;
    void *header = block(data + 4, headerbytes, "BKH");
    void *bankdata = block(data + 4 + headerbytes, rest - headerbytes, "BKD");
    if (!header || !bankdata) std::abort();
    int32_t bank = -1;
    int32_t added = addbank(header, bankdata, &bank);
    if (added == 0) {
        for (int32_t sample = 0; sample < 128; sample++)
            playsound(bank, sample, 100);
        runsoundticks(3);
        stopallsounds();
        if (removebank(bank) != 0) std::abort();
    } else if (added != SOUND_BADFORMAT) {
        std::abort();
    }
    freemem(bankdata);
    freemem(header);
    return 0;
}
