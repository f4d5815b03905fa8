// scape.cpp - card 6, the SoundScape: its settings file, the gate array
// that routes the card's DMA and interrupts, and the codec behind it,
// polled from the sound service like the Windows Sound System.
#include "cards.h"
#include "codec.h"
#include "dmairq.h"
#include "mixer.h"
#include "sound.h"
#include "voices.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "pc/machine.h"
#include "pc/pcmem.h"
#include "pc/ports.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

// Settings from SNDSCAPE.INI and the gate probe, used by the gate and codec routines below.
SCAPE_SETTINGS scape;

namespace
{

// out holds the codec output geometry from codecoutput; block is the memory-manager block behind
// buffer.
struct SCAPE_DRIVER {
    CODEC_OUTPUT out;
    void *block;
    uint8_t *buffer;
    uint8_t savedbit; // type 0: bit 7 of gate register 6
    int32_t active;
};

SCAPE_DRIVER scapedrv;

void resetscape()
{
    scape = SCAPE_SETTINGS{};
    scapedrv = SCAPE_DRIVER{};
}
PC_RESET scapereset(resetscape);

// The value of key in the file's text, upper case, or empty when the key
// is missing. Lines are read whole, whatever their length.
std::string inivalue(const std::string &text, const char *key)
{
    size_t keylen = std::strlen(key);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '[' || line[0] == ';') continue;
        size_t eq = line.find('=');
        // The key must reach '=' exactly: "Port =330" and "PortX=1" do not match "Port".
        if (eq != keylen) continue;
        bool same = true;
        for (size_t i = 0; i < keylen; i++)
            if (std::toupper((unsigned char)line[i]) != std::toupper((unsigned char)key[i]))
                same = false;
        if (!same) continue;
        std::string value;
        for (size_t i = eq + 1;
             i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r'; i++)
            value += (char)std::toupper((unsigned char)line[i]);
        return value;
    }
    return {};
}

// Reads upper-case hex digits up to the first other character: "330" gives 0x330 = 816, an empty
// string 0.
int32_t hexvalue(const std::string &v)
{
    int32_t n = 0;
    for (char c : v) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) break;
        n = n * 16 + d;
    }
    return n;
}

// Maps an IRQ to the gate's 2-bit code; when Product names SOUNDFX the codes of 5 and 7 swap, and
// any other IRQ gets 3.
int32_t irqcode(int32_t irq)
{
    if (irq == 9) return 0;
    if (irq == 5) return scape.soundfx ? 2 : 1;
    if (irq == 7) return scape.soundfx ? 1 : 2;
    return 3;
}

void gatewrite(uint8_t reg, uint8_t value)
{
    outp((uint16_t)(scape.port + 4), reg);
    outp((uint16_t)(scape.port + 5), value);
}

uint8_t gateread(uint8_t reg)
{
    outp((uint16_t)(scape.port + 4), reg);
    return inp((uint16_t)(scape.port + 5));
}

// Waits by reading port 0x21 reads times; the delay comes from the bus, not a clock.
void pause(int32_t reads)
{
    for (int32_t i = 0; i < reads; i++)
        inp(0x21);
}

void scapestop()
{
    // Bit 0 of codec register 9 is cleared only when set, then DMA is masked before the wait.
    if (codecread(9) & 1) codecwrite(9, 0);
    maskdma(scape.dma);
    pause(255);
}

void scapesetup()
{
    scapestop();
    if (scape.sbenable) {
        inp(0x22E);
        inp(0x24E);
    }
    // Gate type 2 skips the gate; types 0 and 1 route IRQ and DMA through it, type 0 first keeping
    // bit 7 of register 6 for shutdown.
    if (scape.gatetype != 2) {
        if (scape.gatetype == 0) scapedrv.savedbit = gateread(6) & 0x80;
        gatewrite(3, 0x20);
        // The IRQ code fills both 2-bit fields: code 2 gives 0xF0 | 8 | 2 = 0xFA.
        gatewrite(4, (uint8_t)(0xF0 | scape.irqcode * 4 | scape.irqcode));
        if (scape.gatetype == 1) gatewrite(9, (uint8_t)((gateread(9) & 0xCF) | 0x10));
        gatewrite(5, 0x50);
        // Example: DMA 1 and SB IRQ code 1 give 0x89 | 0x10 | 0x02 = 0x9B.
        gatewrite(6, (uint8_t)(0x89 | scape.dma * 16 | scape.sbirqcode * 2));
        // Codec register 9 is written with bit 6 of the index set, then the index falls back to 0
        // before a long wait.
        outp(codec.index, 0x49);
        outp(codec.data, 0x0C);
        outp(codec.index, 0);
        pause(116736);
    }
    codecwrite(6, 0);
    codecwrite(7, 0);
    outp((uint16_t)(scape.codecbase + 2), 0);
    disableirq(scape.sbirq);
}

void scapestart()
{
    const CODEC_OUTPUT &o = scapedrv.out;
    setupdma(scape.dma, pclin(scapedrv.buffer), (uint32_t)o.buffersize, DMA_SINGLEAUTO);
    // The format register is rewritten, with the same index sequence and waits, only when it
    // differs.
    if (codecread(8) != o.format) {
        outp(codec.index, 0x48);
        outp(codec.data, o.format);
        pause(116736);
        outp(codec.index, 0);
        pause(116736);
    }
    // Example: halfframes 1024 in 16-bit stereo gives (1024 >> 2) - 1 = 255: 0xFF to register 15,
    // 0x00 to 14.
    int32_t count = (o.halfframes >> (o.sixteen + o.stereo)) - 1;
    codecwrite(15, (uint8_t)count);
    codecwrite(14, (uint8_t)(count >> 8));
    codecwrite(9, 0x01);
    codecwrite(6, 0);
    codecwrite(7, 0);
}

