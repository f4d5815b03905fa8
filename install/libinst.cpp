// libinst.cpp - key_to_scan and setmastervolume.
#include "libinst.h"
#include "cmn/keyboard.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/voices.h"

// The low byte is taken as ASCII when nonzero; otherwise the scan code in the high byte is
// searched for with bit 7 set, so 0x4800 is looked for as 0xC8.
uint16_t key_to_scan(uint16_t key)
{
    if (key == 0) return 0;
    // The tables hold an extended key as its scan code with bit 7 set.
    uint8_t code = (key & 0xFF) ? (uint8_t)(key & 0xFF) : (uint8_t)((key >> 8) | 0x80);
    // The five tables are read as one run of bytes, and the match's index modulo one table's size
    // gives the key position, so a hit in any table yields the same scan code; the first match
    // wins.
    const uint8_t *run = &keyboard.tables[0][0];
    constexpr int TABLE = sizeof keyboard.tables[0];
    for (int i = 0; i < (int)sizeof keyboard.tables; i++)
        if (run[i] == code) return (uint16_t)(i % TABLE);
    return 0;
}

int32_t setmastervolume(int32_t volume)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    if (volume < 0 || volume > 127) return SOUND_PARAMETER;
    locksound();
    // The master volume is stored before the loop, so each voice is recomputed after the change.
    mastervolume = volume;
    for (int32_t v = 0; v < SOUNDVOICES; v++) {
        // Only voices in state 1 with a nonnegative handle are recomputed and sent to the driver.
        if (soundvoices[v].state != 1 || soundvoices[v].handle < 0) continue;
        calcvoicevolume(v);
        setvoicevolume(v, soundvoices[v].effvolume);
    }
    return unlocksound(0);
}
