// The match's half of link play against a far end played by the test: the
// two input streams applied in step (a stall first, the match's end only
// once both streams hold an entry, a bounded stall on a silent line), the
// chat window's lines on both sides, and a received decision list applied
// whole, at most 28 entries, every entry checked.
#include "managertest.h"
#include "ackingfarend.h"
#include "match/hooks.h"
#include "render/panels.h"
#include "render/sprites.h"
#include "match/linkplay.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "field/input.h"
#include "match/matchinput.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/modemcfg.h"
#include "pc/keyboard.h"
#include "pc/uart.h"

namespace
{

std::vector<uint8_t> sent; // what left COM1

void capture(int, uint64_t, uint8_t byte)
{
    sent.push_back(byte);
}
const SERIAL_PLUG farend = {capture, nullptr, nullptr};

// This machine the caller over a direct cable, its slot 0 on key set 1
// (device 0), the answerer's slot 1 on the answerer's device 1 (9 here).
void linkup_caller()
{
    sent.clear();
    pcuartfit(0, 4);
    pcuartplug(0, &farend);
    initmemmandefault(50);
    inittimer(100);
    installkeyboard();
    setkeyreader(readkeyfiltered);
    InitLinkQueues();
    LINK_PARAMS p{};
    p.comport = 0;
    p.baudindex = 9;
    p.direct = 1;
    p.timed = 1;
    p.owntick = 1;
    p.irq = 4;
    OpenSerial(&p);
    ConnectSerial();
    SetFrameHandler(ReceiveLinkMessage);
    SetAnswerSide(0);
    linkup = 1;
    addtimer(LinkTransmitTick);
    game.slots[0].device = 0;
    game.slots[1].device = 9;
    game.matchstate = MATCH_RUNNING;
    InitLinkInput();
}

void arrive(int type, int seq, int32_t value)
{
    uint8_t m[6] = {(uint8_t)(type << 2 | 1), (uint8_t)seq,           (uint8_t)value,
                    (uint8_t)(value >> 8),    (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
    ReceiveLinkMessage(m);
}

int32_t input(uint8_t device, uint8_t system)
{
    return (int32_t)((uint32_t)system << 24 | device);
}

int32_t queueword(int n, size_t offset)
{
    int32_t v;
    std::memcpy(&v, (const uint8_t *)&linkqueues[n] + offset, 4);
    return v;
}

// The chat values this machine sent, in order; a frame the far end never
// acknowledged goes out again under its slot and counts once.
std::vector<int32_t> chatsent()
{
    std::vector<int32_t> out;
    bool seen[FRAMESLOTS] = {};
    for (size_t i = 0; i + 12 <= sent.size();) {
        if (sent[i] != 0xBD) {
            i++;
            continue;
        }
        if (sent[i + 1] != 'd') {
            i += 6;
            continue;
        }
        uint8_t slot = sent[i + 2] % FRAMESLOTS;
        if (!seen[slot] && sent[i + 6] >> 2 == LINKMSG_CHAT) {
            int32_t v;
            std::memcpy(&v, &sent[i + 8], 4);
            out.push_back(v);
        }
        seen[slot] = true;
        i += 12;
    }
    return out;
}

struct LinkMatch : testing::Test {
    TestPC pc;
    void SetUp() override { linkup_caller(); }
};

// The same, a PC of its own for each case of a table.
struct LinkedCaller {
    TestPC pc;
    LinkedCaller() { linkup_caller(); }
};

} // namespace

TEST_F(LinkMatch, BothStreamsAreAppliedInStep)
{
    // The first step waits for both machines' message 0.
    ApplyLinkInputs();
    EXPECT_EQ(linkstalled, 1);
    SendLinkMessage(LINKMSG_INPUT, input(0x11, 0x80));
    NextLinkSequence();
    ApplyLinkInputs();
    EXPECT_EQ(linkstalled, 1);
    EXPECT_EQ(ownexpected, 0);

    arrive(LINKMSG_INPUT, 0, input(0x24, 0x02));
    ApplyLinkInputs();
    EXPECT_EQ(linkstalled, 0);
    EXPECT_EQ(inputbytes.effective[0], 0x11); // slot 0's device
    EXPECT_EQ(inputbytes.effective[7], 0x80);
    EXPECT_EQ(inputbytes.effective[9], 0x24); // slot 1's, the other machine's 1
    EXPECT_EQ(inputbytes.effective[15], 0x02);
    EXPECT_EQ(ownexpected, 1);
    EXPECT_EQ(otherexpected, 1);

    // The other machine's end waits behind an empty own stream, then ends
    // the match.
    arrive(LINKMSG_MATCHEND, 1, 0);
    ApplyLinkInputs();
    EXPECT_EQ(linkstalled, 1);
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);
    SendLinkMessage(LINKMSG_INPUT, input(0x01, 0));
    ApplyLinkInputs();
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_EQ(inputbytes.effective[0], 0x01) << "the own input of that step was applied";
}

namespace
{
// A poll of the devices takes the game port's time here (no stick): the
// end comes within one poll.
constexpr int32_t POLLTICKS = 20;
int terminatepanels;
void countterminate()
{
    terminatepanels++;
}
} // namespace

// How the match ends when the other machine's inputs stop coming, played
// through the input routine: a line that closed (the framing gave it up,
// or the cable's far PC went) ends it at once, in play or with this
// machine's pause menu open, cut short with the reason on the terminate
// panel; a line that is open but silent ends it after the stall bound in
// play, and never while this machine's own player sits in his menu.
TEST(LinkMatchCases, AClosedLineEndsTheMatchAtOnceASilentOneAfterTheStallBound)
{
    struct Case {
        const char *name;
        int menu, closed;
        int32_t least, most; // ticks to the end
        const char *reason;
    };
    const Case cases[] = {
        {"silent in play", 0, 0, LINKSTALLTICKS, LINKSTALLTICKS + POLLTICKS, LINKEND_SILENT},
        {"closed in play", 0, 1, 0, POLLTICKS, LINKEND_CLOSED},
        {"closed, the menu open", 1, 1, 0, POLLTICKS, LINKEND_CLOSED},
        {"silent, the menu open", 1, 0, 10000, 10000, nullptr},
    };
    for (const Case &c : cases) {
        LinkedCaller pc;
        terminatepanels = 0;
        hooks.drawterminatepanel = countterminate;
        linkgame = linkinput = 1;
        game.step = 2;
        SendLinkMessage(LINKMSG_INPUT, input(0, 0));
        NextLinkSequence();
        if (c.menu) {
            linkdecisions = 1;
            linkgame = linkinput = 0;
        }
        if (c.closed) serialstate = SERIAL_DOWN;
        uint32_t start = gettimerticks();
        while (game.matchstate == MATCH_RUNNING && getticksince(start) < 10000) {
            PollMatchInput();
            pcidle();
        }
        int32_t waited = getticksince(start);
        EXPECT_GE(waited, c.least) << c.name;
        EXPECT_LE(waited, c.most) << c.name;
        EXPECT_EQ(game.matchstate, c.reason ? MATCH_ABORTED : MATCH_RUNNING) << c.name;
        EXPECT_EQ(terminatepanels, c.reason ? 1 : 0) << c.name;
        EXPECT_STREQ(linkendreason, c.reason) << c.name;
        linkdecisions = linkgame = linkinput = 0;
    }
}

// The pause menu closed on this machine while the other machine has gone
// (stopped, or left the link): the decision exchange waits no longer than
// the sync bound and a probe's interval, then the match ends on the
// terminate panel and the link is broken, so every later wait ends at once.
TEST_F(LinkMatch, TheDecisionExchangeEndsTheMatchWhenTheOtherMachineIsGone)
{
    static int terminatepanels;
    terminatepanels = 0;
    hooks.drawterminatepanel = [] { terminatepanels++; };
    linkgame = 0;
    linkdecisions = 1;
    ClearManagerDecisions();
    uint32_t start = gettimerticks();
    ExchangeDecisions();
    int32_t waited = getticksince(start);
    EXPECT_GE(waited, SYNCLIMITTICKS);
    EXPECT_LE(waited, SYNCLIMITTICKS + LINKPROBETICKS + 10);
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_EQ(terminatepanels, 1);
    EXPECT_EQ(IsLinkBroken(), 1);
    EXPECT_EQ(linksynclimit, 1) << "the next sync point has its limit again";
}

namespace
{

// The answering machine of a chat: it meets every sync point and ready
// barrier, types its line once the window is open, and this machine's
// keys are typed meanwhile.
int32_t fedsync, chatticks;
void press(uint8_t scan)
{
    pckeyboardsend(scan);
    pckeyboardsend((uint8_t)(scan | 0x80));
}
// The answerer meets every sync point and ready barrier of this machine.
void meetsyncs()
{
    if (syncid != fedsync) {
        arrive(LINKMSG_CONTROL, 0, LINKCTL_SYNC | syncid << 16);
        fedsync = syncid;
    }
    if (queueword(0, offsetof(LINK_QUEUE, ready)) && !queueword(1, offsetof(LINK_QUEUE, ready)))
        arrive(LINKMSG_CONTROL, 0, LINKCTL_READY);
}
void answerer()
{
    if (!linkup) return;
    meetsyncs();
    if (!tickpaused) return;
    chatticks++;
    if (chatticks <= 21)
        press(0x1E); // 'a' 21 times
    else if (chatticks == 22)
        press(0x1C); // Enter
    else if (chatticks == 23)
        press(0x0E); // Backspace on the empty line
    else if (chatticks == 30) {
        for (int i = 0; i < 21; i++)
            arrive(LINKMSG_CHAT, 0, 'x');
        arrive(LINKMSG_CHAT, 0, 13);
        arrive(LINKMSG_CHAT, 0, 'y');
    } else if (chatticks == 60) {
        arrive(LINKMSG_CHAT, 0, 27);
    }
}

} // namespace

TEST_F(LinkMatch, TheChatKeepsTwentyCharactersALineAndEitherEscClosesIt)
{
    fedsync = syncid;
    chatticks = 0;
    addtimer(answerer);
    RunLinkChat();
    removetimer(answerer);
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);
    EXPECT_EQ(tickpaused, 0);
    EXPECT_EQ(linkinput, 1) << "the resync after the chat runs the exchange again";
    EXPECT_EQ(std::string(chatlines[CHAT_OWNLAST]), std::string(20, 'a'));
    EXPECT_EQ(std::string(chatlines[CHAT_OWNTYPED]), "");
    EXPECT_EQ(std::string(chatlines[CHAT_REMOTELAST]), std::string(20, 'x'));
    EXPECT_EQ(std::string(chatlines[CHAT_REMOTETYPED]), "y");
    // Twenty characters and the Enter went out; not the 21st, not the
    // Backspace on an empty line, and no Esc of this machine's own.
    std::vector<int32_t> want(20, 'a');
    want.push_back(13);
    EXPECT_EQ(chatsent(), want);
}

