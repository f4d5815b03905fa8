// libinst.cpp - key_to_scan.
#include "libinst.h"
#include "cmn/keyboard.h"

uint16_t key_to_scan(uint16_t key)
{
    if (key == 0) return 0;
    // The tables hold an extended key as its scan code with bit 7 set.
    uint8_t code = (key & 0xFF) ? (uint8_t)(key & 0xFF) : (uint8_t)((key >> 8) | 0x80);
    const uint8_t *run = &keyboard.tables[0][0];
    constexpr int TABLE = sizeof keyboard.tables[0];
    for (int i = 0; i < (int)sizeof keyboard.tables; i++)
        if (run[i] == code) return (uint16_t)(i % TABLE);
    return 0;
}
