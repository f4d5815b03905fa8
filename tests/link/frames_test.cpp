// Reliable serial framing against a far end played by the test: the
// frames' bytes and CRCs, the window of 31 outstanding frames, slot
// numbers wrapping, a gap or a refused payload asked for and filled, a
// repeat acknowledged again, damaged bytes skipped, resends, frames outside
// the receive window, and an acknowledgement that frees nothing until the
// next frame confirms it.
#include "link/frames.h"
#include "link/serial.h"
#include "cmn/crc.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/uart.h"
#include "ackingfarend.h"
#include "testpc.h"

#include <gtest/gtest.h>

namespace
{

std::vector<uint8_t> sent; // what left COM1's transmit pin
std::vector<std::vector<uint8_t>> delivered;
uint64_t feedend; // when the bytes fed so far have all arrived

void capture(int, uint64_t, uint8_t byte)
{
    sent.push_back(byte);
}
const SERIAL_PLUG farend = {capture, nullptr, nullptr};

void handler(const uint8_t *payload)
{
    delivered.emplace_back(payload, payload + FRAMEPAYLOAD);
}

// A direct cable on COM1 at 9600 baud, the tick on the timer.
struct FramedPC {
    std::unique_ptr<TestPC> pc = std::make_unique<TestPC>();
    FramedPC()
    {
        sent.clear();
        delivered.clear();
        feedend = 0;
        pcuartfit(0, 4);
        pcuartplug(0, &farend);
        initmemmandefault(50);
        inittimer(100);
        LINK_PARAMS p{};
        p.comport = 0;
        p.baudindex = 9;
        p.direct = 1;
        p.timed = 1;
        p.owntick = 1;
        p.irq = 4;
        EXPECT_EQ(OpenSerial(&p), 1);
        EXPECT_EQ(ConnectSerial(), 1);
        SetFrameHandler(handler);
    }
};

void runticks(int ticks)
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < ticks)
        pcidle();
}

std::vector<uint8_t> dataframe(int slot, int ack, uint8_t fill)
{
    std::vector<uint8_t> f = {0xBD, 'd',  (uint8_t)slot, (uint8_t)ack, 0,    0,
                              fill, fill, fill,          fill,         fill, fill};
    uint32_t crc = calccrc(f.data(), 12);
    f[4] = (uint8_t)crc;
    f[5] = (uint8_t)(crc >> 8);
    return f;
}

std::vector<uint8_t> ctrlframe(int slot, int ack)
{
    std::vector<uint8_t> f = {0xBD, 'C', (uint8_t)slot, (uint8_t)ack, 0, 0};
    uint32_t crc = calccrc(f.data(), 6);
    f[4] = (uint8_t)crc;
    f[5] = (uint8_t)(crc >> 8);
    return f;
}

void feed(const std::vector<uint8_t> &bytes)
{
    feedfarend(bytes.data(), bytes.size(), feedend);
}

struct Frame {
    uint8_t kind, slot, ack;
};
// The frames the PC sent, as (kind, slot, ack).
std::vector<Frame> framessent()
{
    std::vector<Frame> out;
    for (size_t i = 0; i + 6 <= sent.size();) {
        if (sent[i] != 0xBD) {
            i++;
            continue;
        }
        out.push_back({sent[i + 1], sent[i + 2], sent[i + 3]});
        i += sent[i + 1] == 'd' ? 12 : 6;
    }
    return out;
}

} // namespace

TEST(Frames, CrcAndTheFramesBytes)
{
    EXPECT_EQ(calccrc("abc", 3), 0x535Au);
    FramedPC pc;
    ASSERT_EQ(SendDataFrame("ABCDEF", 6), 1);
    ASSERT_EQ(SendDataFrame("xy", 2), 1);
    runticks(5);
    const std::vector<uint8_t> first = {0xBD, 0x64, 0x00, 0xFF, 0x2C, 0x04,
                                        'A',  'B',  'C',  'D',  'E',  'F'};
    ASSERT_GE(sent.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 12), first);
    EXPECT_EQ(sent[14], 0x01); // slot 1
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 18, sent.begin() + 24),
              std::vector<uint8_t>({'x', 'y', 0, 0, 0, 0}));
    // A pure acknowledgement of slot 0: 0xBD 'C' 0xFF 0x00 with CRC 0xE89D,
    // twice, as the far end waits for the next frame to confirm it.
    feed(dataframe(0, 0xFF, 7));
    sent.clear();
    runticks(25);
    const std::vector<uint8_t> ack = {0xBD, 0x43, 0xFF, 0x00, 0x9D, 0xE8,
                                      0xBD, 0x43, 0xFF, 0x00, 0x9D, 0xE8};
    EXPECT_EQ(sent, ack);
}

