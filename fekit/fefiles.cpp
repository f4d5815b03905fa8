// fefiles.cpp - the front-end file table.
#include "fefiles.h"
#include "game/feload.h"
#include "instdat/install.h"
#include "game/paths.h"
#include "cmn/init.h"
#include "pc/machine.h"

#include <iterator>

namespace
{

// The name that every fatal stop of this file reports as its source.
const char SOURCE[] = "fefiles";

// The second column when a second language is chosen and it has an entry.
const char *column(const char *first, const char *second)
{
    // The second name is taken only when the install picked a language other than the first and
    // the entry's second name is non-null and starts with a nonzero byte. Every entry in the table
    // below has an empty second name, so its first name is the one used.
    return instlang != 0 && second && second[0] ? second : first;
}

} // namespace

// clang-format off
FE_FILE fefiletab[] = {
    {"spinball.fsh", "", nullptr}, // 0
    {"balls.fsh", "", nullptr},
    {"flags.fsh", "", nullptr},
    {"goldteam.fsh", "", nullptr},
    {"teamabbr.fsh", "", nullptr},
    {"gamesetu.fsh", "", nullptr}, // 5
    {"teamsele.fsh", "", nullptr},
    {"stadiums.fsh", "", nullptr},
    {"stadiump.fsh", "", nullptr},
    {"choosepo.fsh", "", nullptr},
    {"chooseco.fsh", "", nullptr}, // 10
    {"options.fsh", "", nullptr},
    {"defroste.fsh", "", nullptr},
    {"pickbatt.fsh", "", nullptr},
    {"serstand.fsh", "", nullptr},
    {"seasonsc.fsh", "", nullptr}, // 15
    {"pregame.fsh", "", nullptr},
    {"seasonse.fsh", "", nullptr},
    {"seasonst.fsh", "", nullptr},
    {"seriesse.fsh", "", nullptr},
    {"manager.fsh", "", nullptr}, // 20
    {"homerund.fsh", "", nullptr},
    {"teaminfo.fsh", "", nullptr},
    {"teamcrd1.fsh", "", nullptr},
    {"teamcrd2.fsh", "", nullptr},
    {"trade.fsh", "", nullptr}, // 25
    {"leaders.fsh", "", nullptr},
    {"playerin.fsh", "", nullptr},
    {"paper.fsh", "", nullptr},
    {"derbysta.fsh", "", nullptr},
    {"derbyres.fsh", "", nullptr}, // 30
    {"position.fsh", "", nullptr},
    {"frontend.pal", "", nullptr}, // 32
    {"small.ffn", "", nullptr},
    {"med.ffn", "", nullptr},
    {"big.ffn", "", nullptr}, // 35
    {"stand.ffn", "", nullptr}, // 36
    {"stadium1.fsh", "", nullptr},
    {"stadium2.fsh", "", nullptr},
    {"createpl.fsh", "", nullptr},
    {"modem.fsh", "", nullptr}, // 40
    {"playoff.fsh", "", nullptr},
    {"creatpal.fsh", "", nullptr},
    {"legal.fsh", "", nullptr},
    {"team_a.fsh", "", nullptr},
    {"team_b.fsh", "", nullptr}, // 45
    {"alstarco.fsh", "", nullptr},
    {"slogo.fsh", "", nullptr},
    {"lgxlegal.fsh", "", nullptr},
    {"ydqlegal.fsh", "", nullptr},
    {"hrbyload.fsh", "", nullptr}, // 50
    {"korvan.fsh", "", nullptr},
    {"lgxmerch.fsh", "", nullptr},
    {"credits.fsh", "", nullptr},
    {"playsetu.fsh", "", nullptr},
    {"aarow.fsh", "", nullptr}, // 55
    {"stadium3.fsh", "", nullptr},
    {"stadium4.fsh", "", nullptr},
    {"head.ffn", "", nullptr}, // 58
};


// clang-format on

static_assert(std::size(fefiletab) == NUMFEFILES);

namespace
{
// The files a stopped PC had loaded went with its memory.
void resetfefiles()
{
    // Only the pointers are cleared, with nothing freed here. After a reset the table counts every
    // file as not loaded, so the next FE_LoadFile of any id reads it again instead of stopping on
    // "loaded".
    for (FE_FILE &f : fefiletab) f.block = nullptr;
}
PC_RESET fefilesreset(resetfefiles);
} // namespace

void *FE_LoadFile(int32_t id)
{
    if (id < 0 || id >= NUMFEFILES) {
        // The cast shows a negative id as a large unsigned number: -1 prints as 4294967295.
        FATALERROR(SOURCE, "Fatal Error: Invalid file range %u\n", (unsigned)id);
        // Should FATALERROR come back, this return keeps the table from being indexed outside its
        // 59 entries.
        return nullptr;
    }
    FE_FILE &f = fefiletab[id];
    if (f.block) {
        FATALERROR(SOURCE, "Fatal Error: Attempted to load a file that is loaded %u %s\n",
                   (unsigned)id, f.name);
        // The block already held is handed back, so one entry never holds two blocks of the same
        // file.
        return f.block;
    }
    // Whatever LoadFileTryCfs returns is stored before it is returned. A null result leaves the
    // entry counting as not loaded for the next call.
    f.block = LoadFileTryCfs(MakeFegfxPath(column(f.name, f.altname)), 0);
    return f.block;
}

void FE_ReleaseFile(int32_t id)
{
    // The id indexes the table: one outside it is refused like a load.
    if (id < 0 || id >= NUMFEFILES) {
        FATALERROR(SOURCE, "Fatal Error: Invalid file range %u\n", (unsigned)id);
        return;
    }
    FE_FILE &f = fefiletab[id];
    if (!f.block) {
        FATALERROR(SOURCE, "trying to release a file that is not allocated %u\n", (unsigned)id);
        return;
    }
    // The entry takes FreeFileBlock's return value. FE_LoadFile treats a null entry as free to
    // load, and any other value as a file still loaded.
    f.block = FreeFileBlock(f.block);
}
