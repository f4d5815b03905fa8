// ackingfarend.h - the framing of a far end that is alive: every data frame
// the PC sent on COM1 is acknowledged with a control frame, one character
// apart, as the other machine's serial tick would whatever screen it shows.
// The caller's capture plug keeps the bytes that left the PC. And the far
// end's bytes fed to COM1 as a test writes them.
#pragma once
#include "cmn/crc.h"
#include "pc/intr.h"
#include "pc/uart.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Bytes from the far end on COM1, one character (at 9,600 baud) apart,
// after those fed before; feedend is when those have all arrived.
inline void feedfarend(const uint8_t *bytes, size_t n, uint64_t &feedend)
{
    uint64_t t = std::max(pcclock_us() + 10, feedend);
    for (size_t i = 0; i < n; i++)
        pcuartreceive(0, t += 1042, bytes[i]);
    feedend = t;
}

struct ACKING_FAREND {
    size_t scanned = 0;   // the bytes already looked at
    uint64_t feedend = 0; // when the acknowledgements fed so far arrive

    // Looks at what left the PC since the last call; acknowledges each
    // whole data frame when ack is set.
    void answer(const std::vector<uint8_t> &sent, bool ack)
    {
        while (scanned + 6 <= sent.size()) {
            if (sent[scanned] != 0xBD) {
                scanned++;
                continue;
            }
            if (sent[scanned + 1] != 'd') {
                scanned += 6;
                continue;
            }
            if (scanned + 12 > sent.size()) break;
            if (ack) {
                uint8_t f[6] = {0xBD, 'C', 0xFF, sent[scanned + 2], 0, 0};
                uint32_t crc = calccrc(f, 6);
                f[4] = (uint8_t)crc;
                f[5] = (uint8_t)(crc >> 8);
                feedfarend(f, sizeof f, feedend);
            }
            scanned += 12;
        }
    }
};
