// The serial port driver: its port writes at open, the transmit ring and
// the THR-empty chain, the receive ring's limits and error flags, lines on
// the second interrupt controller, and the exit function.
#include "link/serial.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/uart.h"
#include "testpc.h"

#include <gtest/gtest.h>

namespace
{

std::vector<std::string> portlog;
uint8_t lastwritten[8];

uint8_t log_read(uint16_t port)
{
    char s[32];
    snprintf(s, sizeof s, "R %03X", port);
    portlog.push_back(s);
    return lastwritten[port & 7];
}

void log_write(uint16_t port, uint8_t value)
{
    char s[32];
    snprintf(s, sizeof s, "W %03X %02X", port, value);
    portlog.push_back(s);
    lastwritten[port & 7] = value;
}

// A PC with the library's timer at 100 Hz; COM1 as the settings give it.
struct SerialPC {
    std::unique_ptr<TestPC> pc;
    explicit SerialPC(const char *com1 = nullptr)
    {
        if (com1) setenv("KORVA_COM1", com1, 1);
        pc = std::make_unique<TestPC>();
        unsetenv("KORVA_COM1");
        initmemmandefault(50);
        inittimer(100);
    }
};

void runticks(int ticks)
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < ticks)
        pcidle();
}

} // namespace

TEST(SerialDriver, OpenWritesTheLineSetUpAndInstallsTheHandler)
{
    SerialPC pc;
    portlog.clear();
    pcclaimports(0x3F8, 0x3FF, log_read, log_write);
    opencomport(0);
    const std::vector<std::string> expected = {
        "W 3F9 00", "W 3FC 09", "W 3FB 83", "W 3F8 60", "W 3F9 00", "R 3FB",    "W 3FB 03",
        "R 3FD",    "R 3F8",    "R 3FA",    "R 3FE",    "W 3F9 03", "W 3FA 87",
    };
    EXPECT_EQ(portlog, expected);
    EXPECT_EQ(pcgetvector(0x0C), comports[0].handler);
    EXPECT_EQ(inp(0x21) & 0x10, 0);
    EXPECT_EQ(comtxfree(0), 512);
    // Link play's line: divisor 12, 8N1.
    portlog.clear();
    setcomline(0, 9, 0, 0, 3);
    EXPECT_EQ(portlog[2], "W 3FB 83");
    EXPECT_EQ(portlog[3], "W 3F8 0C");
    EXPECT_EQ(portlog[4], "W 3F9 00");
    closecomport(0);
    EXPECT_EQ(inp(0x21) & 0x10, 0x10);
    EXPECT_NE(pcgetvector(0x0C), comports[0].handler);
}

TEST(SerialDriver, WritesGoOutThroughTheThrEmptyChain)
{
    SerialPC pc("loop");
    opencomport(0);
    setcomline(0, 9, 0, 0, 3);
    EXPECT_EQ(comtxfree(0), 512);
    EXPECT_EQ(comwrite(0, 5, "hello"), 5);
    // The first byte went to the UART at once; the rest follow one an
    // interrupt, and the last interrupt leaves the transmitter idle.
    EXPECT_EQ(comports[0].txcount, 4);
    runticks(10);
    EXPECT_EQ(comtxfree(0), 513);
    char in[8] = {};
    EXPECT_EQ(comread(0, 8, in), 5);
    EXPECT_STREQ(in, "hello");
    EXPECT_EQ(comread(0, 8, in), 0);
    EXPECT_GT(comports[0].intcount, 5);
}

TEST(SerialDriver, WriteTakesNoMoreThanTheRoom)
{
    SerialPC pc("loop");
    opencomport(0);
    std::vector<uint8_t> block = pattern(600);
    EXPECT_EQ(comwrite(0, 600, block.data()), 512);
    // One byte went to the shift register, so one more fits, and the
    // empty THR takes one more again; then the ring is full.
    EXPECT_EQ(comwrite(0, 10, block.data()), 1);
    EXPECT_EQ(comwrite(0, 10, block.data()), 1);
    EXPECT_EQ(comtxfree(0), 0);
    EXPECT_EQ(comwrite(0, 10, block.data()), 0);
    EXPECT_EQ(comports[0].txcount, 512);
    EXPECT_EQ(comwrite(0, 0, block.data()), 0);
}

