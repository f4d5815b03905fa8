// random.h - the game's random numbers. At one machine they come from the
// library generator; in a link game both machines draw from one table of
// 200 words that the calling machine generates and sends at connect time,
// so that both simulate the match alike.
#pragma once
#include <cstdint>

constexpr int32_t RANDTABSIZE = 200;

extern uint32_t randtab[RANDTABSIZE];
// Index of the word last taken (-1 before the first). Realigned by the
// link's sync points and by the match phases (substeps mod 200).
extern int32_t randidx;
extern int32_t randsyncstep; // substeps at the last realignment

// The connect exchange's settings: the 16 set-up words of the calling
// machine and the 4 reply words of the answering machine.
enum {
    LS_TEAM = 0, // the caller's team, at home
    LS_STADIUM = 1,
    LS_LEAGUE = 2,  // -1, InitGame's league argument
    LS_DH = 3,      // DH bit of gv.flags
    LS_INNINGS = 4, // gv.innings
    LS_INJURIES = 5,
    LS_INNINGLIMIT = 6,
    LS_DEVICE = 7, // device of controller slot 0 (0 when none)
    LS_LEVEL = 8,  // level of controller slot 0
    LS_SPARE = 9,
    LS_OPTLEVEL = 10, // bits 4-5 of gv.options
    LS_OPTBIT3 = 11,  // bit 3 of gv.options
    LS_WIND = 12,     // bit 8 of gv.flags
    LS_DHLEAGUE0 = 13,
    LS_DHLEAGUE1 = 14,
    LS_NIGHT = 15, // bit 9 of gv.flags
    NUMSETUPWORDS = 16,
};
enum {
    LR_TEAM = 0,   // the answerer's team, the visitors
    LR_DEVICE = 1, // device of its controller slot 0 (0 when none)
    LR_LEVEL = 2,
    LR_SPARE = 3,
    NUMREPLYWORDS = 4,
};
extern int32_t setupwords[NUMSETUPWORDS];
extern int32_t replywords[NUMREPLYWORDS];

#pragma pack(push, 1)
// Sent by the calling machine: the table, then the set-up words with words
// 13 and 14 in swapped places.
struct LINK_SETUP {
    uint32_t randtab[RANDTABSIZE];
    int32_t words[NUMSETUPWORDS]; // set-up words 0-12, 14, 13, 15
};
// Sent back by the answering machine: its reply words (which it has also
// written over table words 0-3), then table words 4-10.
struct LINK_SETUP_REPLY {
    int32_t reply[NUMREPLYWORDS];
    uint32_t randtab[7];
};
#pragma pack(pop)
static_assert(sizeof(LINK_SETUP) == 864 && sizeof(LINK_SETUP_REPLY) == 44);

// The link layer's services that the exchange uses. The link layer fills
// them in when it starts; while they are empty the game runs on one
// machine and the exchange never starts.
struct RANDOM_LINK {
    int (*islinkgame)(); // linkgame: a link game is being set up or played
    int (*machines)();   // CountLinkMachines: 2 while a link is up
    int (*side)();       // GetLinkSide: 0 caller, 1 answerer
    int (*sync)();       // SyncLink: 1 when both reached the point
    int (*send)(const void *data, int32_t length);          // SendLinkBlock
    const void *(*receive)(int32_t ticks, int32_t *length); // ReceiveLinkBlock
    void (*close)(int32_t code);                            // CloseLink
};
extern RANDOM_LINK randomlink;

// The next random word; callers take what they need of it, as a rule the
// low 15 bits (& 0x7FFF).
uint32_t NextRandom();
// Seeds the library generator (once a run) and, in a link game, runs the
// connect exchange: 0 on success and always at one machine, 1 when the
// exchange failed (the link is then closed).
int SeedRandom();

// The steps of the exchange, each on the given table and words.
void BuildLinkSetup(LINK_SETUP *block, const uint32_t *table, const int32_t *words);
// Takes a received set-up block: 1 when it is exactly one LINK_SETUP whose
// words all lie in their ranges (then the table and the words are
// replaced), else 0 and nothing changes.
int TakeLinkSetup(const void *data, int32_t length, uint32_t *table, int32_t *words);
// Writes the reply words over table words 0-3 and builds the reply.
void BuildLinkReply(LINK_SETUP_REPLY *block, uint32_t *table, const int32_t *reply);
// As TakeLinkSetup for the reply: table words 0-10 and the reply words.
int TakeLinkReply(const void *data, int32_t length, uint32_t *table, int32_t *reply);