namespace
{

// A far end whose player opened the chat with this one and types nothing:
// alive, it meets the sync points and its framing acknowledges every
// frame; gone, it does neither once the chat window is open.
int farendalive;
ACKING_FAREND silentend;
void silentanswerer()
{
    if (!linkup) return;
    if (tickpaused && !farendalive) return;
    meetsyncs();
    silentend.answer(sent, true);
}

} // namespace

// Nobody types: the chat closes as an Esc of this machine would, on both,
// and the game goes on. The other machine gone: the chat ends with the
// match within the sync bound and a probe's interval.
TEST(LinkMatchCases, AChatEndsWhenNobodyTypesOrTheOtherMachineHasGone)
{
    struct Case {
        const char *name;
        int alive;
        int32_t least, most; // ticks in the chat
        uint8_t state;
        std::vector<int32_t> sent; // chat values
    };
    const Case cases[] = {
        {"nobody types", 1, MENUWAITTICKS, MENUWAITTICKS + 10, MATCH_RUNNING, {27}},
        {"gone", 0, SYNCLIMITTICKS, SYNCLIMITTICKS + LINKPROBETICKS + 10, MATCH_ABORTED, {}},
    };
    for (const Case &c : cases) {
        LinkedCaller pc;
        fedsync = syncid;
        farendalive = c.alive;
        silentend = ACKING_FAREND{};
        addtimer(silentanswerer);
        uint32_t start = gettimerticks();
        RunLinkChat();
        int32_t waited = getticksince(start);
        removetimer(silentanswerer);
        EXPECT_GE(waited, c.least) << c.name;
        EXPECT_LE(waited, c.most + (c.alive ? 20 : 0)) << c.name; // the resync after it
        EXPECT_EQ(game.matchstate, c.state) << c.name;
        EXPECT_EQ(tickpaused, 0) << c.name;
        EXPECT_EQ(IsLinkBroken(), !c.alive) << c.name;
        EXPECT_EQ(chatsent(), c.sent) << c.name;
    }
}

