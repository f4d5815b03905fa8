// The 16550 UART: character times, the transmitter's THR-empty interrupt,
// OUT2 gating, overruns, the receive FIFO's trigger and time-out, the loop
// bit and the loopback plug.
#include "testpc.h"
#include "pc/uart.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint16_t COM1 = 0x3F8;

struct Taken {
    uint64_t at_us;
    uint8_t iir;
};
std::vector<Taken> taken;

// IRQ 4 handler: notes when it ran and what the IIR said, drains the
// received bytes, and acknowledges the controller.
void com1_handler()
{
    uint8_t iir = inp(COM1 + 2);
    taken.push_back({pcclock_us(), iir});
    while (inp(COM1 + 5) & 1)
        inp(COM1);
    outp(0x20, 0x20);
}

// COM1 fitted on IRQ 4 with the divisor given, 8N1, the handler installed
// and the line open at the controller.
void setup(uint16_t divisor, uint8_t ier, uint8_t mcr)
{
    taken.clear();
    pcuartfit(0, 4);
    outp(COM1 + 3, 0x83);
    outp(COM1, (uint8_t)divisor);
    outp(COM1 + 1, (uint8_t)(divisor >> 8));
    outp(COM1 + 3, 0x03);
    pcsetvector(0x0C, com1_handler);
    outp(0x21, (uint8_t)(inp(0x21) & ~0x10));
    outp(COM1 + 4, mcr);
    outp(COM1 + 1, ier);
}

void runfor(uint64_t us)
{
    uint64_t end = pcclock_us() + us;
    while (pcclock_us() < end)
        pcidle();
}

} // namespace

TEST(Uart, PortNotFittedReadsAllOnes)
{
    TestPC pc;
    for (uint16_t p = 0x3F8; p < 0x400; p++)
        EXPECT_EQ(inp(p), 0xFF) << p;
}

TEST(Uart, CharacterTimeFollowsTheDivisor)
{
    TestPC pc;
    pcuartfit(0, 4);
    // 10 bits x divisor / 115200 s.
    struct Case {
        uint16_t divisor;
        uint64_t us;
    };
    for (Case c : {Case{1, 87}, Case{12, 1042}, Case{96, 8333}, Case{384, 33333}}) {
        outp(COM1 + 3, 0x80);
        outp(COM1, (uint8_t)c.divisor);
        outp(COM1 + 1, (uint8_t)(c.divisor >> 8));
        EXPECT_EQ(inp(COM1), (uint8_t)c.divisor);
        outp(COM1 + 3, 0x03);
        EXPECT_EQ(pcuartchar_us(0), c.us) << c.divisor;
    }
}

TEST(Uart, ThrEmptyInterruptOnEnableAndAfterEachByte)
{
    TestPC pc;
    setup(12, 0, 0x0B);
    EXPECT_EQ(inp(COM1 + 5) & 0x60, 0x60);
    outp(COM1 + 1, 0x02); // THR empty: raised at once
    pcpoll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].iir, 0x02);
    // The IIR read cleared it: nothing more until a byte is written.
    EXPECT_EQ(inp(COM1 + 2), 0x01);
    uint64_t t0 = pcclock_us();
    outp(COM1, 'A'); // idle transmitter: into the shift register at once
    outp(COM1, 'B'); // waits in the THR for A to leave
    EXPECT_EQ(inp(COM1 + 5) & 0x60, 0x00);
    runfor(3000);
    // A's move raised the line, but B filled the THR before the handler
    // looked (it finds nothing pending); B's move after one character
    // raised the next THR-empty; B leaves the pin one character later.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[1].iir, 0x01);
    EXPECT_EQ(taken[2].iir, 0x02);
    EXPECT_NEAR((double)(taken[2].at_us - t0), 1042, 3);
    EXPECT_EQ(inp(COM1 + 5) & 0x60, 0x60);
}

