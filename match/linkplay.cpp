// linkplay.cpp - the two machines' input streams during a link match, the
// resync that brings both to a clean common point, the chat window's loop,
// the pause of a link game and the exchange of the managers' decisions.
#include "match/linkplay.h"
#include "match/hooks.h"
#include "match/matchloop.h"
#include "match/overlay.h"

#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "field/input.h"
#include "game/game.h"
#include "link/link.h"
#include "pc/machine.h"

#include <cstring>

int32_t linkstalled;
int32_t linklongeststall;
int32_t lastlinksend;
int32_t ownexpected, otherexpected;
DECISION_LIST owndecisions, receiveddecisions;
int32_t decisioncount;
char chatlines[4][CHATLINE + 1];
volatile int32_t tickpaused;

namespace
{

int32_t ownstream, otherstream;
uint8_t heldsystem; // system keys seen while the inputs were held back
uint32_t stallstart; // tick count when the streams last ran dry
int32_t stalling;

void resetlinkplay()
{
    linkstalled = lastlinksend = ownexpected = otherexpected = 0;
    linklongeststall = 0;
    owndecisions = receiveddecisions = DECISION_LIST{};
    decisioncount = 0;
    std::memset(chatlines, 0, sizeof chatlines);
    tickpaused = 0;
    ownstream = 0;
    otherstream = 1;
    heldsystem = 0;
    stallstart = 0;
    stalling = 0;
}
PC_RESET linkplayreset(resetlinkplay);

int32_t entryseq(const uint8_t *entry)
{
    int32_t v;
    std::memcpy(&v, entry + 1, 4);
    return v;
}

LINK_INPUT entryinput(const uint8_t *entry)
{
    LINK_INPUT in;
    std::memcpy(&in, entry + 5, 4);
    return in;
}

// The effective entry a slot's device writes; -1 for a slot without one.
int32_t slotentry(int32_t slot)
{
    int32_t device = game.slots[slot].device;
    return device >= 0 && device < EFFECTIVE_SIZE ? device : -1;
}

// Takes the head of one stream when it is the expected input. 1 when the
// match ends on it.
int applystream(int32_t stream, int32_t *expected, int32_t slot, int32_t systementry)
{
    uint8_t entry[LINKENTRYSIZE];
    int32_t type = PeekLinkMessage(stream, entry);
    if (type == LINKMSG_MATCHEND) {
        printdebug("Link match end from side %d\n", (int)stream);
        game.matchstate = MATCH_ABORTED;
        return 1;
    }
    if (type == 0 || entryseq(entry) != *expected) return 0;
    PopLinkMessage(stream, entry);
    if (type == LINKMSG_INPUT) {
        LINK_INPUT in = entryinput(entry);
        int32_t e = slotentry(slot);
        if (e >= 0) inputbytes.effective[e] = in.device;
        inputbytes.effective[systementry] = in.system;
        *expected = *expected + 1;
    }
    return 0;
}

// Both machines stop at a sync point; 0 (and the match ends) when the
// other never comes.
int syncpoint()
{
    if (SyncLink() && !IsLinkBroken()) return 1;
    printdebug("Link sync point %d failed, error %d, abort %d\n", (int)syncid, (int)linkerror,
               (int)linkabort);
    game.matchstate = MATCH_ABORTED;
    return 0;
}

void chatappend(char *line, int32_t c)
{
    size_t n = std::strlen(line);
    if (n < CHATLINE) {
        line[n] = (char)c;
        line[n + 1] = 0;
    }
}

void chaterase(char *line)
{
    size_t n = std::strlen(line);
    if (n > 0) line[n - 1] = 0;
}

void drawchat()
{
    hooks.renderframe();
    hooks.drawchatwindow();
    hooks.presentframe();
}

} // namespace

void CopyLocalInputs()
{
    LocalEffectiveInput();
}

void InitLinkInput()
{
    linkinput = 0;
    ownstream = GetLinkSide();
    otherstream = GetOtherSide();
    ownexpected = otherexpected = 0;
    stalling = 0;
    linklongeststall = 0;
    heldsystem = 0;
}

