// The link's message layer against a far end played by the test: the
// sequence check, the queues and their overflow, what leaves the line for a
// game message, a control message and a short block, blocks received whole
// or refused, sync points, the ready barrier, and a peer that goes away.
#include "link/link.h"
#include "link/frames.h"
#include "link/modemcfg.h"
#include "cmn/crc.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "link/serial.h"
#include "game/game.h"
#include "game/random.h"
#include "pc/uart.h"
#include "ackingfarend.h"
#include "testpc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <gtest/gtest.h>

namespace
{

std::vector<uint8_t> sent; // what left COM1's transmit pin

void capture(int, uint64_t, uint8_t byte)
{
    sent.push_back(byte);
}
const SERIAL_PLUG farend = {capture, nullptr, nullptr};

// The link up over a direct cable on COM1 as this machine's side, the
// transmit tick on the timer; the far end only listens.
struct LinkedPC {
    std::unique_ptr<TestPC> pc = std::make_unique<TestPC>();
    explicit LinkedPC(int side = 0)
    {
        sent.clear();
        pcuartfit(0, 4);
        pcuartplug(0, &farend);
        initmemmandefault(50);
        inittimer(100);
        InitLinkQueues();
        LINK_PARAMS p{};
        p.comport = 0;
        p.baudindex = 9;
        p.direct = 1;
        p.timed = 1;
        p.owntick = 1;
        p.irq = 4;
        EXPECT_EQ(OpenSerial(&p), 1);
        EXPECT_EQ(ConnectSerial(), 1);
        SetFrameHandler(ReceiveLinkMessage);
        SetAnswerSide(side);
        linkup = 1;
        addtimer(LinkTransmitTick);
    }
};

void runticks(int ticks)
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < ticks)
        pcidle();
}

using Payload = std::array<uint8_t, 6>;
// The payloads of the data frames the PC sent, in order.
std::vector<Payload> payloadssent()
{
    std::vector<Payload> out;
    for (size_t i = 0; i + 6 <= sent.size();) {
        if (sent[i] != 0xBD) {
            i++;
            continue;
        }
        if (sent[i + 1] == 'd' && i + 12 <= sent.size()) {
            Payload p;
            std::copy(sent.begin() + (long)i + 6, sent.begin() + (long)i + 12, p.begin());
            out.push_back(p);
            i += 12;
        } else {
            i += 6;
        }
    }
    return out;
}

// A message from the far end as the framing hands it on.
void arrive(int type, int side, int seq, int32_t value)
{
    uint8_t m[6] = {(uint8_t)(type << 2 | side), (uint8_t)seq,           (uint8_t)value,
                    (uint8_t)(value >> 8),       (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
    ReceiveLinkMessage(m);
}

void arrivecontrol(int type, int side, int low, int high)
{
    arrive(type, side, 0, (int32_t)((uint32_t)high << 16 | (uint32_t)low));
}

// A word of queue n, read byte-wise: the record is packed.
int32_t q(int n, size_t offset)
{
    int32_t v;
    std::memcpy(&v, (const uint8_t *)&linkqueues[n] + offset, 4);
    return v;
}

int32_t entryseq(const uint8_t *e)
{
    int32_t v;
    std::memcpy(&v, e + 1, 4);
    return v;
}

int32_t entryvalue(const uint8_t *e)
{
    int32_t v;
    std::memcpy(&v, e + 5, 4);
    return v;
}

// Sends the block's messages as the far end (side 1) would.
void arriveblock(const uint8_t *data, int32_t length, int32_t claimed, uint16_t crc)
{
    arrivecontrol(LINKMSG_BLOCKHEAD, 1, crc, claimed);
    for (int32_t at = 0; at < length; at += 4) {
        uint8_t w[4] = {0, 0, 0, 0};
        std::memcpy(w, data + at, (size_t)std::min(4, length - at));
        arrivecontrol(LINKMSG_BLOCKDATA, 1, w[0] | w[1] << 8, w[2] | w[3] << 8);
    }
}

} // namespace

TEST(LinkMessages, TheSequenceCheckAcceptsInOrderAndAfterTheWrap)
{
    LinkedPC pc(0);
    // 260 input messages of the other side, sequence bytes 0..255, 0..3:
    // all taken, each entry's sequence the count of messages before it.
    for (int i = 0; i < 260; i++)
        arrive(LINKMSG_INPUT, 1, i & 0xFF, 1000 + i);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 260);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, seqcounter)), 260);
    uint8_t e[LINKENTRYSIZE];
    for (int i = 0; i < 260; i++) {
        ASSERT_EQ(PopLinkMessage(1, e), LINKMSG_INPUT);
        EXPECT_EQ(entryseq(e), i);
        EXPECT_EQ(entryvalue(e), 1000 + i);
        EXPECT_EQ(e[0], LINKMSG_INPUT << 2 | 1);
    }
    EXPECT_EQ(PopLinkMessage(1, e), 0);

    // lastseq is 3 now: a repeat, one from the past and a gap are dropped,
    // control messages pass whatever their byte.
    struct Case {
        int type, seq, kept;
    } cases[] = {
        {LINKMSG_INPUT, 3, 0}, {LINKMSG_INPUT, 2, 0},   {LINKMSG_INPUT, 5, 0},
        {LINKMSG_INPUT, 0, 0}, {LINKMSG_INPUT, 4, 1},   {LINKMSG_CHAT, 4, 0},
        {LINKMSG_CHAT, 5, 1},  {LINKMSG_CONTROL, 9, 1}, {LINKMSG_BLOCKDATA, 200, 1},
    };
    for (const Case &c : cases) {
        int32_t before =
            q(1, offsetof(LINK_QUEUE, unread)) + q(CONTROLQUEUE, offsetof(LINK_QUEUE, unread));
        arrive(c.type, 1, c.seq, 7);
        int32_t after =
            q(1, offsetof(LINK_QUEUE, unread)) + q(CONTROLQUEUE, offsetof(LINK_QUEUE, unread));
        EXPECT_EQ(after - before, c.kept) << "type " << c.type << " seq " << c.seq;
    }
    EXPECT_EQ(q(CONTROLQUEUE, offsetof(LINK_QUEUE, unread)), 2);
    EXPECT_EQ(linkerror, 0);
}