namespace
{
void syncer()
{
    if (linkup) meetsyncs();
}
} // namespace

namespace
{
// The other machine of a resync on a line that dies at its ready barrier:
// it meets both sync points, and its ready mark comes markticks after this
// machine's, or never (-1); none of its inputs ever does.
int32_t markticks;
uint32_t ownmark;
void dyingatthebarrier()
{
    if (!linkup) return;
    if (syncid != fedsync) {
        arrive(LINKMSG_CONTROL, 0, LINKCTL_SYNC | syncid << 16);
        fedsync = syncid;
        ownmark = 0;
    }
    if (!queueword(0, offsetof(LINK_QUEUE, ready)) || queueword(1, offsetof(LINK_QUEUE, ready)))
        return;
    if (!ownmark) ownmark = gettimerticks();
    if (markticks >= 0 && getticksince(ownmark) >= markticks) arrive(LINKMSG_CONTROL, 0, LINKCTL_READY);
}
} // namespace

// A line that dies at a resync's ready barrier: one machine has the other's
// mark and waits for inputs, the other waits for the mark. Both waits run
// one bound from the barrier's start, however late the mark came, and end
// the match saying the line went quiet, so that the two machines of a dead
// line end alike (before, the mark's wait called the link broken, and the
// inputs' wait ran its own bound from the mark).
TEST(LinkMatchCases, ALineDeadAtTheBarrierEndsTheMatchOneBoundFromItsStartOnBothMachines)
{
    struct Case {
        const char *name;
        int32_t mark; // ticks after this machine's, -1 never
    };
    const Case cases[] = {{"the mark at once", 0}, {"the mark late", 2000}, {"no mark", -1}};
    for (const Case &c : cases) {
        LinkedCaller pc;
        terminatepanels = 0;
        hooks.drawterminatepanel = countterminate;
        fedsync = syncid;
        markticks = c.mark;
        ownmark = 0;
        addtimer(dyingatthebarrier);
        linkgame = 1;
        game.step = 2;
        ResyncLink();
        while (game.matchstate == MATCH_RUNNING && (!ownmark || getticksince(ownmark) < 10000)) {
            PollMatchInput();
            pcidle();
        }
        removetimer(dyingatthebarrier);
        ASSERT_NE(ownmark, 0u) << c.name;
        int32_t waited = getticksince(ownmark);
        EXPECT_GE(waited, SYNCLIMITTICKS) << c.name;
        EXPECT_LE(waited, SYNCLIMITTICKS + POLLTICKS) << c.name;
        EXPECT_EQ(game.matchstate, MATCH_ABORTED) << c.name;
        EXPECT_EQ(terminatepanels, 1) << c.name;
        EXPECT_STREQ(linkendreason, LINKEND_SILENT) << c.name;
        linkgame = linkinput = 0;
    }
}