TEST(Frames, ThirtyOneOutstandingThenRefusedUntilAcknowledged)
{
    FramedPC pc;
    for (int i = 0; i < 31; i++)
        ASSERT_EQ(SendDataFrame(&i, 4), 1) << i;
    EXPECT_EQ(SendDataFrame("no", 2), 0);
    EXPECT_EQ(unacked, 31);
    // Slots 0-9 arrived: the far end's next frame confirms it.
    feed(ctrlframe(0xFF, 9));
    feed(ctrlframe(0xFF, 9));
    runticks(10);
    EXPECT_EQ(unacked, 21);
    EXPECT_EQ(SendDataFrame("yes", 3), 1);
}

TEST(Frames, SlotNumbersWrapAndComeRoundAgain)
{
    FramedPC pc;
    // 70 frames out, acknowledged as they go: slot 63 is followed by 0.
    for (int i = 0; i < 70; i++) {
        ASSERT_EQ(SendDataFrame(&i, 4), 1) << i;
        feed(ctrlframe(0xFF, i % 64));
        runticks(2);
    }
    runticks(10);
    EXPECT_EQ(unacked, 1); // the last acknowledgement waits for the next
    std::vector<Frame> f = framessent();
    std::vector<int> slots;
    for (Frame x : f)
        if (x.kind == 'd') slots.push_back(x.slot);
    ASSERT_GE(slots.size(), 70u);
    EXPECT_EQ(slots[63], 63);
    EXPECT_EQ(slots[64], 0);
    EXPECT_EQ(slots[69], 5);
    // Received: 70 frames in order come through slots 0-63 and 0-5 again.
    for (int i = 0; i < 70; i++) {
        feed(dataframe(i % 64, 0xFF, (uint8_t)i));
        runticks(2);
    }
    runticks(10);
    ASSERT_EQ(delivered.size(), 70u);
    for (int i = 0; i < 70; i++)
        EXPECT_EQ(delivered[i][0], (uint8_t)i);
}

namespace
{
// The frame check of the next test: a payload starting 0xEE cannot be the
// far end's.
int refuseee(const uint8_t *payload)
{
    return payload[0] != 0xEE;
}
} // namespace

// Slot 1 missing, or come with a payload the frame check refuses (its CRC
// passed a damage): it is asked for again, acknowledged to nobody, and slot
// 2 is held behind it; when it comes both are handed on in one tick.
TEST(Frames, AGapOrARefusedPayloadIsAskedForAndFilledInOrder)
{
    struct Case {
        const char *name;
        int refused;
    } cases[] = {{"a gap", 0}, {"a refused payload", 1}};
    for (const Case &c : cases) {
        FramedPC pc;
        SetFrameCheck(refuseee);
        feed(dataframe(0, 0xFF, 0x10));
        if (c.refused) feed(dataframe(1, 0xFF, 0xEE));
        feed(dataframe(2, 0xFF, 0x12));
        runticks(10);
        ASSERT_EQ(delivered.size(), 1u) << c.name; // 2 is held behind slot 1
        EXPECT_EQ(serialcounts.refused, c.refused) << c.name;
        std::vector<Frame> f = framessent();
        ASSERT_FALSE(f.empty()) << c.name;
        EXPECT_EQ(f[0].kind, 'C') << c.name;
        EXPECT_EQ(f[0].slot, 1) << c.name;
        EXPECT_EQ(f[0].ack, 0) << c.name;
        feed(dataframe(1, 0xFF, 0x11));
        runticks(10);
        ASSERT_EQ(delivered.size(), 3u) << c.name;
        EXPECT_EQ(delivered[1][0], 0x11) << c.name;
        EXPECT_EQ(delivered[2][0], 0x12) << c.name;
        // The next frame out acknowledges all three.
        sent.clear();
        SendDataFrame("z", 1);
        runticks(2);
        EXPECT_EQ(framessent().back().ack, 2) << c.name;
    }
}

TEST(Frames, RepeatIsIgnoredButAcknowledgedAgain)
{
    FramedPC pc;
    feed(dataframe(0, 0xFF, 0x55));
    runticks(10);
    SendDataFrame("a", 1);
    feed(dataframe(0, 0xFF, 0x55)); // our acknowledgement got lost: sent again
    runticks(10);
    SendDataFrame("b", 1);
    runticks(2);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(serialcounts.repeats, 1);
    std::vector<Frame> f = framessent();
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[f.size() - 1].ack, 0);
}