// The frame check takes what the other machine can send next and nothing
// else: a frame that passed its CRC with such a payload was damaged, and
// the framing asks for it again. Refused LINKREFUSALS times running, the
// message is the other machine's own: it goes through and the link breaks.
TEST(LinkMessages, TheFrameCheckTakesOnlyWhatTheOtherMachineSends)
{
    struct Case {
        const char *name;
        int type, side, seq;
        uint32_t value;
        int fits;
    } cases[] = {
        {"input in sequence", LINKMSG_INPUT, 1, 1, 0x82000013, 1},
        {"input with the other bits of the system byte", LINKMSG_INPUT, 1, 1, 0x01000000, 0},
        {"input with its spare bytes", LINKMSG_INPUT, 1, 1, 0x00001300, 0},
        {"input out of sequence", LINKMSG_INPUT, 1, 3, 0, 0},
        {"input again", LINKMSG_INPUT, 1, 0, 0, 1}, // 0 follows 0
        {"from this machine's side", LINKMSG_INPUT, 0, 1, 0, 0},
        {"from side 2", LINKMSG_INPUT, 2, 1, 0, 0},
        {"a chat key", LINKMSG_CHAT, 1, 1, 'k', 1},
        {"a chat key of none", LINKMSG_CHAT, 1, 1, 0, 0},
        {"a chat key past a byte", LINKMSG_CHAT, 1, 1, 0x16B, 0},
        {"the match's end", LINKMSG_MATCHEND, 1, 1, 0, 1},
        {"the match's end with a value", LINKMSG_MATCHEND, 1, 1, 5, 0},
        {"a type never sent", 5, 1, 1, 0, 0},
        {"a sync point", LINKMSG_CONTROL, 1, 0, 31 << 16 | LINKCTL_SYNC, 1},
        {"a sync point past the ids", LINKMSG_CONTROL, 1, 0, 32 << 16 | LINKCTL_SYNC, 0},
        {"a ready mark", LINKMSG_CONTROL, 1, 0, LINKCTL_READY, 1},
        {"a probe", LINKMSG_CONTROL, 1, 0, LINKCTL_PING, 1},
        {"a probe with a high half", LINKMSG_CONTROL, 1, 0, 1 << 16 | LINKCTL_PING, 0},
        {"a control of no kind", LINKMSG_CONTROL, 1, 0, 2, 0},
        {"a control with a sequence byte", LINKMSG_CONTROL, 1, 9, LINKCTL_READY, 0},
        {"a block of 1020", LINKMSG_BLOCKHEAD, 1, 0, 1020 << 16 | 0x1234, 1},
        {"a block of 1021", LINKMSG_BLOCKHEAD, 1, 0, 1021 << 16 | 0x1234, 0},
        {"a block's word", LINKMSG_BLOCKDATA, 1, 0, 0xFFFFFFFF, 1},
        {"a type past the control messages", 15, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        LinkedPC pc(0);
        arrive(LINKMSG_INPUT, 1, 0, 0x80000013); // lastseq 0 now
        uint32_t v = c.value;
        uint8_t m[6] = {(uint8_t)(c.type << 2 | c.side),
                        (uint8_t)c.seq,
                        (uint8_t)v,
                        (uint8_t)(v >> 8),
                        (uint8_t)(v >> 16),
                        (uint8_t)(v >> 24)};
        EXPECT_EQ(LinkMessageFits(m), c.fits) << c.name;
        EXPECT_EQ(linkerror, 0) << c.name;
        // The check only looks: nothing is queued.
        EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 1) << c.name;
        EXPECT_EQ(q(CONTROLQUEUE, offsetof(LINK_QUEUE, unread)), 0) << c.name;
    }

    LinkedPC pc(0);
    const uint8_t stray[6] = {LINKMSG_INPUT << 2 | 1, 7, 0, 0, 0, 0};
    for (int i = 1; i < LINKREFUSALS; i++)
        EXPECT_EQ(LinkMessageFits(stray), 0) << i;
    EXPECT_EQ(LinkMessageFits(stray), 1);
    EXPECT_EQ(linkerror, LINKERR_UNFIT);
    EXPECT_EQ(IsLinkBroken(), 1);
}