void ResyncLink()
{
    if (!syncpoint()) return;
    linkinput = 0;
    if (!syncpoint()) return;
    lastlinksend = linkframes;
    WaitLinkReady();
    ownexpected = otherexpected = 0;
    matchframes = 0;
    std::memset(&inputbytes, 0, sizeof inputbytes);
    game.tick60 = game.lastframe = game.frames = 0;
    linkframes = lastlinksend = 0;
    stalling = 0;
    linkinput = 1;
}

void ApplyLinkInputs()
{
    linkstalled = 0;
    uint8_t entry[LINKENTRYSIZE];
    if (!PeekLinkMessage(ownstream, entry) || !PeekLinkMessage(otherstream, entry)) {
        linkstalled = 1;
        // A dead line never holds the match: the link broken, the watchdog
        // or a stall this long end it.
        if (!stalling) {
            stalling = 1;
            stallstart = gettimerticks();
        }
        int32_t gaveup = linkwaitcallback ? linkwaitcallback() : 0;
        int32_t stalled = getticksince(stallstart);
        if (stalled > linklongeststall) linklongeststall = stalled;
        if (IsLinkBroken() || gaveup || stalled > LINKSTALLTICKS) {
            printdebug("ApplyLinkInputs: the match stops, error %d, abort %d, stalled %d ticks\n",
                       (int)linkerror, (int)linkabort, (int)stalled);
            game.matchstate = MATCH_ABORTED;
        }
        return;
    }
    stalling = 0;
    int32_t own = GetLinkSide();
    if (applystream(ownstream, &ownexpected, own, INPUT_SYSTEM)) return;
    applystream(otherstream, &otherexpected, own ^ 1, EFFECTIVE_SIZE - 1);
}

void SendLinkInput()
{
    // Held back, the message is not sent; a pause or chat key seen
    // meanwhile goes with the next one instead of being lost.
    if (LinkInputAhead()) {
        heldsystem = (uint8_t)(heldsystem | inputbytes.frame[INPUT_SYSTEM]);
        return;
    }
    int32_t e = slotentry(GetLinkSide());
    LINK_INPUT in{};
    in.device = e >= 0 && e < INPUT_FRAME_SIZE ? inputbytes.frame[e] : 0;
    in.system = (uint8_t)(inputbytes.frame[INPUT_SYSTEM] | heldsystem);
    heldsystem = 0;
    int32_t value;
    std::memcpy(&value, &in, 4);
    SendLinkMessage(LINKMSG_INPUT, value);
    NextLinkSequence();
}

int LinkInputAhead()
{
    return CountOwnMessages() >= LINKAHEADMAX;
}

void RunLinkChat()
{
    if (!syncpoint()) return;
    linkinput = 0;
    if (!syncpoint()) return;
    lastlinksend = linkframes;
    WaitLinkReady();

    flushkeys();
    tickpaused = 1;
    std::memset(chatlines, 0, sizeof chatlines);
    drawchat();
    uint32_t quiet = gettimerticks();
    for (;;) {
        int changed = 0;
        int32_t key = readkey() & 0xFF;
        if (key == 27) {
            SendLinkMessage(LINKMSG_CHAT, 27);
            printdebug("****** sent ESC ******\n");
            break;
        }
        if (key == 13) {
            std::memcpy(chatlines[CHAT_OWNLAST], chatlines[CHAT_OWNTYPED], CHATLINE + 1);
            chatlines[CHAT_OWNTYPED][0] = 0;
            SendLinkMessage(LINKMSG_CHAT, 13);
            changed = 1;
        } else if (key == 8) {
            if (chatlines[CHAT_OWNTYPED][0]) {
                chaterase(chatlines[CHAT_OWNTYPED]);
                SendLinkMessage(LINKMSG_CHAT, 8);
            }
            changed = 1;
        } else if (key) {
            if (std::strlen(chatlines[CHAT_OWNTYPED]) < CHATLINE) {
                chatappend(chatlines[CHAT_OWNTYPED], key);
                SendLinkMessage(LINKMSG_CHAT, key);
            }
            changed = 1;
        }
        uint8_t entry[LINKENTRYSIZE];
        PopLinkMessage(GetLinkSide(), entry);
        if (PopLinkMessage(GetOtherSide(), entry) == LINKMSG_CHAT) {
            int32_t v;
            std::memcpy(&v, entry + 5, 4);
            quiet = gettimerticks();
            if (v == 27) {
                printdebug("****** got ESC ******\n");
                break;
            }
            if (v == 13) {
                std::memcpy(chatlines[CHAT_REMOTELAST], chatlines[CHAT_REMOTETYPED], CHATLINE + 1);
                chatlines[CHAT_REMOTETYPED][0] = 0;
            } else if (v == 8) {
                chaterase(chatlines[CHAT_REMOTETYPED]);
            } else {
                chatappend(chatlines[CHAT_REMOTETYPED], v & 0xFF);
            }
            changed = 1;
        }
        if (changed) drawchat();
        // The chat waits on the other player as long as he types, but not
        // on a line that died under it.
        if (IsLinkBroken() || (linkwaitcallback && linkwaitcallback())) {
            game.matchstate = MATCH_ABORTED;
            break;
        }
        pcidle();
        (void)quiet;
    }
    printdebug("****** Stop chat received ******\n");
    tickpaused = 0;
    if (game.matchstate == MATCH_ABORTED) return;
    ResyncLink();
    hooks.renderframe();
    hooks.presentframe();
}