TEST(Frames, DamagedBytesAreSkipped)
{
    FramedPC pc;
    // A doubled start byte and a stray byte ahead of good frames.
    std::vector<uint8_t> bytes = {0xBD};
    std::vector<uint8_t> f0 = dataframe(0, 0xFF, 1), f1 = dataframe(1, 0xFF, 2);
    bytes.insert(bytes.end(), f0.begin(), f0.end());
    bytes.push_back(0x33);
    f1[8] ^= 0x40; // a flipped payload bit: the CRC fails
    bytes.insert(bytes.end(), f1.begin(), f1.end());
    feed(bytes);
    runticks(10);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0][0], 1);
    EXPECT_EQ(serialcounts.damaged, 2);
    // 0x33, then the damaged frame's last ten bytes once its first two
    // were skipped.
    EXPECT_EQ(serialcounts.stray, 11);
    // Each damaged frame brought a request for the first slot missing:
    // slot 0 before frame 0 came, then slot 1.
    std::vector<Frame> f = framessent();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].kind, 'C');
    EXPECT_EQ(f[0].slot, 0);
    EXPECT_EQ(f[1].slot, 1);
    feed(dataframe(1, 0xFF, 2));
    runticks(10);
    EXPECT_EQ(delivered.size(), 2u);
}

TEST(Frames, UnacknowledgedFramesAreSentAgainAndOnRequest)
{
    FramedPC pc;
    SendDataFrame("one", 3);
    runticks(55);
    std::vector<Frame> f = framessent();
    ASSERT_EQ(f.size(), 2u); // sent, and again after 50 ticks
    EXPECT_EQ(f[1].slot, 0);
    EXPECT_EQ(serialcounts.resends, 1);
    sent.clear();
    feed(ctrlframe(0, 0xFF)); // asked for slot 0: sent again at once
    feed(ctrlframe(7, 0xFF)); // slot 7 was never sent: nothing
    runticks(10);
    f = framessent();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].slot, 0);
    feed(ctrlframe(0xFF, 0)); // acknowledged, and confirmed: no more resends
    feed(ctrlframe(0xFF, 0));
    runticks(120);
    f = framessent();
    EXPECT_EQ(f.size(), 1u);
}

TEST(Frames, DirectCableIsNeverTestedForCarrier)
{
    FramedPC pc;
    runticks(250);
    EXPECT_EQ(serialstate, SERIAL_CONNECTED);
    CloseSerial();
    EXPECT_EQ(serialstate, SERIAL_DOWN);
    EXPECT_EQ(comports[0].installed, 0);
}

TEST(Frames, AnAcknowledgementFromBehindFreesNothing)
{
    FramedPC pc;
    for (int i = 0; i < 5; i++)
        ASSERT_EQ(SendDataFrame(&i, 4), 1);
    feed(ctrlframe(0xFF, 2)); // slots 0-2 arrived
    feed(ctrlframe(0xFF, 2));
    runticks(10);
    EXPECT_EQ(unacked, 2);
    // A stale acknowledgement (slot 40, far outside the frames in flight)
    // would walk round the slots and free 3 and 4, which never arrived.
    feed(ctrlframe(0xFF, 40));
    feed(ctrlframe(0xFF, 40));
    runticks(10);
    EXPECT_EQ(unacked, 2);
    EXPECT_EQ(txslots[3].state, 3);
    feed(ctrlframe(0xFF, 4));
    feed(ctrlframe(0xFF, 4));
    runticks(10);
    EXPECT_EQ(unacked, 0);
}

namespace
{
int waitcalls;
int32_t giveupafter3(int32_t state)
{
    EXPECT_EQ(state, SERIAL_CONNECTING);
    return ++waitcalls >= 3;
}
} // namespace

TEST(Frames, ModemLineOpensOnlyWhenTheModemAnswersItsInit)
{
    setenv("KORVA_COM1", "modem", 1);
    TestPC pc;
    unsetenv("KORVA_COM1");
    initmemmandefault(50);
    inittimer(100);
    LINK_PARAMS p{};
    p.baudindex = 9;
    p.answer = 1;
    p.timed = 1;
    p.irq = 4;
    std::strcpy(p.init, "ATJ"); // the modem answers ERROR
    EXPECT_EQ(OpenSerial(&p), 0);
    EXPECT_EQ(comports[0].installed, 0);
    std::strcpy(p.init, "ATZ");
    ASSERT_EQ(OpenSerial(&p), 1);
    // Waiting for a call that never comes: the wait callback gives up.
    waitcalls = 0;
    SetSerialWaitCallback(giveupafter3);
    EXPECT_EQ(ConnectSerial(), 0);
    EXPECT_EQ(waitcalls, 3);
    EXPECT_EQ(serialstate, SERIAL_DOWN);
    CloseSerial();
    EXPECT_EQ(comports[0].installed, 0);
}