namespace
{
uint64_t feedend;
void feed(const std::vector<uint8_t> &bytes)
{
    feedfarend(bytes.data(), bytes.size(), feedend);
}

// The answerer's input message with sequence seq in a data frame.
std::vector<uint8_t> inputframe(int slot, int seq)
{
    std::vector<uint8_t> f = {
        0xBD, 'd', (uint8_t)slot, 0xFF, 0, 0, LINKMSG_INPUT << 2 | 1, (uint8_t)seq, 0, 0, 0, 0};
    uint32_t crc = calccrc(f.data(), 12);
    f[4] = (uint8_t)crc;
    f[5] = (uint8_t)(crc >> 8);
    return f;
}
} // namespace

// The answerer's frame in slot 7 lost its CRC's low byte on the line, and
// the next frame's start byte made the twelve: 0xBD 'd' 7 0x3B 0xA6 0x09
// 0x6E 0 0 0 0 0xBD, whose CRC matches. Its payload comes from side 2:
// refused, asked for again with the next frame, both come and the stream
// goes on in sequence.
TEST(LinkMessages, ADamagedFrameWhoseCrcPassesIsAskedForAgain)
{
    LinkedPC pc(0);
    SetFrameCheck(LinkMessageFits);
    feedend = 0;
    for (int i = 0; i < 7; i++)
        feed(inputframe(i, i));
    feed({0xBD, 'd', 7, 0x3B, 0xA6, 0x09, 0x6E, 0, 0, 0, 0});
    feed(inputframe(8, 8)); // its start byte is the damaged frame's last
    runticks(20);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 7);
    EXPECT_EQ(serialcounts.refused, 1);
    // The request for slot 7 acknowledges slot 6.
    int asked = 0;
    for (size_t i = 0; i + 6 <= sent.size(); i++)
        if (sent[i] == 0xBD && sent[i + 1] == 'C' && sent[i + 2] == 7 && sent[i + 3] == 6)
            asked = 1;
    EXPECT_TRUE(asked);
    feed(inputframe(7, 7));
    feed(inputframe(8, 8));
    runticks(20);
    ASSERT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 9);
    uint8_t e[LINKENTRYSIZE];
    for (int i = 0; i < 9; i++) {
        ASSERT_EQ(PopLinkMessage(1, e), LINKMSG_INPUT);
        EXPECT_EQ(entryseq(e), i);
    }
    EXPECT_EQ(IsLinkBroken(), 0);
    SetFrameCheck(nullptr);
}