TEST(SerialDriver, ReceiveRingOverflowIsFlaggedAndHeldAt512)
{
    SerialPC pc("loop");
    opencomport(0);
    setcomline(0, 14, 0, 0, 3); // 115200 baud: quicker
    std::vector<uint8_t> block = pattern(700);
    EXPECT_EQ(comwrite(0, 500, block.data()), 500);
    runticks(10);
    EXPECT_EQ(comwrite(0, 200, block.data() + 500), 200);
    runticks(10);
    EXPECT_EQ(comports[0].rxcount, 512);
    EXPECT_EQ(comports[0].errors, 188 * COMOVERFLOW);
    uint8_t in[600];
    EXPECT_EQ(comread(0, 600, in), -512);
    EXPECT_EQ(std::vector<uint8_t>(in, in + 512),
              std::vector<uint8_t>(block.begin(), block.begin() + 512));
    EXPECT_EQ(comports[0].errors, 0);
}

TEST(SerialDriver, UartOverrunLeavesAZeroInTheLostBytesPlace)
{
    SerialPC pc;
    pcuartfit(0, 4);
    opencomport(0);
    pcdisable(); // the handler cannot run while 17 bytes come in
    uint64_t t = pcclock_us();
    for (int i = 0; i < 17; i++)
        pcuartreceive(0, t + 10 + (uint64_t)i, (uint8_t)(0x40 + i));
    while (pcclock_us() < t + 100)
        pcspend(10), pcpoll();
    pcenable();
    // What stays below the FIFO's trigger comes with its time-outs, which
    // hand over one byte each (four characters of 8.3 ms apart).
    runticks(30);
    uint8_t in[32];
    int32_t n = comread(0, 32, in);
    ASSERT_EQ(n, -17);
    EXPECT_EQ(in[0], 0);
    EXPECT_EQ(in[1], 0x40);
    EXPECT_EQ(in[16], 0x4F);
}

TEST(SerialDriver, RecvTimesOutWithWhatCame)
{
    SerialPC pc("loop");
    opencomport(0);
    setcomline(0, 9, 0, 0, 3);
    comwrite(0, 3, "abc");
    uint8_t in[10];
    uint32_t start = gettimerticks();
    EXPECT_EQ(comrecv(0, 10, in, 20), 3);
    EXPECT_EQ(getticksince(start), 20);
    comwrite(0, 3, "xyz");
    start = gettimerticks();
    EXPECT_EQ(comrecv(0, 2, in, 50), 2);
    EXPECT_LT(getticksince(start), 5);
    EXPECT_EQ(in[0], 'x');
}

TEST(SerialDriver, CarrierFollowsTheFarEndsDtr)
{
    SerialPC pc("loop"); // the plug wires DTR to DCD
    opencomport(0);
    EXPECT_NE(comcarrier(0), 0);
    dropdtr(0);
    runticks(1);
    EXPECT_EQ(comcarrier(0), 0);
    raisedtr(0);
    runticks(1);
    EXPECT_NE(comcarrier(0), 0);
}

TEST(SerialDriver, LineElevenIsServedOnTheSecondController)
{
    SerialPC pc;
    pcuartfit(1, 11);
    setcomirq(1, 1 << 11);
    EXPECT_EQ(comports[1].vector, 0x73);
    opencomport(1);
    EXPECT_EQ(pcgetvector(0x73), comports[1].handler);
    EXPECT_EQ(inp(0xA1) & 0x08, 0);
    // Two bytes some way apart: the second interrupt comes only if the
    // first was acknowledged at both controllers.
    uint64_t t = pcclock_us();
    pcuartreceive(1, t + 100, 'p');
    pcuartreceive(1, t + 50000, 'q');
    runticks(10);
    uint8_t in[4];
    EXPECT_EQ(comread(1, 4, in), 2);
    EXPECT_EQ(in[1], 'q');
    closecomport(1);
    EXPECT_EQ(inp(0xA1) & 0x08, 0x08);
}

TEST(SerialDriver, ClosingAPortNeverOpenedDoesNothingAndReopeningKeepsTheExitList)
{
    SerialPC pc("loop");
    PC_HANDLER before = pcgetvector(0x0B);
    closecomport(1);
    EXPECT_EQ(pcgetvector(0x0B), before);
    // Far more opens than the exit list has room for: registered once.
    for (int i = 0; i < 40; i++) {
        opencomport(0);
        closecomport(0);
    }
    opencomport(0);
    opencomport(3);
    closecomports();
    EXPECT_EQ(comports[0].installed, 0);
    EXPECT_EQ(comports[3].installed, 0);
}
