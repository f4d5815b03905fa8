// random.cpp - the game's random numbers and the connect-time exchange of
// the shared table.
#include "random.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "pc/machine.h"

#include <cstring>

uint32_t randtab[RANDTABSIZE];
int32_t randidx = -1;
int32_t randsyncstep;
int32_t setupwords[NUMSETUPWORDS];
int32_t replywords[NUMREPLYWORDS];
RANDOM_LINK randomlink;

namespace
{

// The library generator's state at start, before the seed is mixed in.
const uint32_t INITIALSTATE[6] = {0xF22D0E56u, 0x883126E9u, 0xC624DD2Fu,
                                  0x0702C49Cu, 0x9E353F7Du, 0x6FDF3B64u};

int seeded; // the library generator has been seeded this run

// The link's services are filled in again when a link starts.
void resetrandom()
{
    std::memset(randtab, 0, sizeof randtab);
    randidx = -1;
    randsyncstep = 0;
    std::memset(setupwords, 0, sizeof setupwords);
    std::memset(replywords, 0, sizeof replywords);
    randomlink = RANDOM_LINK{};
    seeded = 0;
}
PC_RESET randomreset(resetrandom);

// The wait for each set-up block's header; its data then come at the
// line's pace (ReceiveLinkBlock).
constexpr int32_t EXCHANGETICKS = 1000;

struct WORDRANGE {
    int32_t lo, hi;
};
constexpr WORDRANGE ANY = {INT32_MIN, INT32_MAX};

// What a received word may hold. The flag words (DH, option bits, wind,
// night) are read as true or false, so any value will do.
const WORDRANGE SETUPRANGES[NUMSETUPWORDS] = {
    {0, 30}, // LS_TEAM
    {0, 29}, // LS_STADIUM
    {-1, 1}, // LS_LEAGUE
    ANY,     // LS_DH
    {0, 4},  // LS_INNINGS: 1 to 9 innings
    {0, 4},  // LS_INJURIES
    {1, 25}, // LS_INNINGLIMIT
    {0, 7},  // LS_DEVICE: this machine's devices
    {0, 2},  // LS_LEVEL
    ANY,     // LS_SPARE
    ANY,     // LS_OPTLEVEL
    ANY,     // LS_OPTBIT3
    ANY,     // LS_WIND
    ANY,     // LS_DHLEAGUE0
    ANY,     // LS_DHLEAGUE1
    ANY,     // LS_NIGHT
};
const WORDRANGE REPLYRANGES[NUMREPLYWORDS] = {
    {0, 30}, // LR_TEAM
    {0, 7},  // LR_DEVICE
    {0, 2},  // LR_LEVEL
    ANY,     // LR_SPARE
};

int inrange(const int32_t *words, const WORDRANGE *ranges, int count)
{
    for (int i = 0; i < count; i++)
        if (words[i] < ranges[i].lo || words[i] > ranges[i].hi) return 0;
    return 1;
}

// Place of set-up word i in the block: words 13 and 14 travel swapped.
int setupplace(int i)
{
    return i == 13 ? 14 : i == 14 ? 13 : i;
}

int linkready()
{
    const RANDOM_LINK &l = randomlink;
    return l.islinkgame && l.machines && l.side && l.sync && l.send && l.receive && l.close;
}

// The exchange gives the link game up at the step named, which the log
// keeps: the set-up screen says only that it failed.
int abandonlink(const char *step)
{
    printdebug("SeedRandom: the exchange stopped at %s\n", step);
    randomlink.close(0);
    return 1;
}

void seedgenerator()
{
    uint32_t t = timerticks;
    uint32_t s = 0;
    for (int shift = 0; shift <= 30; shift += 5)
        s ^= t << shift;
    for (int i = 0; i < 6; i++)
        randomstate[i] = INITIALSTATE[i] ^ s;
}

} // namespace