TEST(LinkMessages, OnlyTheOtherSidesNumberIsTaken)
{
    LinkedPC pc(0);
    // Side 0 is this machine's own; 2 would mix into the control queue and
    // 3 lies past the three queues.
    for (int side : {0, 2, 3}) {
        arrive(LINKMSG_INPUT, side, 0, 1);
        arrivecontrol(LINKMSG_CONTROL, side, LINKCTL_READY, 0);
    }
    for (int n = 0; n < NUMLINKQUEUES; n++) {
        EXPECT_EQ(q(n, offsetof(LINK_QUEUE, unread)), 0) << n;
        EXPECT_EQ(q(n, offsetof(LINK_QUEUE, ready)), 0) << n;
    }
    // The ready mark of the other side goes to its queue, the message to
    // the control queue.
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_READY, 0);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, ready)), 1);
    EXPECT_EQ(q(CONTROLQUEUE, offsetof(LINK_QUEUE, unread)), 1);
}

TEST(LinkMessages, AFullQueueIsAnError)
{
    LinkedPC pc(0);
    for (int i = 0; i < 299; i++)
        arrive(LINKMSG_INPUT, 1, i & 0xFF, i);
    EXPECT_EQ(linkerror, 0);
    arrive(LINKMSG_INPUT, 1, 299 & 0xFF, 299);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 300);
    EXPECT_EQ(linkerror, LINKERR_RECEIVEFULL);
    EXPECT_EQ(IsLinkBroken(), 1);
}

TEST(LinkMessages, AGameMessageLeavesTheLineAsSixBytes)
{
    LinkedPC pc(1);
    EXPECT_EQ(SendLinkMessage(LINKMSG_CONTROL, 5), 0);
    EXPECT_EQ(SendLinkMessage(12 + 40, 5), 0);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 0);
    ASSERT_EQ(SendLinkMessage(LINKMSG_INPUT, 0x11223344), 1);
    NextLinkSequence();
    ASSERT_EQ(SendLinkMessage(LINKMSG_CHAT, 'k'), 1);
    // Both are read back on this machine too, numbered 0 and 1.
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), 2);
    runticks(10);
    EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unsent)), 0);
    std::vector<Payload> got = payloadssent();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Payload{0x09, 0x00, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(got[1], (Payload{0x05, 0x01, 'k', 0, 0, 0}));
}

TEST(LinkMessages, AShortBlockIsAHeaderAndTwoWordsPaddedWithZeros)
{
    LinkedPC pc(0);
    // "ABCDE" and the byte behind it: the padding must not carry the 'X'.
    const char data[] = "ABCDEX";
    EXPECT_EQ(calccrc(data, 5), 0xA303u);
    ASSERT_EQ(SendLinkBlock(data, 5), 1);
    runticks(5);
    std::vector<Payload> got = payloadssent();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Payload{13 << 2, 0, 0x03, 0xA3, 5, 0}));
    EXPECT_EQ(got[1], (Payload{14 << 2, 0, 'A', 'B', 'C', 'D'}));
    EXPECT_EQ(got[2], (Payload{14 << 2, 0, 'E', 0, 0, 0}));
}

TEST(LinkMessages, BlockLengthsOutsideOneTo1020AreRefusedByBothEnds)
{
    LinkedPC pc(0);
    uint8_t big[1024] = {};
    EXPECT_EQ(SendLinkBlock(big, 0), 0);
    EXPECT_EQ(SendLinkBlock(big, 1021), 0);
    runticks(5);
    EXPECT_TRUE(payloadssent().empty());

    int32_t length = -1;
    for (int32_t claimed : {0, 1021, 65535}) {
        arriveblock(big, 8, claimed, 0);
        EXPECT_EQ(ReceiveLinkBlock(100, &length), nullptr) << claimed;
        EXPECT_EQ(blocklength, 0);
        EXPECT_EQ(length, 0);
        uint8_t e[LINKENTRYSIZE];
        while (PopLinkMessage(CONTROLQUEUE, e)) {
        }
    }
}

TEST(LinkMessages, ABlockArrivesWholeOrNotAtAll)
{
    LinkedPC pc(0);
    std::vector<uint8_t> data = pattern(1020, 5);
    uint16_t crc = (uint16_t)calccrc(data.data(), 1020);
    // Entries that are no header are passed over while it is awaited.
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_SYNC, 4);
    arrivecontrol(LINKMSG_BLOCKDATA, 1, 1, 2);
    arriveblock(data.data(), 1020, 1020, crc);
    int32_t length = 0;
    const void *got = ReceiveLinkBlock(1000, &length);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(length, 1020);
    EXPECT_EQ(std::memcmp(got, data.data(), 1020), 0);

    // A damaged word fails the CRC.
    std::vector<uint8_t> bad = data;
    bad[517] ^= 0x10;
    arriveblock(bad.data(), 1020, 1020, crc);
    EXPECT_EQ(ReceiveLinkBlock(1000, &length), nullptr);

}

