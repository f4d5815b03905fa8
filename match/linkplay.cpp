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
#include "game/random.h"
#include "link/link.h"
#include "pc/machine.h"

#include <cstring>

int32_t linkstalled;
int32_t linklongeststall;
int32_t lastlinksend;
int32_t ownexpected, otherexpected;
DECISION_LIST owndecisions, receiveddecisions;
int32_t decisioncount;
int32_t linkresyncdue;
const char *linkendreason;
char chatlines[4][CHATLINE + 1];
volatile int32_t tickpaused;

namespace
{

int32_t ownstream, otherstream;
int32_t linksteps;     // simulation steps both streams have run this match
uint8_t heldsystem;    // system keys seen while the inputs were held back
uint8_t helddevice;    // a button seen while they were held back, with its directions
uint8_t appliedsystem; // the system byte of the own input applied last
uint32_t stallstart;   // tick count when the streams last ran dry
int32_t stalling;
int terminated;      // the terminate panel was shown this match
uint32_t pausestart; // tick count when this machine's pause menu opened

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
    heldsystem = appliedsystem = helddevice = 0;
    stallstart = 0;
    stalling = 0;
    linksteps = 0;
    linkresyncdue = 0;
    linkendreason = nullptr;
    terminated = 0;
    pausestart = 0;
}
PC_RESET linkplayreset(resetlinkplay);

// Why the link ended the match, as the terminate panel says it.
const char *brokenreason()
{
    if (linkclosed) return LINKEND_CLOSED;
    if (linkerror == LINKERR_SILENT) return LINKEND_SILENT;
    if (linkerror || linkabort) return LINKEND_BROKEN;
    return LINKEND_SILENT;
}

void showterminate()
{
    terminated = 1;
    hooks.dropbackground(0);
    hooks.renderframe();
    hooks.presentframe();
    hooks.drawterminatepanel();
}

// The match of a link game ends early: the terminate panel over the last
// frame names the reason, and the box score stands as far as it was played.
void cutshort(const char *reason)
{
    if (game.matchstate == MATCH_ABORTED && linkendreason) return;
    game.matchstate = MATCH_ABORTED;
    linkendreason = reason;
    printdebug("Link match cut short at tick %u: %s\n", (unsigned)gettimerticks(), reason);
    showterminate();
}

void hashbytes(uint32_t *h, const void *data, size_t length)
{
    const uint8_t *b = (const uint8_t *)data;
    for (size_t i = 0; i < length; i++)
        *h = (*h ^ b[i]) * 16777619u;
}

// What both machines' simulations must hold alike at a resync: the box
// score, the count, the ball and every figure's place and animation (no
// pointers, devices or views).
uint32_t simulationhash()
{
    uint32_t h = 2166136261u;
    hashbytes(&h, game.batbox, sizeof game.batbox);
    hashbytes(&h, game.pitchbox, sizeof game.pitchbox);
    hashbytes(&h, game.linescore, sizeof game.linescore);
    hashbytes(&h, game.runsbyinning, sizeof game.runsbyinning);
    hashbytes(&h, game.lineup, sizeof game.lineup);
    hashbytes(&h, game.count, sizeof game.count);
    hashbytes(&h, &game.inning, sizeof game.inning);
    hashbytes(&h, &game.batside, sizeof game.batside);
    hashbytes(&h, &game.ball, sizeof game.ball);
    for (const FIELD_PLAYER &p : game.players) {
        hashbytes(&h, p.anim.pos, sizeof p.anim.pos);
        hashbytes(&h, &p.anim.id, sizeof p.anim.id);
    }
    return h;
}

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
        cutshort(LINKEND_OTHEREND);
        return 1;
    }
    if (type == 0 || entryseq(entry) != *expected) return 0;
    PopLinkMessage(stream, entry);
    if (type == LINKMSG_INPUT) {
        LINK_INPUT in = entryinput(entry);
        int32_t e = slotentry(slot);
        if (e >= 0) inputbytes.effective[e] = in.device;
        inputbytes.effective[systementry] = in.system;
        if (stream == ownstream) appliedsystem = in.system;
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
    cutshort(brokenreason());
    return 0;
}

