// blaster.cpp - the "BLASTER" settings and the DSP's handshake, shared by
// the Sound Blaster, Pro and 16 drivers.
#include "blaster.h"
#include "dmairq.h"
#include "mixer.h"
#include "sound.h"
#include "pc/machine.h"
#include "pc/ports.h"

BLASTER_PORTS blaster;

namespace
{

void resetblaster()
{
    blaster = BLASTER_PORTS{};
}
PC_RESET blasterreset(resetblaster);

// The number of port polls a DSP read or write makes before giving up with SOUND_HARDWARE.
constexpr int32_t DSPPOLLS = 200000;
constexpr int FIELDMAX = 7;

int isdelimiter(char c)
{
    return c == ' ' || c == ',' || c == '\0' || c == '\t';
}

// A field after its letter: at most 7 characters are read, the rest up to
// the next blank or comma is passed over. -1 for a field without digits.
int32_t readblasterfield(const char *&p, int base)
{
    int32_t value = 0;
    int digits = 0;
    // The loop always runs to a delimiter and leaves p on it. Any character that is not a digit in
    // the base drives digits far negative, so the whole field gives -1: in base 16, "220" gives
    // 0x220 = 544 and "22x" gives -1. Characters past the seventh are skipped unchecked.
    for (int n = 0; !isdelimiter(*p); p++, n++) {
        if (n >= FIELDMAX) continue;
        char c = *p;
        int d = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
        if (d < 0) {
            digits = -1000;
            continue;
        }
        value = value * base + d;
        digits++;
    }
    return digits > 0 ? value : -1;
}

} // namespace

int32_t readblaster(int32_t *port, int32_t *irq, int32_t *dma, int32_t *highdma)
{
    *port = 0;
    *irq = 0;
    *dma = -1;
    *highdma = 0;
    const char *text = pcgetenv("BLASTER");
    if (!text) return SOUND_NOENVIRONMENT;
    int hashigh = 0;
    for (const char *p = text; *p;) {
        char c = *p++;
        switch (c) {
        case 'A':
        case 'a': *port = readblasterfield(p, 16); break;
        case 'I':
        case 'i': *irq = readblasterfield(p, 10); break;
        case 'D':
        case 'd': *dma = readblasterfield(p, 10); break;
        case 'H':
        case 'h':
            *highdma = readblasterfield(p, 10);
            hashigh = 1;
            break;
        // Characters other than the four field letters are passed over one at a time.
        default: continue;
        }
        // Steps over the delimiter the field stopped on.
        if (*p) p++;
    }
    // The port must be positive, and IRQ and DMA must both be given. H is optional and stays 0
    // when absent.
    if (*port <= 0 || *irq <= 0 || *dma < 0) return SOUND_BADENVIRONMENT;
    // Lines the controllers do not have, or channels a card cannot use.
    if (*irq < 2 || *irq > 15 || *dma > 3) return SOUND_BADENVIRONMENT;
    if (hashigh && (*highdma < 5 || *highdma > 7)) return SOUND_BADENVIRONMENT;
    uint16_t b = (uint16_t)*port;
    // Every port is an offset from the base address, truncated to 16 bits.
    blaster = {*port,
               *irq,
               *dma,
               *highdma,
               (uint16_t)(b + 0x04),
               (uint16_t)(b + 0x05),
               (uint16_t)(b + 0x06),
               (uint16_t)(b + 0x0A),
               (uint16_t)(b + 0x0C),
               (uint16_t)(b + 0x0E),
               (uint16_t)(b + 0x0F)};
    dspreset();
    return 0;
}

int32_t dspwrite(uint8_t value)
{
    for (int32_t i = 0; i < DSPPOLLS; i++)
        if (!(inp(blaster.write) & 0x80)) {
            outp(blaster.write, value);
            return 0;
        }
    return SOUND_HARDWARE;
}

int32_t dspread()
{
    for (int32_t i = 0; i < DSPPOLLS; i++)
        if (inp(blaster.readstatus) & 0x80) return inp(blaster.readdata);
    return SOUND_HARDWARE;
}

void dspdelay()
{
    // A pause of 99 port reads, used between raising and lowering the reset line.
    for (int i = 0; i < 99; i++)
        inp(blaster.readstatus);
}

int32_t dspreset()
{
    outp(blaster.reset, 1);
    dspdelay();
    outp(blaster.reset, 0);
    // Returns the first byte the DSP sends after reset, or SOUND_HARDWARE if none comes.
    return dspread();
}

int32_t dspversion()
{
    if (dspwrite(0xE1) < 0) return SOUND_HARDWARE;
    int32_t major = dspread();
    if (major < 0) return SOUND_HARDWARE;
    int32_t minor = dspread();
    if (minor < 0) return SOUND_HARDWARE;
    // The command is answered by two bytes: a major of 4 and a minor of 5 give 1029.
    return major * 256 + minor;
}

int32_t settimeconstant(int32_t rate, int32_t channels)
{
    if (rate < 4000 || rate > 45000) return SOUND_PARAMETER;
    // For 22050 Hz mono this gives 65536 - 11609 = 53927, and only the high byte, 210, is sent.
    // Stereo at the same rate halves the quotient to 5804, giving 59732 and the byte 233.
    int32_t t = 65536 - 256000000 / (channels * rate);
    return dspcommands({0x40, (uint8_t)(t >> 8)});
}

int32_t setstereobit(int32_t bit)
{
    outp(blaster.mixerindex, 0x0E);
    int32_t old = inp(blaster.mixerdata);
    outp(blaster.mixerindex, 0x0E);
    // Keeps bit 0x20 as it was and replaces every other bit with bit; returns the old 0x02 bit.
    outp(blaster.mixerdata, (uint8_t)((old & 0x20) | bit));
    return old & 0x02;
}

int32_t setfilterbit(int32_t bit)
{
    outp(blaster.mixerindex, 0x0E);
    int32_t old = inp(blaster.mixerdata);
    outp(blaster.mixerindex, 0x0E);
    // Keeps bit 0x02 as it was and replaces every other bit with bit; returns the old 0x20 bit.
    outp(blaster.mixerdata, (uint8_t)((old & 0x02) | bit));
    return old & 0x20;
}

int32_t dspcommands(std::initializer_list<uint8_t> bytes)
{
    // Stops at the first byte that times out, and the bytes after it are not sent.
    for (uint8_t b : bytes)
        if (dspwrite(b) < 0) return SOUND_HARDWARE;
    return 0;
}

void sbrefill(SB_DRIVER &d)
{
    int32_t h = dmahalf(d.halfsize, d.channel);
    // Nothing is mixed when dmahalf returns a negative value or the driver is inactive; otherwise
    // the result is the offset of the half buffer to fill.
    if (h >= 0 && d.active) mixbuffer(d.buffer + h, d.halfframes);
}