namespace
{

// A far end whose block's words come one every few ticks, as a noisy line
// lets them through, and that may stop halfway.
struct SLOWBLOCK {
    std::vector<uint8_t> data;
    int32_t every, stopat; // ticks between words; the word it stops at
    int32_t word, ticks;
};
SLOWBLOCK slow;
void slowpeer()
{
    if (++slow.ticks % slow.every || slow.word >= slow.stopat) return;
    if (slow.word == 0) {
        arrivecontrol(LINKMSG_BLOCKHEAD, 1, (uint16_t)calccrc(slow.data.data(), (int32_t)slow.data.size()),
                      (int32_t)slow.data.size());
    } else {
        const uint8_t *w = slow.data.data() + (slow.word - 1) * 4;
        arrivecontrol(LINKMSG_BLOCKDATA, 1, w[0] | w[1] << 8, w[2] | w[3] << 8);
    }
    slow.word++;
}

} // namespace

// The set-up block's wait: the caller's ticks bound the wait for the
// header; the data come at the line's pace, however slow, and only a far
// end that sends nothing more for the sync bound ends the block.
TEST(LinkMessages, TheHeadersWaitIsBoundedAndTheDataComeAtTheLinesPace)
{
    struct Case {
        const char *name;
        int32_t every, stopat; // ticks a word; words sent (header first)
        bool arrives;
        int32_t least, most; // ticks waited
    };
    // 864 bytes: the header and 216 words.
    const Case cases[] = {
        {"slow words", 20, 217, true, 217 * 20 - 20, 217 * 20 + 5},
        {"header too late", 1100, 217, false, 1000, 1005},
        {"stops halfway", 20, 100, false, 100 * 20 + SYNCLIMITTICKS, 100 * 20 + SYNCLIMITTICKS + 5},
    };
    for (const Case &c : cases) {
        LinkedPC pc(0);
        slow = SLOWBLOCK{pattern(864, 3), c.every, c.stopat, 0, 0};
        addtimer(slowpeer);
        int32_t length = 0;
        uint32_t start = gettimerticks();
        const void *got = ReceiveLinkBlock(1000, &length);
        int32_t waited = getticksince(start);
        removetimer(slowpeer);
        EXPECT_EQ(got != nullptr, c.arrives) << c.name;
        if (got) {
            EXPECT_EQ(length, 864) << c.name;
            EXPECT_EQ(std::memcmp(got, slow.data.data(), 864), 0) << c.name;
        }
        EXPECT_GE(waited, c.least) << c.name;
        EXPECT_LE(waited, c.most) << c.name;
    }
}

TEST(LinkMessages, SyncPointsCycleTheirIdsAndSetTheRandomIndex)
{
    LinkedPC pc(0);
    // The answerer speaks first; the caller echoes.
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_SYNC, 1);
    ASSERT_EQ(SyncLink(), 1);
    EXPECT_EQ(syncid, 1);
    EXPECT_EQ(randidx, 1);
    runticks(5);
    std::vector<Payload> got = payloadssent();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Payload{12 << 2, 0, 3, 0, 1, 0}));

    // The 33rd point after a connect uses id 1 again: 31, 0, 1.
    syncid = 30;
    for (int id : {31, 0, 1}) {
        arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_SYNC, id);
        ASSERT_EQ(SyncLink(), 1);
        EXPECT_EQ(syncid, id);
    }

    // A point of another id is passed over; unanswered, the limit ends the
    // match after 3000 ticks.
    game.matchstate = MATCH_RUNNING;
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_SYNC, 9);
    uint32_t start = gettimerticks();
    EXPECT_EQ(SyncLink(), 0);
    EXPECT_GE(getticksince(start), 3000);
    EXPECT_LE(getticksince(start), 3010);
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
}

namespace
{

// The far end of a decision exchange, whose player is still in his menu:
// its framing acknowledges every data frame this machine sends until
// ackuntil, and its own sync point arrives at syncat (0: never).
uint32_t ackuntil, syncat;
ACKING_FAREND menuend;
void menufarend()
{
    uint32_t now = gettimerticks();
    menuend.answer(sent, now < ackuntil);
    if (syncat && now >= syncat) {
        arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_SYNC, syncid);
        syncat = 0;
    }
}

} // namespace