// The ready barrier drops the own inputs sent but not yet applied, on both
// machines alike. A pause or chat key pressed in them goes with the first
// input after the barrier instead of being lost (a key still held from an
// input applied before is not pressed again).
void keepunappliedkeys()
{
    uint8_t entry[LINKENTRYSIZE];
    uint8_t keys = 0;
    while (int32_t type = PopLinkMessage(ownstream, entry))
        if (type == LINKMSG_INPUT && entryseq(entry) >= ownexpected)
            keys = (uint8_t)(keys | entryinput(entry).system);
    heldsystem = (uint8_t)(heldsystem | (keys & ~appliedsystem & (MATCHSYS_PAUSE | MATCHSYS_CHAT)));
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
    heldsystem = appliedsystem = helddevice = 0;
    linksteps = 0;
    linkresyncdue = 0;
    linkendreason = nullptr;
    terminated = 0;
}

void ResyncLink()
{
    linkresyncdue = 0;
    // The desync trace: both machines log the same line at every resync
    // while their games agree.
    printdebug("Link resync %d: step %d, random %d, record %08x\n", (int)((syncid + 1) % 32),
               (int)linksteps, (int)randidx, (unsigned)simulationhash());
    if (!syncpoint()) return;
    linkinput = 0;
    if (!syncpoint()) return;
    lastlinksend = linkframes;
    keepunappliedkeys();
    uint32_t barrier = gettimerticks();
    WaitLinkReady();
    ownexpected = otherexpected = 0;
    matchframes = 0;
    std::memset(&inputbytes, 0, sizeof inputbytes);
    game.tick60 = game.lastframe = game.frames = 0;
    linkframes = lastlinksend = 0;
    // The wait for the other machine's first inputs goes on from the
    // barrier's start, the wait the barrier itself has: a machine that
    // got the other's mark and one that did not then give a dead line up
    // alike, at one bound from the same point.
    stalling = 1;
    stallstart = barrier;
    linkinput = 1;
    // Both machines' input messages count from here: a key pressed a time
    // after this line acts at the same step on both (the link tests'
    // scripts time their swings by it). Which step is the line's: once
    // LINKAHEADMAX inputs wait, the next goes out as the slower stream
    // lets one be applied.
    printdebug("Link inputs run again at tick %u\n", (unsigned)gettimerticks());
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
            cutshort(brokenreason());
        }
        return;
    }
    stalling = 0;
    linksteps++;
    int32_t own = GetLinkSide();
    if (applystream(ownstream, &ownexpected, own, INPUT_SYSTEM)) return;
    applystream(otherstream, &otherexpected, own ^ 1, EFFECTIVE_SIZE - 1);
}

