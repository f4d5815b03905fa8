// link.h - what the rest of the game uses of link play: the link's state,
// its messages and queues, its synchronisation points, the block transfer,
// and bringing the link up and down.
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
// The 6 bytes of one message on the line: byte 0 the type (bits 2-7) and
// the sender's side (bits 0-1), byte 1 the sequence byte, then the value
// (a control message's low and high halves).
struct LINK_MSG {
    uint8_t typeside;
    uint8_t seq;
    int32_t value;
};
#pragma pack(pop)
static_assert(sizeof(LINK_QUEUE) == 2729);
static_assert(sizeof(LINK_MSG) == 6);

enum LINK_MSG_TYPE : int32_t {
    LINKMSG_CHAT = 1,       // a chat key (27 ends the chat, 13 a line, 8 erases)
    LINKMSG_INPUT = 2,      // LINK_INPUT
    LINKMSG_MATCHEND = 10,  // the match loop's frame loop ended
    LINKMSG_LASTGAME = 11,  // the last type a game message may have
    LINKMSG_CONTROL = 12,   // low half: 1 ready, 3 sync point (high: id), 4 probe
    LINKMSG_BLOCKHEAD = 13, // low half the block's CRC, high half its length
    LINKMSG_BLOCKDATA = 14, // four bytes of the block
};
enum : int32_t { LINKCTL_READY = 1, LINKCTL_SYNC = 3, LINKCTL_PING = 4 };

// "COMMPKT": queue 0 the caller's messages, 1 the answerer's, 2 control.
constexpr int32_t NUMLINKQUEUES = 3;
constexpr int32_t CONTROLQUEUE = 2;
constexpr int32_t COMMPKTSIZE = NUMLINKQUEUES * (int32_t)sizeof(LINK_QUEUE);
// "COMMBLK": receives a block transfer.
constexpr int32_t COMMBLKSIZE = 1024;
constexpr int32_t MAXLINKBLOCK = 1020;

enum LINK_ERROR : int32_t {
    LINKERR_NONE = 0,
    LINKERR_SENDFULL = 1,
    LINKERR_RECEIVEFULL = 2,
    LINKERR_CANCEL = 3,
    LINKERR_ABORTKEY = 4,
    LINKERR_NOPORT = 5, // no serial port is fitted at the chosen address
    // The far end sent, LINKREFUSALS times running, a message that cannot
    // follow its stream: a sequence or a value of its own is broken.
    LINKERR_UNFIT = 6,
    // The line stayed open but nothing the wait needed came from the other
    // machine for SYNCLIMITTICKS: the ready barrier, a control message's
    // acknowledgement, the far end's watch.
    LINKERR_SILENT = 7,
};

// A link game is being set up or played.
extern int32_t linkgame;
// A manager menu of a link game is open and its decisions are recorded.
extern int32_t linkdecisions;
// The link input exchange is running.
extern int32_t linkinput;
// The 60 Hz game-tick counter of a link game.
extern int32_t linkframes;

extern int32_t linkqueuesready;
extern int32_t linkup;
extern int32_t linkerror;
extern int32_t linkabort;
// The line closed under the link (a modem's carrier lost, the cable's far
// PC gone or its port closed); linkabort is set with it.
extern int32_t linkclosed;
extern int32_t linkdeadline;
// The sync points' numbers run round this many; a sync message names one.
constexpr int32_t SYNCIDS = 32;
extern int32_t syncid;
extern int32_t ctrlpending;
extern LINK_MSG ctrlmsg;
extern int32_t linkping;
// While set, a sync point gives up after SYNCLIMITTICKS and ends the match.
extern int32_t linksynclimit;
extern int32_t blocklength;
extern LINK_QUEUE *linkqueues; // the three queues in "COMMPKT"
extern uint8_t *linkblock;     // "COMMBLK"

using LINK_WAIT_CALLBACK = int32_t (*)();
extern LINK_WAIT_CALLBACK linkwaitcallback;
// Called at every sync point: the match clears its frame counter there.
extern void (*linksynchook)();

// What the program top lends the link while it connects: the menu music's
// fade and restart, and the front-end's back input (keys and pads). The
// shell fills it at start-up; an empty entry is skipped (the back input
// then reads Esc and Backspace).
struct LINK_SHELL {
    void (*fademusic)();
    void (*startmusic)();
    int (*backheld)();
};
extern LINK_SHELL linkshell;