TEST(Uart, Out2GatesTheInterruptLine)
{
    TestPC pc;
    setup(12, 0x02, 0x03); // DTR and RTS, no OUT2
    runfor(100);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(inp(COM1 + 2), 0x02); // pending all the same
    outp(COM1 + 1, 0);
    outp(COM1 + 1, 0x02);
    outp(COM1 + 4, 0x0B);
    runfor(100);
    EXPECT_EQ(taken.size(), 1u);
}

TEST(Uart, OverrunWithAndWithoutFifo)
{
    TestPC pc;
    setup(12, 0, 0x0B);
    uint64_t t = pcclock_us();
    // No FIFO: the second byte overwrites the first.
    pcuartreceive(0, t + 10, 0x11);
    pcuartreceive(0, t + 20, 0x22);
    runfor(50);
    EXPECT_EQ(inp(COM1 + 5) & 0x03, 0x03);
    EXPECT_EQ(inp(COM1 + 5) & 0x03, 0x01); // the LSR read cleared the overrun
    EXPECT_EQ(inp(COM1), 0x22);
    // FIFO: the first 16 stay, the 17th is lost.
    outp(COM1 + 2, 0x07);
    t = pcclock_us();
    for (int i = 0; i < 17; i++)
        pcuartreceive(0, t + 10 + (uint64_t)i, (uint8_t)i);
    runfor(100);
    EXPECT_EQ(inp(COM1 + 5) & 0x03, 0x03);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(inp(COM1), i);
    EXPECT_EQ(inp(COM1 + 5) & 0x01, 0x00);
}

TEST(Uart, FifoTriggerAndTimeOut)
{
    TestPC pc;
    setup(12, 0x01, 0x0B);
    outp(COM1 + 2, 0x87); // FIFOs on, trigger 8
    uint64_t ct = 1042;
    // Eight bytes: the interrupt comes with the eighth.
    uint64_t t = pcclock_us() + 10;
    for (int i = 0; i < 8; i++)
        pcuartreceive(0, t + (uint64_t)i * ct, (uint8_t)i);
    runfor(8 * ct);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].iir, 0xC4);
    EXPECT_NEAR((double)taken[0].at_us, (double)(t + 7 * ct), 2);
    // Three bytes: no trigger; the time-out four characters after the last.
    taken.clear();
    t = pcclock_us() + 10;
    for (int i = 0; i < 3; i++)
        pcuartreceive(0, t + (uint64_t)i * ct, (uint8_t)i);
    runfor(10 * ct);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].iir, 0xCC);
    EXPECT_NEAR((double)taken[0].at_us, (double)(t + 2 * ct + 4 * ct), 2);
}

TEST(Uart, LoopBitTurnsTheOutputsBack)
{
    TestPC pc;
    setup(12, 0, 0x1B); // loop with DTR, RTS, OUT2
    EXPECT_EQ(inp(COM1 + 6) & 0xF0, MSR_CTS | MSR_DSR | MSR_DCD);
    outp(COM1, 0x5A);
    EXPECT_EQ(inp(COM1 + 5) & 1, 0);
    runfor(1100);
    EXPECT_EQ(inp(COM1 + 5) & 1, 1);
    EXPECT_EQ(inp(COM1), 0x5A);
    EXPECT_TRUE(taken.empty()); // the OUT2 pin is held off in loop mode
}

TEST(Uart, LoopbackPlugAndItsLines)
{
    setenv("KORVA_COM2", "loop", 1);
    TestPC pc;
    unsetenv("KORVA_COM2");
    const uint16_t COM2 = 0x2F8;
    outp(COM2 + 4, 0x01); // DTR
    pcpoll();
    EXPECT_EQ(inp(COM2 + 6), MSR_DSR | MSR_DCD | 0x0A);
    outp(COM2, 'x');
    runfor(1100);
    EXPECT_EQ(inp(COM2), 'x');
    EXPECT_EQ(inp(0x3F8), 0xFF); // COM1 not fitted
}