void SendLinkInput()
{
    int32_t e = slotentry(GetLinkSide());
    uint8_t device = e >= 0 && e < INPUT_FRAME_SIZE ? inputbytes.frame[e] : 0;
    // Held back, the message is not sent; a pause or chat key seen
    // meanwhile goes with the next one instead of being lost, and so does a
    // button (a swing, a throw) with the directions held with it: on a slow
    // line the messages go out further apart than a quick tap lasts.
    if (LinkInputAhead()) {
        heldsystem = (uint8_t)(heldsystem | inputbytes.frame[INPUT_SYSTEM]);
        if (device & (INPUT_BUTTON1 | INPUT_BUTTON2 | INPUT_BUTTON3))
            helddevice = (uint8_t)(helddevice | device);
        return;
    }
    LINK_INPUT in{};
    in.device = (uint8_t)(device | helddevice);
    in.system = (uint8_t)(inputbytes.frame[INPUT_SYSTEM] | heldsystem);
    heldsystem = helddevice = 0;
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
    printdebug("Link chat at step %d, tick %u: the window opens\n", (int)linksteps,
               (unsigned)gettimerticks());
    StartFarEndWatch();
    uint32_t quiet = gettimerticks(); // the last key of either player
    for (;;) {
        int changed = 0;
        int32_t key = readkey() & 0xFF;
        if (key) quiet = gettimerticks();
        // A chat nobody types in closes as an Esc would, on both machines.
        if (!key && getticksince(quiet) > MENUWAITTICKS) {
            printdebug("****** nobody typed for %d ticks ******\n", (int)MENUWAITTICKS);
            key = 27;
        }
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
        // on a line that died under it nor on a machine that has gone.
        if (IsLinkBroken() || (linkwaitcallback && linkwaitcallback()) || FarEndGone()) {
            printdebug("RunLinkChat: the link is lost, error %d, abort %d\n", (int)linkerror,
                       (int)linkabort);
            cutshort(brokenreason());
            break;
        }
        pcidle();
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
    // The key that paused both machines, still held, closes this machine's
    // menu only once it has been down half a second since the menu opened.
    inputsettle = 0;
    pausestart = gettimerticks();
    printdebug("Link pause at step %d, tick %u: the menu opens\n", (int)linksteps,
               (unsigned)pausestart);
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
            showterminate();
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

    printdebug("ExchangeDecisions at tick %u: %d made here, waiting for the other machine\n",
               (unsigned)gettimerticks(), (int)decisioncount);
    linkgame = 1;
    linkdecisions = 0;
    // The other machine's player may still be in his menu: the sync point
    // waits for him longer than for a running match, but not for a machine
    // that has gone.
    linksynclimit = 0;
    int synced = SyncLink();
    linksynclimit = 1;
    if (!synced || IsLinkBroken()) {
        printdebug("ExchangeDecisions: no sync point, error %d, abort %d\n", (int)linkerror,
                   (int)linkabort);
        cutshort(brokenreason());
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
            SettleSubstitution();
            hooks.refreshroster(0);
            hooks.refreshroster(1);
        }
    }
    // The resync waits for the next poll of the inputs. Each machine came
    // here from its own menu (a button in a panel while its frame was
    // drawn, a key held through the menu while the inputs were read), and
    // what its frame does after that differs: resynced here, one machine's
    // frame would go on to count its clock past the common point and the
    // next pitch would leave its hand steps apart on the two machines.
    linkresyncdue = 1;
}

void ShowLinkTermination()
{
    if (terminated) showterminate();
}

int LinkPollStart()
{
    if (CountLinkMachines() != 2 || game.matchstate != MATCH_RUNNING) return 1;
    if (linkdecisions && !linkgame) {
        // A pause menu open on this machine waits for its own player, but
        // not on a line that closed: the match ends at once.
        if (IsLinkBroken()) {
            printdebug("The link broke while the pause menu was open, error %d, abort %d\n",
                       (int)linkerror, (int)linkabort);
            cutshort(brokenreason());
            return 0;
        }
        // Nor for ever: a menu nobody closes closes itself, as a chat
        // nobody types in does, before the other machine's wait for it
        // ends. Its resync comes with the next poll, as after any menu.
        if (getticksince(pausestart) > MENUWAITTICKS) {
            printdebug("The pause menu was open %d ticks: it closes\n", (int)MENUWAITTICKS);
            ExchangeDecisions();
            return 0;
        }
    }
    if (!linkresyncdue) return 1;
    // The controllers' held buttons were read from this machine's own keys
    // while its menu was open: both machines start from none, so the first
    // inputs after the resync press the same buttons on both.
    for (CONTROLLER_SLOT &slot : game.slots)
        slot.held = slot.pressed = 0;
    ResyncLink();
    return game.matchstate == MATCH_RUNNING;
}