uint32_t NextRandom()
{
    if (!linkready() || randomlink.machines() == 1) return getrandom();
    // The index is set from outside (sync ids, substep counts); one that
    // lies outside the table restarts at its first word.
    randidx++;
    if (randidx < 0 || randidx >= RANDTABSIZE) randidx = 0;
    return randtab[randidx];
}

void BuildLinkSetup(LINK_SETUP *block, const uint32_t *table, const int32_t *words)
{
    std::memcpy(block->randtab, table, sizeof block->randtab);
    for (int i = 0; i < NUMSETUPWORDS; i++)
        block->words[setupplace(i)] = words[i];
}

int TakeLinkSetup(const void *data, int32_t length, uint32_t *table, int32_t *words)
{
    if (!data || length != (int32_t)sizeof(LINK_SETUP)) return 0;
    LINK_SETUP block;
    std::memcpy(&block, data, sizeof block);
    int32_t taken[NUMSETUPWORDS];
    for (int i = 0; i < NUMSETUPWORDS; i++)
        taken[i] = block.words[setupplace(i)];
    if (!inrange(taken, SETUPRANGES, NUMSETUPWORDS)) return 0;
    std::memcpy(table, block.randtab, sizeof block.randtab);
    std::memcpy(words, taken, sizeof taken);
    return 1;
}

void BuildLinkReply(LINK_SETUP_REPLY *block, uint32_t *table, const int32_t *reply)
{
    for (int i = 0; i < NUMREPLYWORDS; i++)
        table[i] = (uint32_t)reply[i];
    std::memcpy(block->reply, reply, sizeof block->reply);
    std::memcpy(block->randtab, table + NUMREPLYWORDS, sizeof block->randtab);
}

int TakeLinkReply(const void *data, int32_t length, uint32_t *table, int32_t *reply)
{
    if (!data || length != (int32_t)sizeof(LINK_SETUP_REPLY)) return 0;
    LINK_SETUP_REPLY block;
    std::memcpy(&block, data, sizeof block);
    if (!inrange(block.reply, REPLYRANGES, NUMREPLYWORDS)) return 0;
    // The reply words stand over table words 0-3 on both machines, so both
    // go on drawing from the same 200 words.
    for (int i = 0; i < NUMREPLYWORDS; i++)
        table[i] = (uint32_t)block.reply[i];
    std::memcpy(table + NUMREPLYWORDS, block.randtab, sizeof block.randtab);
    std::memcpy(reply, block.reply, sizeof block.reply);
    return 1;
}

int SeedRandom()
{
    if (!seeded) {
        seeded = 1;
        seedgenerator();
    }
    if (!linkready() || !randomlink.islinkgame()) return 0;

    if (!randomlink.sync()) return abandonlink("the first sync point");
    int32_t length = 0;
    if (randomlink.side() == 0) {
        for (uint32_t &w : randtab)
            w = getrandom();
        LINK_SETUP block;
        BuildLinkSetup(&block, randtab, setupwords);
        if (!randomlink.send(&block, (int32_t)sizeof block)) return abandonlink("the set-up sent");
    } else {
        const void *data = randomlink.receive(EXCHANGETICKS, &length);
        if (!TakeLinkSetup(data, length, randtab, setupwords)) return abandonlink("the set-up");
    }

    if (!randomlink.sync()) return abandonlink("the second sync point");
    if (randomlink.side() == 1) {
        LINK_SETUP_REPLY block;
        BuildLinkReply(&block, randtab, replywords);
        if (!randomlink.send(&block, (int32_t)sizeof block)) return abandonlink("the reply sent");
    } else {
        const void *data = randomlink.receive(EXCHANGETICKS, &length);
        if (!TakeLinkReply(data, length, randtab, replywords)) return abandonlink("the reply");
    }
    // Both machines leave the exchange together. The answerer's part ends
    // with its reply sent: without this point a reply that did not arrive
    // whole would leave it in a match the caller never starts, and no
    // longer waiting for the caller's next call.
    if (!randomlink.sync()) return abandonlink("the closing sync point");
    return 0;
}
