// files_faults.h - a DOS that misbehaves on cue, wrapped around the PC's
// INT 21h service, for the tests of the file layer: reads and writes that
// fall short after a byte budget, and a power cut after which every DOS call
// fails.
#pragma once
#include "pc/pc.h"

#include <cstdint>
#include <unistd.h>
#include <vector>

struct DOSFAULTS {
    int64_t readbudget = -1;      // bytes reads may still deliver; -1 no limit
    int64_t writebudget = -1;     // bytes writes may still store; -1 no limit
    int cutwhenwritten = 0;       // the power goes once the write budget is spent
    int64_t callsleft = -1;       // DOS calls that still work; -1 no limit
    int64_t changesleft = -1;     // calls that change the disk still made; -1 no limit
    int cut = 0;                  // every call fails from now on
    std::vector<uint8_t> changes; // AH of every call that changes the disk
    std::vector<uint32_t> reads;  // CX of every read
    std::vector<uint32_t> writes; // CX of every write
};

inline DOSFAULTS dosfaults;
inline PC_SERVICE realdos = nullptr;

inline void faultydos(REGS *r, SREGS *s, int realmode)
{
    DOSFAULTS &f = dosfaults;
    if (f.callsleft == 0) f.cut = 1;
    if (f.cut) {
        r->x.eax = 0x1F; // general failure
        r->x.cflag = 1;
        return;
    }
    if (f.callsleft > 0) f.callsleft--;
    uint8_t ah = r->h.ah;
    // Create, write, delete, rename, commit: what a cut stops reaching the
    // disk.
    if (ah == 0x3C || ah == 0x40 || ah == 0x41 || ah == 0x56 || ah == 0x68 || ah == 0x5B) {
        if (f.changesleft == 0) {
            f.cut = 1;
            r->x.eax = 0x1F;
            r->x.cflag = 1;
            return;
        }
        if (f.changesleft > 0) f.changesleft--;
        f.changes.push_back(ah);
    }
    if (ah != 0x3F && ah != 0x40) {
        realdos(r, s, realmode);
        return;
    }
    (ah == 0x3F ? f.reads : f.writes).push_back(r->x.ecx);
    int64_t &budget = ah == 0x3F ? f.readbudget : f.writebudget;
    if (budget >= 0 && r->x.ecx > (uint64_t)budget) {
        if (budget == 0) { // nothing more fits: DOS reports 0 bytes
            r->x.eax = 0;
            r->x.cflag = 0;
            if (ah == 0x40 && f.cutwhenwritten) f.cut = 1;
            return;
        }
        r->x.ecx = (uint32_t)budget;
    }
    realdos(r, s, realmode);
    if (!r->x.cflag && budget >= 0) budget -= r->x.eax;
    if (ah == 0x40 && f.cutwhenwritten && budget == 0) f.cut = 1;
}

// Puts the faulty DOS in front of the PC's own; a fresh TestPC undoes it.
inline void installdosfaults()
{
    dosfaults = DOSFAULTS{};
    PC_SERVICE previous = pcsetservice(0x21, faultydos);
    if (previous != faultydos) realdos = previous;
}

// The disk changes a save of a file under 16 KB makes over an older one, in
// their order: a cut after the first k of them (row k) leaves the new data
// whole (in its side file, or under the name) from the trailer on.
struct SAVECUT {
    const char *what; // the last change made before the cut
    int whole;        // the new data is whole on the disk
};
inline const SAVECUT SMALLSAVECUTS[] = {
    {"nothing done yet", 0},
    {"the side file created", 0},
    {"its data written", 0},
    {"its trailer written", 1},
    {"the side file committed", 1},
    {"a stale old copy removed", 1},
    {"the file renamed to the old copy: between the renames", 1},
    {"the side file renamed to the name, its trailer still on", 1},
    {"the trailer cut off", 1},
    {"the file committed", 1},
    {"the old copy removed: the save done", 1},
};
constexpr int SMALLSAVECHANGES = (int)(sizeof SMALLSAVECUTS / sizeof SMALLSAVECUTS[0]) - 1;