constexpr int32_t CONNECTTICKS = 6000;   // the connect time-out
constexpr int32_t SYNCLIMITTICKS = 3000; // an unanswered sync point in a match
constexpr int32_t READYTICKS = 300;      // the ready barrier
constexpr int32_t PINGTICKS = 300;       // the round-trip probe
constexpr int32_t CTRLGIVEUPTICKS = 100; // a control message the watchdog abandons
// A chat nobody types in and a pause menu nobody closes close themselves
// after this long.
constexpr int32_t MENUWAITTICKS = 30000;
// A sync point without the limit waits for a player still in his menu on
// the other machine, at most this long: the menu closes itself
// MENUWAITTICKS after it opened, and the wait allows the two machines'
// clocks a sync bound more. A probe goes out every LINKPROBETICKS
// meanwhile, and a far end that leaves one unacknowledged for
// SYNCLIMITTICKS has gone (its machine stopped or left the link).
constexpr int32_t MENUSYNCTICKS = MENUWAITTICKS + SYNCLIMITTICKS;
constexpr int32_t LINKPROBETICKS = 500;

// Once a run: reserves "COMMPKT" and "COMMBLK" from the high end of memory
// unless they are there, zeroes the queues. Returns 1.
int InitLinkQueues();
// Queues a game message (type 0-11) in the own side's queue; 0 when the
// queues are not there or the type is not a game type.
int SendLinkMessage(int32_t type, int32_t value);
void NextLinkSequence();
// The next entry of queue n (0-2) into entry (9 bytes); its type, 0 when
// the queue is empty. Peek leaves it, Pop takes it.
int32_t PeekLinkMessage(int32_t queue, uint8_t *entry);
int32_t PopLinkMessage(int32_t queue, uint8_t *entry);
// The framing's frame handler: sorts an arriving message into the queues.
void ReceiveLinkMessage(const uint8_t *payload);
// The framing's frame check: 1 when the payload can be the far end's next
// message (its side, a type and value this game sends, a game message in
// sequence); 0 has the framing ask for the frame again, as its CRC passed
// a damage. LINKREFUSALS refusals running let the message through and
// break the link instead.
int LinkMessageFits(const uint8_t *payload);
constexpr int32_t LINKREFUSALS = 3;
// The timer callback of an open link.
void LinkTransmitTick();
// 1 when the transmit tick took the message, 0 without a link or when the
// watchdog gave up.
int SendControlMessage(int32_t type, int32_t low, int32_t high);
// Sends a block of 1 to 1020 bytes; 1 when the header and every word were
// taken, 0 without a link, for another length or a refused message.
int SendLinkBlock(const void *data, int32_t length);
// The block received complete, with a correct length and CRC, its header
// within ticks timer ticks, with its length in *length; null when none
// arrived (nor when a data word was missing for SYNCLIMITTICKS).
const void *ReceiveLinkBlock(int32_t ticks, int32_t *length);
// The ready barrier, then every queue and sequence cleared.
void WaitLinkReady();
// 1 when both machines reached the same synchronisation point, 0 on
// failure (the match then ends). Also resets the shared random index to the
// point's id. With linksynclimit clear it waits up to MENUSYNCTICKS while
// the far end still acknowledges the line, and marks the link broken when
// it stops.
int SyncLink();
void MeasureLinkPing();
int32_t GetLinkPing();
// Brings the link up (the side set first by DialLink or AnswerLink);
// returns linkup.
int ConnectLink();
int DialLink();
int AnswerLink();
// Takes the link down: waits 100 ticks, stops the transmit tick, closes the
// line and clears the link state.
void CloseLink(int32_t code = 0);
// 1 after a queue overflow, a cancelled connect, the abort key or a line
// that closed.
int IsLinkBroken();
// 1 when a frame of the other machine came in since the line last opened:
// a connect that failed had found a far end.
int LinkHeardFarEnd();
// For a wait in which the other machine may send nothing for long (its
// player in a menu, or typing in the chat): StartFarEndWatch at its start,
// then FarEndGone on every turn, which keeps a probe on the line every
// LINKPROBETICKS (the far end's framing acknowledges it whatever screen it
// shows) and returns 1, with the link marked broken, once the far end has
// acknowledged nothing for SYNCLIMITTICKS.
void StartFarEndWatch();
int FarEndGone();
// 2 while a link is up, else 1 (a game on one machine).
int CountLinkMachines();
// 0 on the calling machine (and without a link), 1 on the answering one.
int GetLinkSide();
int GetOtherSide();
int32_t CountOwnMessages();
// The own messages not yet sent or not yet acknowledged by the other side.
int32_t CountOwnUnsent();
int32_t CountOtherMessages();
int32_t ConnectWatchdog();
int32_t PlayWatchdog();
// Sets the wait callback here and in the framing; returns the previous one.
LINK_WAIT_CALLBACK SetLinkWaitCallback(LINK_WAIT_CALLBACK callback);