// A resync drops the inputs sent but not yet applied, on both machines. A
// pause or chat key pressed in one of them goes with the first input after
// it; a key held since an input applied before does not press again, and
// the panel key is not kept.
TEST(LinkMatchCases, APauseKeyInAnInputTheResyncDropsGoesWithTheNextInput)
{
    struct Case {
        const char *name;
        uint8_t applied, dropped, carried;
    };
    const Case cases[] = {
        {"pause pressed", 0, MATCHSYS_PAUSE, MATCHSYS_PAUSE},
        {"chat pressed", 0, MATCHSYS_CHAT, MATCHSYS_CHAT},
        {"pause held", MATCHSYS_PAUSE, MATCHSYS_PAUSE, 0},
        {"panel key", 0, MATCHSYS_PANEL, 0},
    };
    for (const Case &c : cases) {
        LinkedCaller pc;
        fedsync = syncid;
        SendLinkMessage(LINKMSG_INPUT, input(0, c.applied));
        NextLinkSequence();
        arrive(LINKMSG_INPUT, 0, input(0, 0));
        ApplyLinkInputs();
        ASSERT_EQ(ownexpected, 1) << c.name;
        SendLinkMessage(LINKMSG_INPUT, input(0, c.dropped));
        NextLinkSequence();
        SendLinkMessage(LINKMSG_INPUT, input(0, 0));
        NextLinkSequence();
        addtimer(syncer);
        ResyncLink();
        removetimer(syncer);
        ASSERT_EQ(linkinput, 1) << c.name;
        EXPECT_EQ(CountOwnMessages(), 0) << c.name;
        inputbytes.frame[INPUT_SYSTEM] = 0;
        SendLinkInput();
        uint8_t entry[LINKENTRYSIZE];
        ASSERT_EQ(PeekLinkMessage(GetLinkSide(), entry), LINKMSG_INPUT) << c.name;
        EXPECT_EQ(entry[5 + 3], c.carried) << c.name;
    }
}

