// linkplay.h - the match's half of link play: the two machines' input
// streams applied in step, the resynchronisation every pause and phase
// change goes through, the chat and the exchange of the managers' decisions
// made in a menu only one machine had open.
#pragma once
#include "match/subst.h"

#include <cstdint>

#pragma pack(push, 1)
// The value of an input message: the sender's controller byte and its
// system byte (0x80 pause, 0x40 controller panel, 0x02 chat).
struct LINK_INPUT {
    uint8_t device;
    uint8_t unused[2];
    uint8_t system;
};
constexpr int32_t NUMDECISIONS = 30;
constexpr int32_t MAXAPPLIEDDECISIONS = 28;
constexpr int32_t DECISIONEND = 100; // a team word from here on ends the list
constexpr int32_t DECISIONEMPTY = 111;
struct DECISION_LIST {
    MANAGER_DECISION entries[NUMDECISIONS];
};
#pragma pack(pop)
static_assert(sizeof(LINK_INPUT) == 4);
static_assert(sizeof(DECISION_LIST) == 480);

constexpr int32_t CHATLINE = 20;
enum { CHAT_OWNLAST = 0, CHAT_OWNTYPED = 1, CHAT_REMOTELAST = 2, CHAT_REMOTETYPED = 3 };

extern int32_t linkstalled; // a stream had no message for this sub-step
extern int32_t linklongeststall; // ticks: the longest wait for a message this match
// The own input messages not yet applied that hold back the next: a line
// slower than the inputs (a noisy one resending) would otherwise let them
// pile up until a queue overflows and ends the match; held back, the
// machine's inputs come at the pace both simulations run at.
constexpr int32_t LINKAHEADMAX = 60;
extern int32_t lastlinksend;
extern int32_t ownexpected, otherexpected;
extern DECISION_LIST owndecisions, receiveddecisions;
extern int32_t decisioncount;
extern char chatlines[4][CHATLINE + 1];
// The 100 Hz tick skips its work while the chat runs.
extern volatile int32_t tickpaused;
// The longest a link match waits for the other machine's inputs before it
// gives the game up, in timer ticks.
constexpr int32_t LINKSTALLTICKS = 3000;

void CopyLocalInputs();
void InitLinkInput();
void ResyncLink();
void ApplyLinkInputs();
void RunLinkChat();
// Swaps and applies the decision lists; the resync that ends the exchange
// is left due for LinkPollStart.
void ExchangeDecisions();
// Set by the decision exchange: its resync is still to come.
extern int32_t linkresyncdue;
// The input routine's first call in every poll of a link match: a line
// that closed while this machine's pause menu is open ends the match, and
// a menu open MENUWAITTICKS closes itself; the decision exchange's resync,
// when one is due, comes here, at a point both machines reach alike. 0
// when the poll ends there (the match ended, or the menu closed).
int LinkPollStart();

// The match loop's end: a link match that showed the terminate panel ends
// on it, drawn again over the whole last frame (the frame that was running
// when the match ended drew over it).
void ShowLinkTermination();

// Why a link match ended early, shown on the terminate panel under "Game is
// terminating."; null while it runs or when its player quit. Each fits the
// panel's line as that one does (20 characters).
extern const char *linkendreason;
constexpr const char *LINKEND_CLOSED = "The line was closed.";   // carrier or far PC gone
constexpr const char *LINKEND_SILENT = "The line went quiet.";   // open, but nothing came
constexpr const char *LINKEND_BROKEN = "The link was broken.";   // Alt+F10, a queue overflow
constexpr const char *LINKEND_OTHEREND = "Other PC ended game."; // its match ended first
// The own input message, from the game tick every second link frame.
void SendLinkInput();
// 1 while LINKAHEADMAX own input messages wait to be applied: SendLinkInput
// sends no more until the other machine's have caught up.
int LinkInputAhead();
// The pause key of a link game: both machines stop in step before the
// menu opens on the one that asked.
void LinkPause();
void AppendManagerDecision(int32_t kind, int32_t team, int32_t position, int32_t player);
void ClearManagerDecisions();
// Applies a received list: at most 28 entries up to the first team word of
// 100 or more. Returns the entries read.
int32_t ApplyDecisionList(const DECISION_LIST *list);