// Without its limit (the decision exchange's first point) a sync point
// waits as long as the other machine's player stays in his menu, up to
// MENUSYNCTICKS, but ends within the sync bound once the far end stops
// acknowledging the line, and marks the link broken.
TEST(LinkMessages, ASyncPointWithoutTheLimitWaitsForAMenuNotForAMachineGone)
{
    struct Case {
        const char *name;
        int side;
        int32_t ackfor; // ticks the far end acknowledges; -1 always
        int32_t syncin; // ticks until its sync point; 0 never
        int result, broken;
        int32_t least, most; // ticks the point waits
        int probes;          // at least
    };
    // The answerer's own sync message is on the line from the start: it
    // probes only once that is acknowledged.
    const Case cases[] = {
        {"gone, caller", 0, 0, 0, 0, 1, SYNCLIMITTICKS, SYNCLIMITTICKS + LINKPROBETICKS + 10, 1},
        {"gone, answerer", 1, 0, 0, 0, 1, SYNCLIMITTICKS, SYNCLIMITTICKS + 10, 0},
        {"two minutes in the menu", 0, -1, 12000, 1, 0, 12000, 12010, 20},
        {"in the menu too long", 0, -1, 0, 0, 0, MENUSYNCTICKS, MENUSYNCTICKS + 10, 50},
        {"gone after a minute", 1, 6000, 0, 0, 1, 6000 + SYNCLIMITTICKS,
         6000 + SYNCLIMITTICKS + LINKPROBETICKS + 10, 10},
    };
    for (const Case &c : cases) {
        LinkedPC pc(c.side);
        game.matchstate = MATCH_RUNNING;
        uint32_t start = gettimerticks();
        ackuntil = c.ackfor < 0 ? UINT32_MAX : start + (uint32_t)c.ackfor;
        syncat = c.syncin ? start + (uint32_t)c.syncin : 0;
        menuend = ACKING_FAREND{};
        addtimer(menufarend);
        linksynclimit = 0;
        EXPECT_EQ(SyncLink(), c.result) << c.name;
        int32_t waited = getticksince(start);
        removetimer(menufarend);
        EXPECT_GE(waited, c.least) << c.name;
        EXPECT_LE(waited, c.most) << c.name;
        EXPECT_EQ(IsLinkBroken(), c.broken) << c.name;
        EXPECT_EQ(game.matchstate, c.result ? MATCH_RUNNING : MATCH_ABORTED) << c.name;
        // The probes are the round-trip probe's message, which the far
        // end's readers pass over; the longest wait leaves it a few dozen
        // in its control queue of 300.
        // A probe resent by the framing keeps its slot and counts once.
        int probes = 0, lastslot = -1;
        const uint8_t probe[6] = {(uint8_t)(12 << 2 | c.side), 0, 4, 0, 0, 0};
        for (size_t i = 0; i + 12 <= sent.size(); i++) {
            if (sent[i] != 0xBD || sent[i + 1] != 'd' || std::memcmp(&sent[i + 6], probe, 6))
                continue;
            if (sent[i + 2] != lastslot) probes++;
            lastslot = sent[i + 2];
            i += 11;
        }
        EXPECT_GE(probes, c.probes) << c.name;
        EXPECT_LE(probes, MENUSYNCTICKS / LINKPROBETICKS + 1) << c.name;
    }
}

// The other machine's ready mark, given to the framing's handler by a
// timer callback once the PC's clock reaches readyat.
uint32_t readyat;
int readyburst; // the mark arrives with the first input sent after it
void lateready()
{
    if (readyat == 0 || gettimerticks() < readyat) return;
    readyat = 0;
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_READY, 0);
    if (readyburst) arrive(LINKMSG_INPUT, 1, 0, 77);
}

