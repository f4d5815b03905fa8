// scape.cpp - the SoundScape: its gate array at 0x330 (type 0, so its codec
// sits at WavePort 0x534, see codec.cpp), the Sound Blaster emulation's
// acknowledgement ports, and the SNDSCAPE.INI its drivers read.
//
// Register map (gate array base 0x330):
//   +2 read   status: 0x00 (no MIDI data, nothing pending)
//   +4 write  index of a gate array register (low four bits); read: the
//             index in bits 0-3, the array's type in bits 4-7 (0)
//   +5 r/w    data of the indexed register; registers 3, 4, 5, 6 and 9
//             (DMA, IRQ, reserved, emulation and the type-1 clock) keep
//             what is written: the card's resources are the fixed ones of
//             its SNDSCAPE.INI
//   0x22E, 0x24E read  acknowledge the emulation's interrupt
// The codec plays on DMA 1; its interrupt, when enabled, is IRQ 9.
#include "dosfs.h"
#include "machine.h"
#include "ports.h"
#include "sound.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace
{

constexpr uint16_t BASE = 0x330;

// Every key the drivers read, with the card's fixed resources.
const char ini[] = "[SoundScape]\r\n"
                   "Product=SoundScape\r\n"
                   "Port=330\r\n"
                   "WavePort=534\r\n"
                   "DMA=1\r\n"
                   "IRQ=9\r\n"
                   "SBIRQ=5\r\n"
                   "SBEnable=TRUE\r\n";

struct SCAPE_STATE {
    uint8_t index = 0;
    uint8_t reg[16] = {};
};

SCAPE_STATE scape;

uint8_t read_port(uint16_t port)
{
    uint8_t v = 0x00;
    switch (port - BASE) {
    case 4: v = scape.index; break;
    case 5: v = scape.reg[scape.index]; break;
    default: break;
    }
    pcsoundlog(port, v, 0);
    return v;
}

void write_port(uint16_t port, uint8_t value)
{
    pcsoundlog(port, value, 1);
    if (port - BASE == 4) scape.index = value & 0x0F;
    if (port - BASE == 5) scape.reg[scape.index] = value;
}

uint8_t read_emulation(uint16_t port)
{
    pcsoundlog(port, 0x7F, 0);
    return 0x7F;
}

void write_emulation(uint16_t port, uint8_t value)
{
    pcsoundlog(port, value, 1);
}

// The card's set-up leaves SNDSCAPE.INI in the folder SNDSCAPE names; one
// there already is left as it is.
void provideini()
{
    const char *folder = pcgetenv("SNDSCAPE");
    if (!folder || !*folder) return;
    std::string dir, file;
    if (!pchostpath(folder, dir, nullptr)) return;
    if (!pchostpath((std::string(folder) + "\\SNDSCAPE.INI").c_str(), file, nullptr)) return;
    struct stat st;
    if (stat(file.c_str(), &st) == 0) return;
    mkdir(dir.c_str(), 0777);
    std::FILE *f = std::fopen(file.c_str(), "wb");
    int ok = f && std::fwrite(ini, 1, sizeof ini - 1, f) == sizeof ini - 1;
    if (f && std::fclose(f) != 0) ok = 0;
    if (!ok) std::fprintf(stderr, "korva: cannot write %s for the SoundScape\n", file.c_str());
}

} // namespace

void pcscapefit()
{
    scape = SCAPE_STATE{};
    pcclaimports(BASE, BASE + 7, read_port, write_port);
    pcclaimports(0x22E, 0x22E, read_emulation, write_emulation);
    pcclaimports(0x24E, 0x24E, read_emulation, write_emulation);
    pccodecfit(1, 9);
    provideini();
}

void pcscaperemove()
{
    pcreleaseports(BASE, BASE + 7);
    pcreleaseports(0x22E, 0x22E);
    pcreleaseports(0x24E, 0x24E);
    pccodecremove();
}