void freescape()
{
    freemem(scapedrv.block);
    scapedrv.block = nullptr;
    scapedrv.buffer = nullptr;
}

} // namespace

int32_t readsndscapeini()
{
    const char *folder = pcgetenv("SNDSCAPE");
    if (!folder || !*folder) return SOUND_NOENVIRONMENT;
    char path[160];
    std::snprintf(path, sizeof path, "%s\\SNDSCAPE.INI", folder);
    void *file = loadfileadrquiet(path, 0);
    if (!file) return SOUND_BADENVIRONMENT;
    // The file is copied and freed at once; all six keys must be present, else SOUND_FAILURE with
    // scape untouched.
    std::string text((const char *)file, (size_t)getmemsize(file));
    freemem(file);
    const char *keys[] = {"Product", "Port", "DMA", "IRQ", "SBIRQ", "SBEnable"};
    std::string v[6];
    for (int i = 0; i < 6; i++) {
        v[i] = inivalue(text, keys[i]);
        if (v[i].empty()) return SOUND_FAILURE;
    }
    scape = SCAPE_SETTINGS{};
    // Values are upper case, so SOUNDFX matches in any case; IRQ 2 becomes 9.
    scape.soundfx = v[0].find("SOUNDFX") != std::string::npos;
    scape.port = hexvalue(v[1]);
    scape.dma = hexvalue(v[2]) & 7;
    scape.irq = hexvalue(v[3]);
    scape.sbirq = hexvalue(v[4]);
    if (scape.irq == 2) scape.irq = 9;
    if (scape.sbirq == 2) scape.sbirq = 9;
    scape.sbenable = v[5] != "FALSE";
    // The gate type comes from the high nibble at port + 4: 0 gives type 0, bit 3 set gives 2,
    // otherwise 1.
    uint8_t nibble = inp((uint16_t)(scape.port + 4)) >> 4;
    scape.gatetype = nibble == 0 ? 0 : (nibble & 8) ? 2 : 1;
    if (scape.gatetype == 0) {
        std::string wave = inivalue(text, "WavePort");
        if (wave.empty()) return SOUND_FAILURE;
        scape.codecbase = hexvalue(wave);
    } else {
        scape.codecbase = scape.port + 8;
    }
    // The codes come last since irqcode reads scape.soundfx.
    scape.irqcode = irqcode(scape.irq);
    scape.sbirqcode = irqcode(scape.sbirq);
    return 0;
}

int32_t probesndscape()
{
    uint16_t p = (uint16_t)scape.port;
    // Accepted only if port + 2 has bits 3-6 clear and, before and after 0xF5 is written to port +
    // 4, its high nibble is not 0xF, with 5 read back low.
    if (inp((uint16_t)(p + 2)) & 0x78) return SOUND_FAILURE;
    if ((inp((uint16_t)(p + 4)) & 0xF0) == 0xF0) return SOUND_FAILURE;
    outp((uint16_t)(p + 4), 0xF5);
    uint8_t v = inp((uint16_t)(p + 4));
    if ((v & 0xF0) == 0xF0 || (v & 0x0F) != 5) return SOUND_FAILURE;
    return 0;
}

SOUND_CAPS scapecaps()
{
    return 0x3F0B;
}

int32_t scapeinit(int32_t mode)
{
    scapedrv = SCAPE_DRIVER{};
    int32_t r = codecoutput(mode, scapecaps(), &scapedrv.out);
    if (r < 0) return r;
    scapedrv.buffer =
        reservedmabuffer("DMA BUFFER", (uint32_t)scapedrv.out.buffersize, &scapedrv.block);
    if (!scapedrv.buffer) return SOUND_DMABUFFER;
    // The buffer reserved above is freed if the settings or the probe fail.
    if (readsndscapeini() < 0 || probesndscape() < 0) {
        freescape();
        return SOUND_NOCARD;
    }
    // The codec ports must be set before scapesetup touches the codec.
    codec = CODEC_PORTS{(uint16_t)scape.codecbase, (uint16_t)(scape.codecbase + 1), 0};
    dmahalfreset();
    mixinit(scapedrv.out.mixformat, scapedrv.out.rate, endvoice);
    mixbuffer(scapedrv.buffer, scapedrv.out.halfframes);
    mixbuffer(scapedrv.buffer + scapedrv.out.halfsize, scapedrv.out.halfframes);
    scapesetup();
    scapestart();
    scapedrv.active = 1;
    return 0;
}

void scapeshutdown()
{
    if (scapedrv.block) {
        scapestop();
        codecwrite(10, codecread(10) & 0xFD);
        if (scape.gatetype != 2) {
            // Type 0 gets back only its saved bit 7, type 1 has bit 7 cleared; with SB enabled,
            // registers 4 and 3 route the SB IRQ and DMA back.
            gatewrite(6, scape.gatetype == 0 ? scapedrv.savedbit : (uint8_t)(gateread(6) & 0x7F));
            if (scape.sbenable) {
                gatewrite(4, (uint8_t)((gateread(4) & 0xF3) | scape.sbirqcode * 4));
                gatewrite(3, (uint8_t)(scape.dma * 16 | 0x80));
            }
        }
        enableirq(scape.sbirq);
        freescape();
    }
    scapedrv.active = 0;
}

void scapeupdate()
{
    // dmahalf gives the offset of the half to refill, or negative when none; nothing is mixed once
    // active is clear.
    int32_t h = dmahalf(scapedrv.out.halfsize, scape.dma);
    if (h >= 0 && scapedrv.active) mixbuffer(scapedrv.buffer + h, scapedrv.out.halfframes);
}