TEST(LinkMessages, TheReadyBarrierWaitsForTheOtherMachineWithinTheSyncBound)
{
    LinkedPC pc(0);
    // Nobody comes: the barrier gives up at the sync points' bound and the
    // game ends on both machines, the line quiet; what was queued before it
    // is gone.
    arrive(LINKMSG_INPUT, 1, 0, 5);
    SendLinkMessage(LINKMSG_INPUT, 6);
    NextLinkSequence();
    uint32_t start = gettimerticks();
    WaitLinkReady();
    int32_t waited = getticksince(start);
    EXPECT_GE(waited, 3000);
    EXPECT_LE(waited, 3010);
    EXPECT_EQ(q(0, offsetof(LINK_QUEUE, unread)), 0);
    EXPECT_EQ(q(0, offsetof(LINK_QUEUE, unsent)), 0);
    EXPECT_EQ(q(0, offsetof(LINK_QUEUE, seqcounter)), 0);
    EXPECT_EQ(IsLinkBroken(), 1);
    EXPECT_EQ(linkerror, LINKERR_SILENT);

    // Marks held back by a line that dropped out for 5 s (500 ticks), with
    // and without the other machine's first input in the same burst.
    struct Case {
        int burst;
        int32_t otherunread; // the other machine's entries after the barrier
    };
    for (Case c : {Case{0, 0}, Case{1, 1}}) {
        linkabort = linkerror = 0;
        readyburst = c.burst;
        addtimer(lateready);
        readyat = gettimerticks() + 500;
        start = gettimerticks();
        WaitLinkReady();
        removetimer(lateready);
        waited = getticksince(start);
        EXPECT_GE(waited, 500) << c.burst;
        EXPECT_LE(waited, 510) << c.burst;
        EXPECT_EQ(IsLinkBroken(), 0) << c.burst;
        EXPECT_EQ(q(1, offsetof(LINK_QUEUE, unread)), c.otherunread) << c.burst;
        EXPECT_EQ(q(0, offsetof(LINK_QUEUE, ready)), 0) << c.burst;
        EXPECT_EQ(q(1, offsetof(LINK_QUEUE, ready)), 0) << c.burst;
        uint8_t e[LINKENTRYSIZE];
        if (c.otherunread) {
            // The first input after the mark, with sequence 0, is kept for
            // the match to take.
            ASSERT_EQ(PopLinkMessage(1, e), LINKMSG_INPUT);
            EXPECT_EQ(entryseq(e), 0);
            EXPECT_EQ(entryvalue(e), 77);
        }
    }

    // With the other side ready the barrier passes at once.
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_READY, 0);
    start = gettimerticks();
    WaitLinkReady();
    EXPECT_LT(getticksince(start), 10);
    EXPECT_EQ(IsLinkBroken(), 0);
}

TEST(LinkMessages, NothingQueuedBeforeTheBarrierFollowsTheReadyMark)
{
    LinkedPC pc(0);
    // Ten inputs queued and not yet sent when the barrier begins.
    for (int i = 0; i < 10; i++) {
        SendLinkMessage(LINKMSG_INPUT, 100 + i);
        NextLinkSequence();
    }
    sent.clear();
    arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_READY, 0);
    WaitLinkReady();
    runticks(20);
    std::vector<Payload> got = payloadssent();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Payload{12 << 2, 0, 1, 0, 0, 0})); // the ready mark alone
    // The first input after the barrier starts the sequence again at 0.
    SendLinkMessage(LINKMSG_INPUT, 9);
    runticks(5);
    got = payloadssent();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], (Payload{2 << 2, 0, 9, 0, 0, 0}));
}

namespace
{

// The far end of a connect: once the link is up it speaks the answerer's
// first sync point, and answers the caller's probe.
int peerstep;
void scriptedanswerer()
{
    if (!linkup) return;
    if (peerstep == 0) {
        arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_SYNC, 1);
        peerstep = 1;
    } else if (peerstep == 1 && payloadssent().size() >= 2) {
        arrivecontrol(LINKMSG_CONTROL, 1, LINKCTL_PING, 0);
        peerstep = 2;
    }
}

} // namespace

