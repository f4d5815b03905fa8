// link.h - what the rest of the game uses of link play: the link's state,
// its message queues, its synchronisation points and the block transfer.
#pragma once
#include <cstdint>

constexpr int32_t LINKQUEUELEN = 300;
constexpr int32_t LINKENTRYSIZE = 9;

#pragma pack(push, 1)
// One side's (or the control messages') ring of 9-byte entries: byte 0 the
// message's type and side, bytes 1-4 its sequence, bytes 5-8 its value.
struct LINK_QUEUE {
    uint8_t entries[LINKQUEUELEN][LINKENTRYSIZE];
    int32_t readidx;
    int32_t sendidx;
    int32_t writeidx;
    int32_t unread;
    int32_t unsent;
    int32_t ready;
    int32_t seqcounter;
    uint8_t lastseq;
};
#pragma pack(pop)
static_assert(sizeof(LINK_QUEUE) == 2729);

// "COMMPKT": queue 0 the caller's messages, 1 the answerer's, 2 control.
constexpr int32_t NUMLINKQUEUES = 3;
constexpr int32_t COMMPKTSIZE = NUMLINKQUEUES * (int32_t)sizeof(LINK_QUEUE);
// "COMMBLK": receives a block transfer.
constexpr int32_t COMMBLKSIZE = 1024;

enum LINK_ERROR : int32_t {
    LINKERR_NONE = 0,
    LINKERR_SENDFULL = 1,
    LINKERR_RECEIVEFULL = 2,
    LINKERR_CANCEL = 3,
    LINKERR_ABORTKEY = 4,
};

// A link game is being set up or played.
extern int32_t linkgame;
// The link input exchange is running.
extern int32_t linkinput;
// The 60 Hz game-tick counter of a link game.
extern int32_t linkframes;

extern int32_t linkqueuesready;
extern int32_t linkup;
extern int32_t linkerror;
extern int32_t linkabort;
extern int32_t linkdeadline;
extern int32_t syncid;
extern LINK_QUEUE *linkqueues; // the three queues in "COMMPKT"
extern uint8_t *linkblock;     // "COMMBLK"

// Once a run: reserves "COMMPKT" and "COMMBLK" from the high end of memory
// unless they are there, zeroes the queues. Returns 1.
int InitLinkQueues();
// 2 while a link is up, else 1 (a game on one machine).
int CountLinkMachines();
// 0 on the calling machine (and without a link), 1 on the answering one.
int GetLinkSide();
// 1 after a queue overflow, a cancelled connect or the abort key.
int IsLinkBroken();
// 1 when both machines reached the same synchronisation point, 0 on
// failure. Also resets the shared random index to the point's id.
int SyncLink();
// Sends a block of 1 to 1020 bytes; nonzero on success.
int SendLinkBlock(const void *data, int32_t length);
// The block received complete, with a correct length and CRC, within ticks
// timer ticks, with its length in *length; null when none arrived.
const void *ReceiveLinkBlock(int32_t ticks, int32_t *length);
// Takes the link down: waits 100 ticks, stops the transmit tick, closes the
// line and clears the link state.
void CloseLink(int32_t code);