// The other machine's player holds the pause key from its first input on,
// and this machine's polls find its inputs late, after 0, 3 or 40 polls
// that found nothing: the pause comes at the same input on both machines,
// the 16th (the settle count needs more than 30 ticks of applied two-tick
// steps), however many polls a machine stalled in between.
TEST(LinkMatchCases, AHeldPauseKeyPausesAtTheSameInputHoweverLongTheStalls)
{
    for (int stalls : {0, 3, 40}) {
        LinkedCaller pc;
        fedsync = syncid;
        addtimer(syncer);
        linkgame = linkinput = 1;
        inputsettle = 0;
        game.step = 2;
        int pausedat = -1;
        for (int i = 0; i < 40 && pausedat < 0; i++) {
            for (int s = 0; s < stalls; s++) {
                PollMatchInput();
                EXPECT_EQ(linkstalled, 1) << stalls;
            }
            SendLinkMessage(LINKMSG_INPUT, input(0, 0));
            NextLinkSequence();
            arrive(LINKMSG_INPUT, i, input(0, MATCHSYS_PAUSE));
            PollMatchInput();
            if (linkdecisions) pausedat = i;
        }
        removetimer(syncer);
        EXPECT_EQ(pausedat, 15) << stalls << " stalled polls an input";
        EXPECT_EQ(game.matchstate, MATCH_RUNNING) << stalls;
        linkdecisions = linkgame = linkinput = 0;
        CloseToGame();
    }
}

namespace
{
// The tick at which this machine's pause menu closed (its decision
// exchange began), once it had opened.
uint32_t menuclosedat;
void watchmenu()
{
    if (!linkdecisions && !menuclosedat) menuclosedat = gettimerticks();
}
} // namespace

// The pause key held on this machine pauses both; held on once the menu is
// open, it closes this machine's menu half a second after it opened (the
// settle count's 30 game ticks); let go before that, the menu stays open,
// and a menu nobody closes closes itself after MENUWAITTICKS.
TEST(LinkMatchCases, AHeldPauseKeyClosesItsOwnMenuAfterHalfASecond)
{
    struct Case {
        int32_t held;        // timer ticks the key stays down once the menu is open
        int32_t until;       // ticks the menu is watched
        int32_t least, most; // ticks to its close; 0 stays open
    } cases[] = {
        {20, 300, 0, 0},
        {40, 300, 0, 0},
        {70, 300, 50, 56},
        {250, 300, 50, 56},
        {0, MENUWAITTICKS + 100, MENUWAITTICKS, MENUWAITTICKS + 5},
    };
    for (const Case &c : cases) {
        LinkedCaller pc;
        fedsync = syncid;
        farendalive = 1;
        silentend = ACKING_FAREND{};
        addtimer(silentanswerer);
        linkgame = linkinput = 1;
        inputsettle = 31;
        game.step = 2;
        keyboard.keydown[1] = 1;
        SendLinkMessage(LINKMSG_INPUT, input(0, MATCHSYS_PAUSE));
        NextLinkSequence();
        arrive(LINKMSG_INPUT, 0, input(0, 0));
        PollMatchInput();
        ASSERT_EQ(linkdecisions, 1) << c.held;
        ASSERT_EQ(curoverlay, OVL_PAUSE) << c.held;
        menuclosedat = 0;
        addtimer(watchmenu);
        // The menu's polls, the game's clock counting 60 a second as the
        // tick counts it while the menu is open.
        uint32_t opened = gettimerticks();
        int32_t frames = game.frames;
        while (getticksince(opened) < c.until && !menuclosedat) {
            if (getticksince(opened) >= c.held) keyboard.keydown[1] = 0;
            game.frames = frames + getticksince(opened) * 60 / 100;
            PollMatchInput();
            pcidle();
        }
        removetimer(watchmenu);
        removetimer(silentanswerer);
        keyboard.keydown[1] = 0;
        if (c.least) {
            EXPECT_GE((int32_t)(menuclosedat - opened), c.least) << c.held;
            EXPECT_LE((int32_t)(menuclosedat - opened), c.most) << c.held;
            EXPECT_EQ(game.matchstate, MATCH_RUNNING) << c.held;
        } else {
            EXPECT_EQ(menuclosedat, 0u) << c.held;
            EXPECT_EQ(curoverlay, OVL_PAUSE) << c.held;
        }
        linkdecisions = linkgame = linkinput = 0;
        CloseToGame();
    }
}

