// sound.cpp - the sound card fitted: the KORVA_SOUND choice and its fixed
// resources, the DOS environment each card's drivers read, the port log,
// the sample clock the cards share and their output stage to the host.
#include "sound.h"
#include "intr.h"
#include "machine.h"
#include "../host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// One row a card: its setting's name, how it is fitted and removed, and the
// variable its drivers read with the resources it is fitted at.
struct SOUND_CARD {
    const char *name;
    int type;
    // The DOS variable each card's drivers read and the text it gets; fitcard puts it in only when
    // the environment has none, so a user's own setting wins.
    const char *envname;
    const char *envvalue;
};

// clang-format off
const SOUND_CARD cards[] = {
    {"none",  SND_NONE,  nullptr,    nullptr},
    {"sb",    SND_SB,    "BLASTER",  "A220 I5 D1 T3"},
    {"sbpro", SND_SBPRO, "BLASTER",  "A220 I5 D1 T4"},
    {"sb16",  SND_SB16,  "BLASTER",  "A220 I5 D1 H5 T6"},
    {"wss",   SND_WSS,   "WSSDMA",   "1"},
    {"scape", SND_SCAPE, "SNDSCAPE", "C:\\SNDSCAPE"},
    {"gus",   SND_GUS,   "ULTRASND", "240,1,1,11,7"},
};
// clang-format on

SOUND_SETUP current;
// Grows only while current.portlog is set; pcsoundinit, pcsoundsetup and pcsoundclearlog empty it.
std::vector<SOUND_PORTLOG> portlog;

void removecard()
{
    switch (current.type) {
    case SND_SB:
    case SND_SBPRO:
    case SND_SB16: pcsbremove(); break;
    case SND_WSS: pcwssremove(); break;
    case SND_SCAPE: pcscaperemove(); break;
    case SND_GUS: pcgusremove(); break;
    default: break;
    }
    // Marked none so that a later call, such as pcsoundsetup after pcsoundclose, finds no card to
    // remove twice.
    current.type = SND_NONE;
}

void fitcard(const SOUND_SETUP &setup)
{
    current = setup;
    // cards is indexed by type, so its rows must stay in SOUND_CARDTYPE order, none at 0 through
    // gus at 6.
    const SOUND_CARD &c = cards[setup.type];
    if (c.envname && !pcgetenv(c.envname)) pcputenv(c.envname, c.envvalue);
    switch (setup.type) {
    case SND_SB:
    case SND_SBPRO:
    case SND_SB16: pcsbfit(setup); break;
    case SND_WSS: pcwssfit(); break;
    case SND_SCAPE: pcscapefit(); break;
    case SND_GUS: pcgusfit(setup.guskb); break;
    default: break;
    }
}

} // namespace

SOUND_SETUP pcsounddefaultsetup(int headless)
{
    SOUND_SETUP s;
    s.type = headless ? SND_NONE : SND_SB16;
    if (const char *v = pcsetting("KORVA_SOUND")) {
        int found = 0;
        for (const SOUND_CARD &c : cards)
            if (std::strcmp(v, c.name) == 0) {
                s.type = c.type;
                found = 1;
            }
        // An unknown name keeps the default: none headless, sb16 in a window.
        if (!found)
            std::fprintf(
                stderr,
                "KORVA_SOUND=%s: expected none, sb, sbpro, sb16, wss, scape or gus; using %s\n", v,
                cards[s.type].name);
    }
    if (const char *v = pcsetting("KORVA_SB_DSP")) {
        // Only these two spellings are taken; anything else leaves sbdsp at its 0x0201 default.
        if (std::strcmp(v, "1.05") == 0)
            s.sbdsp = 0x0105;
        else if (std::strcmp(v, "2.01") == 0)
            s.sbdsp = 0x0201;
        else
            std::fprintf(stderr, "KORVA_SB_DSP=%s: expected 1.05 or 2.01; using 2.01\n", v);
    }
    if (const char *v = pcsetting("KORVA_GUS_KB")) {
        char *end = nullptr;
        unsigned long kb = std::strtoul(v, &end, 10);
        // end != v rejects an empty value and !*end rejects trailing text, so "512k" is refused
        // and 1024 stays.
        if (end != v && !*end && (kb == 256 || kb == 512 || kb == 768 || kb == 1024))
            s.guskb = (uint32_t)kb;
        else
            std::fprintf(stderr, "KORVA_GUS_KB=%s: expected 256, 512, 768 or 1024; using 1024\n",
                         v);
    }
    return s;
}

void pcsoundinit(int headless)
{
    // The default setup has portlog off, so a fresh start records nothing until pcsoundsetup asks
    // for it.
    current = SOUND_SETUP{};
    portlog.clear();
    fitcard(pcsounddefaultsetup(headless));
    hostaudiocapture(pcsetting("KORVA_WAV"));
}

void pcsoundclose()
{
    removecard();
}

void pcsoundsetup(const SOUND_SETUP &setup)
{
    removecard();
    portlog.clear();
    fitcard(setup);
}

const SOUND_SETUP &pcsoundcurrent()
{
    return current;
}

const std::vector<SOUND_PORTLOG> &pcsoundportlog()
{
    return portlog;
}

void pcsoundclearlog()
{
    portlog.clear();
}

void pcsoundlog(uint16_t port, uint8_t value, int write)
{
    if (current.portlog) portlog.push_back(SOUND_PORTLOG{port, value, (uint8_t)write});
}

uint64_t pcsoundframesdue(const SOUND_CLOCK &clk, uint64_t now_us)
{
    // Times at or before the start give 0 rather than an unsigned wrap.
    if (now_us <= clk.start_us) return 0;
    // Floors: at 22,050 Hz, 45 us gives 0 frames and 46 us gives 1.
    return (now_us - clk.start_us) * clk.num / (1000000 * clk.den);
}

uint64_t pcsoundframetime(const SOUND_CLOCK &clk, uint64_t n)
{
    // Rounds up so the time returned is the first at which pcsoundframesdue reaches n: frame 1 at
    // 22,050 Hz comes at start + 46 us.
    return clk.start_us + (n * 1000000 * clk.den + clk.num - 1) / clk.num;
}

int pcsoundrate(const SOUND_CLOCK &clk)
{
    // Rounded to nearest: num 1,000,000 over den 46 gives 21,739 Hz.
    return (int)((clk.num + clk.den / 2) / clk.den);
}

void pcsoundirq(int busirq)
{
    pcirq(busirq == 2 ? 9 : busirq);
}

void pcsoundplay(const uint8_t *data, int frames, int rate_hz, int channels, int bits)
{
    hostaudio(data, frames, rate_hz, channels, bits);
}