// The connect's first frames, then the line closes under the link: the
// framing gives it up (a modem's carrier gone), or the cable's carrier pin
// drops (the other PC went away or closed its port). Every wait of the link
// ends on it at once. A cable whose carrier was not up as the link came up
// is not read: the other PC may open its port later.
TEST(LinkConnect, TheCallersFirstFramesThenAClosedLineBreaksTheLink)
{
    struct Case {
        const char *name;
        uint8_t linesatconnect; // the far end's lines as the link comes up
        int framingdown;        // the framing gives the line up
        int broken;
    };
    const Case cases[] = {
        {"the framing gives the line up", MSR_CTS | MSR_DSR | MSR_DCD, 1, 1},
        {"the cable's carrier drops", MSR_CTS | MSR_DSR | MSR_DCD, 0, 1},
        {"no carrier at the connect", 0, 0, 0},
    };
    for (const Case &c : cases) {
        TestPC pc;
        sent.clear();
        peerstep = 0;
        pcuartfit(0, 4);
        pcuartplug(0, &farend);
        initmemmandefault(50);
        inittimer(100);
        InitLinkQueues();
        LoadModemConfig(); // no files: the direct cable on COM1, IRQ 4
        pcuartinputs(0, pcclock_us(), c.linesatconnect);
        addtimer(scriptedanswerer);
        ASSERT_EQ(DialLink(), 1) << c.name;
        EXPECT_EQ(CountLinkMachines(), 2) << c.name;
        EXPECT_EQ(GetLinkSide(), 0) << c.name;
        EXPECT_EQ(GetOtherSide(), 1) << c.name;
        EXPECT_EQ(syncid, 1) << c.name;
        EXPECT_GT(GetLinkPing(), 0) << c.name;
        EXPECT_EQ(linkwaitcallback, PlayWatchdog) << c.name;
        std::vector<Payload> got = payloadssent();
        ASSERT_GE(got.size(), 2u) << c.name;
        EXPECT_EQ(got[0], (Payload{12 << 2, 0, 3, 0, 1, 0})) << c.name; // the sync point's echo
        EXPECT_EQ(got[1], (Payload{12 << 2, 0, 4, 0, 0, 0})) << c.name; // the probe
        EXPECT_EQ(IsLinkBroken(), 0) << c.name;

        if (c.framingdown)
            serialstate = SERIAL_DOWN;
        else
            pcuartinputs(0, pcclock_us(), 0);
        runticks(1);
        EXPECT_EQ(IsLinkBroken(), c.broken) << c.name;
        EXPECT_EQ(linkclosed, c.broken) << c.name;
        uint32_t start = gettimerticks();
        linksynclimit = 0;
        if (c.broken) {
            EXPECT_EQ(SyncLink(), 0) << c.name;
            EXPECT_LT(getticksince(start), 5) << c.name;
        }
        removetimer(scriptedanswerer);
        CloseLink();
        EXPECT_EQ(CountLinkMachines(), 1) << c.name;
        EXPECT_EQ(linkwaitcallback, nullptr) << c.name;
        EXPECT_EQ(linkclosed, 0) << c.name << ": the next connect starts afresh";
    }
}

TEST(LinkConnect, TheBackKeyHeldAtTheStartGivesUpBeforeThePortOpens)
{
    TestPC pc;
    sent.clear();
    pcuartfit(0, 4);
    pcuartplug(0, &farend);
    initmemmandefault(50);
    inittimer(100);
    InitLinkQueues();
    LoadModemConfig();
    keyboard.keydown[1] = 1; // Esc held
    EXPECT_EQ(DialLink(), 0);
    EXPECT_EQ(comports[0].installed, 0);
    EXPECT_TRUE(sent.empty());
}

namespace
{

int fades, starts, padback;
void countfade()
{
    fades++;
}
void countstart()
{
    starts++;
}
int padbackheld()
{
    return padback;
}

} // namespace

// The program top's hooks: the menu music fades when a connect begins and
// comes back when it fails; the back input is the front end's, so a pad's
// back button cancels as Esc does.
TEST(LinkConnect, TheMusicFadesAndComesBackAndThePadsBackButtonCancels)
{
    struct Case {
        const char *name;
        int backfromstart; // the pad's back button held from the start
        int backafter;     // ... pressed once the port is open
        int32_t error;     // held at once it gives up before the port opens
        int32_t fades, starts;
    };
    const Case cases[] = {
        {"back held at once", 1, 0, LINKERR_NONE, 1, 1},
        {"back pressed while calling", 0, 1, LINKERR_CANCEL, 1, 1},
    };
    for (const Case &c : cases) {
        TestPC pc;
        sent.clear();
        pcuartfit(0, 4);
        pcuartplug(0, &farend);
        initmemmandefault(50);
        inittimer(100);
        InitLinkQueues();
        LoadModemConfig();
        fades = starts = 0;
        padback = c.backfromstart;
        linkshell = LINK_SHELL{countfade, countstart, padbackheld};
        // Nobody answers the cable: the pad's button ends the wait.
        if (c.backafter)
            addtimer([] {
                if (comports[0].installed) padback = 1;
            });
        EXPECT_EQ(DialLink(), 0) << c.name;
        EXPECT_EQ(linkerror, c.error) << c.name;
        EXPECT_EQ(fades, c.fades) << c.name;
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(CountLinkMachines(), 1) << c.name;
        EXPECT_EQ(linkwaitcallback, nullptr) << c.name;
        // Esc on the keyboard alone is not the front end's back input here:
        // the shell's hook decides.
        padback = 0;
        keyboard.keydown[1] = 1;
        EXPECT_EQ(ConnectWatchdog(), 0) << c.name;
    }
}