// The far end's acknowledgements only grow on a line that keeps the
// bytes' order; a damaged frame whose CRC matched brings one at random. An
// acknowledgement frees frames only once the next frame confirms it with
// one as far or further: a false one that runs ahead frees nothing, and the
// frames it named are still outstanding (sent again by their timers, not
// taken for arrived).
TEST(Frames, AnAcknowledgementFreesOnlyOnceTheNextFrameConfirmsIt)
{
    struct Case {
        const char *name;
        std::vector<int> acks; // the far end's, in control frames
        int32_t unacked;       // of the 5 frames sent
    } cases[] = {
        {"one alone", {3}, 5},
        {"confirmed by the same", {3, 3}, 1},
        {"confirmed by one further", {1, 3}, 3},
        {"growing", {1, 3, 4}, 1},
        {"a false one ahead, then the true", {3, 1}, 5},
        {"a false one ahead, then the true twice", {3, 1, 1}, 3},
        {"the true, then a false one ahead", {1, 1, 3, 1}, 3},
        {"a frame never sent", {40, 40}, 5},
    };
    for (const Case &c : cases) {
        FramedPC pc;
        for (int i = 0; i < 5; i++)
            ASSERT_EQ(SendDataFrame(&i, 4), 1) << c.name;
        runticks(8); // all five on the line
        for (int a : c.acks)
            feed(ctrlframe(0xFF, a));
        runticks(10);
        EXPECT_EQ(unacked, c.unacked) << c.name;
        for (int s = 0; s < 5; s++)
            EXPECT_EQ(txslots[s].state, s < 5 - c.unacked ? 0 : 3) << c.name << ", slot " << s;
        // Then the true acknowledgement, twice, frees them all.
        feed(ctrlframe(0xFF, 4));
        feed(ctrlframe(0xFF, 4));
        runticks(10);
        EXPECT_EQ(unacked, 0) << c.name;
    }
}

// The far end sends at most 31 frames past the last slot acknowledged to
// it. A frame for any other slot is not stored: one received 33 or more
// frames back (sent again by a far end that missed our acknowledgement), or
// one from a far end that ran past its window on a false acknowledgement,
// would stand for a frame of the next round. It is a repeat, acknowledged
// again at once, and the slots of the window keep what they hold.
TEST(Frames, AFrameOutsideTheReceiveWindowIsARepeat)
{
    FramedPC pc;
    // Slots 0-9 arrive and are acknowledged (the window is now 10-40);
    // 11 and 12 arrive ahead of the missing 10.
    for (int i = 0; i < 10; i++)
        feed(dataframe(i, 0xFF, (uint8_t)i));
    runticks(30);
    ASSERT_EQ(delivered.size(), 10u);
    ASSERT_EQ(lastinorder, 9);
    feed(dataframe(11, 0xFF, 11));
    feed(dataframe(12, 0xFF, 12));
    runticks(5);
    sent.clear();
    // Slot 44 (9 + 35): a frame of the round before, or one past the
    // window; its slot 33 behind is 11. Slot 5 was received. Neither is
    // stored.
    feed(dataframe(44, 0xFF, 0xEE));
    feed(dataframe(5, 0xFF, 0xEE));
    runticks(8);
    EXPECT_EQ(serialcounts.repeats, 2);
    EXPECT_EQ(rxslots[44].state, 0);
    EXPECT_EQ(rxpayloads[44].full, 0);
    EXPECT_EQ(rxslots[11].state, 1);
    EXPECT_EQ(rxpayloads[11].full, 1);
    std::vector<Frame> f = framessent();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back().kind, 'C'); // acknowledged again: slots to 9
    EXPECT_EQ(f.back().slot, 0xFF);
    EXPECT_EQ(f.back().ack, 9);
    // Slot 10 fills the gap: 10, 11 and 12 are handed on, and then the
    // window's last slot (40 once 9 was acknowledged) takes a new frame.
    feed(dataframe(10, 0xFF, 10));
    runticks(20);
    ASSERT_EQ(delivered.size(), 13u);
    EXPECT_EQ(delivered[11][0], 11);
    EXPECT_EQ(delivered[12][0], 12);
    feed(dataframe(13, 0xFF, 13));
    feed(dataframe(42, 0xFF, 42));
    runticks(20);
    EXPECT_EQ(rxslots[42].state, 1); // 12 was acknowledged: 42 is 30 ahead
}