void LinkPause()
{
    if (!syncpoint()) return;
    linkinput = 0;
    if (!syncpoint()) return;
    lastlinksend = linkframes;
    WaitLinkReady();
    linkdecisions = linkgame;
    linkgame = 0;
    ClearManagerDecisions();
}

void AppendManagerDecision(int32_t kind, int32_t team, int32_t position, int32_t player)
{
    if (decisioncount < 0 || decisioncount >= NUMDECISIONS) return;
    owndecisions.entries[decisioncount] = MANAGER_DECISION{kind, team, position, player};
    decisioncount++;
    printdebug("Link decision made: %d %d %d %d\n", (int)kind, (int)team, (int)position,
               (int)player);
}

void ClearManagerDecisions()
{
    for (MANAGER_DECISION &d : owndecisions.entries)
        d.team = DECISIONEMPTY;
    decisioncount = 0;
}

int32_t ApplyDecisionList(const DECISION_LIST *list)
{
    int32_t read = 0;
    for (int32_t i = 0; i < MAXAPPLIEDDECISIONS; i++) {
        const MANAGER_DECISION &d = list->entries[i];
        if (d.team >= DECISIONEND) break;
        read++;
        if (d.kind == 3) {
            CloseOverlay(OVL_FORMATION);
            hooks.renderframe();
            hooks.presentframe();
            hooks.drawterminatepanel();
            game.matchstate = MATCH_ABORTED;
            continue;
        }
        // Every move is checked against the game record first: a list from
        // the line never writes outside it.
        if (d.kind == 1 || d.kind == 2) {
            printdebug("Link decision applied: %d %d %d %d\n", (int)d.kind, (int)d.team,
                       (int)d.position, (int)d.player);
            ApplyManagerDecision(&d);
        }
    }
    return read;
}

void ExchangeDecisions()
{
    CloseOverlay(OVL_FORMATION);
    hooks.dropbackground(0);
    hooks.renderframe();
    hooks.presentframe();
    hooks.drawwaitpanel();
    CloseToGame();
    hooks.presentframe();

    linkgame = 1;
    linkdecisions = 0;
    linksynclimit = 0;
    int synced = SyncLink();
    linksynclimit = 1;
    if (!synced || IsLinkBroken()) {
        printdebug("ExchangeDecisions: no sync point, error %d, abort %d\n", (int)linkerror,
                   (int)linkabort);
        game.matchstate = MATCH_ABORTED;
        return;
    }
    int32_t length = 0;
    const void *got = nullptr;
    int side = GetLinkSide();
    if (side == 0) {
        SendLinkBlock(&owndecisions, sizeof owndecisions);
    } else {
        got = ReceiveLinkBlock(1000, &length);
    }
    if (!syncpoint()) return;
    if (side == 0)
        got = ReceiveLinkBlock(1000, &length);
    else
        SendLinkBlock(&owndecisions, sizeof owndecisions);
    // Only a whole list is applied.
    if (got && length == (int32_t)sizeof(DECISION_LIST)) {
        std::memcpy(&receiveddecisions, got, sizeof receiveddecisions);
        int32_t read = ApplyDecisionList(&receiveddecisions);
        if (read > 0) {
            hooks.refreshroster(0);
            hooks.refreshroster(1);
        }
    }
    ResyncLink();
}