// The decision exchange ends with its resync at the next poll of the
// inputs, whatever this machine's frame did after its menu closed: the
// clock it counted on and the buttons its own keys held in the menu are
// cleared there, as on the other machine, and the exchange runs again.
TEST(LinkMatchCases, TheDecisionExchangesResyncComesAtTheNextPoll)
{
    LinkedCaller pc;
    fedsync = syncid;
    farendalive = 1;
    silentend = ACKING_FAREND{};
    addtimer(silentanswerer);
    linkgame = 0;
    linkdecisions = 1;
    ClearManagerDecisions();
    ExchangeDecisions(); // no list comes back: its header's wait runs out
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);
    EXPECT_EQ(linkresyncdue, 1);
    EXPECT_EQ(linkinput, 0);
    EXPECT_EQ(linkgame, 1);
    // What the rest of this machine's frame did.
    game.frames = 7;
    game.slots[1].held = INPUT_BUTTON1;
    PollMatchInput();
    removetimer(silentanswerer);
    EXPECT_EQ(linkresyncdue, 0);
    EXPECT_EQ(linkinput, 1);
    EXPECT_EQ(game.frames, 0);
    EXPECT_EQ(game.slots[1].held, 0);
    linkgame = linkinput = 0;
}

// The other machine's pinch hitter, applied here as the decision exchange
// does (the list, then the roster refresh), is drawn at his own size:
// 72 in and 160 lb give scale 95 and height 112, 81 in and 270 lb 120 and 125.
TEST_F(ManagerTeam, AReceivedSubstituteIsDrawnAtHisOwnSize)
{
    const int32_t ss = HOMESIDE * 10 + POS_SS;
    SetAttr(game.attribs[HOMESIDE][slotat(HOMESIDE, POS_SS)], AF_HEIGHT, 72);
    SetAttr(game.attribs[HOMESIDE][slotat(HOMESIDE, POS_SS)], AF_WEIGHT, 160);
    SetAttr(game.attribs[HOMESIDE][BENCHSS], AF_HEIGHT, 81);
    SetAttr(game.attribs[HOMESIDE][BENCHSS], AF_WEIGHT, 270);
    ScalePlayers();
    EXPECT_EQ(figurescale[ss], 95);
    EXPECT_EQ(figureheight[ss], 112);
    DECISION_LIST list;
    for (MANAGER_DECISION &d : list.entries)
        d = MANAGER_DECISION{0, DECISIONEMPTY, 0, 0};
    list.entries[0] = MANAGER_DECISION{1, HOMESIDE, POS_SS, BENCHSS};
    ASSERT_EQ(ApplyDecisionList(&list), 1);
    RefreshAfterSubstitution(HOMESIDE);
    EXPECT_EQ(figurescale[ss], 120);
    EXPECT_EQ(figureheight[ss], 125);
}

TEST_F(ManagerTeam, AReceivedDecisionListIsAppliedAtMostTwentyEightEntries)
{
    game.matchstate = MATCH_RUNNING;
    DECISION_LIST list;
    for (MANAGER_DECISION &d : list.entries)
        d = MANAGER_DECISION{0, DECISIONEMPTY, 0, 0};
    // Nothing decided: nothing read.
    EXPECT_EQ(ApplyDecisionList(&list), 0);

    // 29 swaps of the same two fielders: an even 28 leave them in place.
    for (int i = 0; i < 29; i++)
        list.entries[i] = MANAGER_DECISION{2, HOMESIDE, POS_SS, POS_2B};
    EXPECT_EQ(ApplyDecisionList(&list), 28);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 11u);

    // Every entry is checked: one for a third team changes nothing, the
    // substitution after it is made, the end mark stops the list.
    for (MANAGER_DECISION &d : list.entries)
        d = MANAGER_DECISION{0, DECISIONEMPTY, 0, 0};
    list.entries[0] = MANAGER_DECISION{1, 2, POS_SS, BENCHSS};
    list.entries[1] = MANAGER_DECISION{1, HOMESIDE, POS_SS, BENCHSS};
    list.entries[3] = MANAGER_DECISION{3, HOMESIDE, 0, 0};
    EXPECT_EQ(ApplyDecisionList(&list), 2);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), (uint32_t)BENCHSS);
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);

    // The other player quit: the match ends.
    list.entries[2] = MANAGER_DECISION{3, 0, 0, 0};
    ApplyDecisionList(&list);
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
}
