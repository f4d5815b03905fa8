// linkq.cpp - the link's message queues and state: the two blocks reserved
// at start-up, the queue reset, and the answers about the link that the
// game asks between games. A link comes up only through the connect step
// of the link set-up screen.
#include "link.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/machine.h"

#include <cstring>

int32_t linkgame;
int32_t linkinput;
int32_t linkframes;

int32_t linkqueuesready;
int32_t linkup;
int32_t linkerror;
int32_t linkabort;
int32_t linkdeadline;
int32_t syncid;
LINK_QUEUE *linkqueues;
uint8_t *linkblock;

namespace
{

int32_t ownside; // the answer flag of the link parameters

// The link of a stopped PC is down, and its blocks went with its memory.
void resetlinkq()
{
    linkgame = linkinput = linkframes = 0;
    linkqueuesready = linkup = linkerror = linkabort = 0;
    linkdeadline = syncid = 0;
    linkqueues = nullptr;
    linkblock = nullptr;
    ownside = 0;
}
PC_RESET linkqreset(resetlinkq);

void *namedblock(const char *name, int32_t size)
{
    MEM_BLOCK *block = findrammemblockbyname(name);
    return block ? getmemaddress(block) : reservememadr(name, size, MB_HIGH);
}

// Zeroes "COMMPKT": every entry, index, count and sequence of the three
// queues.
void resetqueues()
{
    std::memset(linkqueues, 0, COMMPKTSIZE);
}

// The state of a link that is not up (also after a failed connect).
void resetstate()
{
    linkabort = 0;
    syncid = 0;
    linkerror = 0;
    linkdeadline = (int32_t)gettimerticks() + 6000;
}

} // namespace

int InitLinkQueues()
{
    linkqueues = (LINK_QUEUE *)namedblock("COMMPKT", COMMPKTSIZE);
    linkblock = (uint8_t *)namedblock("COMMBLK", COMMBLKSIZE);
    linkqueuesready = 1;
    resetqueues();
    return 1;
}

int CountLinkMachines()
{
    return linkup ? 2 : 1;
}

int GetLinkSide()
{
    return linkup ? ownside : 0;
}

int IsLinkBroken()
{
    return linkerror != 0 || linkabort != 0;
}

void CloseLink(int32_t)
{
    if (!linkqueuesready) return;
    // Let pending frames drain before the line goes.
    waitticks(100);
    linkup = 0;
    resetstate();
}
