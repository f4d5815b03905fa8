// The modem command layer against the PC's modem: result lines classified
// at their ends, the command length limit, initialisation with its guard
// times, and every result a call can give, with a far modem played by a
// thread on 127.0.0.1.
#include "link/modem.h"
#include "link/serial.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "host/serial.h"
#include "pc/cable.h"
#include "pc/modem.h"
#include "pc/uart.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

// A PC with the timer at 100 Hz and COM1 open at 9600 baud: a modem there,
// or nothing plugged in (the test feeds the port itself).
struct ModemPC {
    std::unique_ptr<TestPC> pc;
    explicit ModemPC(int withmodem, int answer = 0)
    {
        if (withmodem) setenv("KORVA_COM1", "modem", 1);
        if (answer) setenv("KORVA_COM1_ANSWER", "0", 1);
        pc = std::make_unique<TestPC>();
        unsetenv("KORVA_COM1");
        unsetenv("KORVA_COM1_ANSWER");
        if (!withmodem) pcuartfit(0, 4);
        initmemmandefault(50);
        inittimer(100);
        opencomport(0);
        setcomline(0, 9, 0, 0, 3);
    }
};

void feed(const char *text)
{
    uint64_t t = pcclock_us() + 100;
    for (const char *p = text; *p; p++, t += 1042)
        pcuartreceive(0, t, (uint8_t)*p);
}

// The far modem: takes one call and answers as told.
enum FarMode { FAR_ANSWER, FAR_BUSY, FAR_SILENT };
struct FarModem {
    int listener = hostlinklisten(0, 0);
    int conn = -1;
    std::thread thread;
    std::vector<uint8_t> kinds; // records seen after the call
    void start(FarMode mode)
    {
        thread = std::thread([this, mode] {
            conn = hostlinkaccept(listener, 10000);
            HOST_LINKREC call{};
            if (conn < 0 || hostlinkrecv(conn, &call, 10000) != 1) return;
            uint64_t t = call.time_us;
            // Records in the order of their times: a grant promises that
            // nothing earlier follows.
            std::vector<HOST_LINKREC> reply = {{mode == FAR_BUSY ? REC_BUSY : REC_ACCEPT, t, 0}};
            if (mode == FAR_ANSWER) reply.push_back({REC_ANSWER, t + 3000000, 0});
            if (mode != FAR_BUSY) reply.push_back({REC_GRANT, t + 1000000000ull, 0});
            hostlinksend(conn, reply.data(), (int)reply.size());
            HOST_LINKREC r;
            while (hostlinkrecv(conn, &r, 3000) == 1)
                kinds.push_back(r.kind);
        });
    }
    std::string number() const { return std::to_string(hostlinkport(listener)); }
    ~FarModem()
    {
        if (thread.joinable()) thread.join();
        hostlinkclose(conn);
        hostlinkclose(listener);
    }
};

// The result of a command, read as the layer reads it.
int command(const std::string &text, int ticks = 150)
{
    EXPECT_EQ(sendmodemcommand(0, text.c_str(), 0), 1) << text;
    return readmodemresponse(0, ticks);
}

// The first result that ends a wait for a call (neither OK nor RING).
int waitresult(int ticks)
{
    for (int i = 0; i < ticks / 25 + 1; i++) {
        int code = readmodemresponse(0, 25);
        if (code != -1 && code != 0 && code != 2) return code;
    }
    return -1;
}

} // namespace

TEST(ModemResponse, ResultsAreMatchedAtTheLineEnd)
{
    ModemPC pc(0);
    struct Case {
        const char *line;
        int code;
    };
    for (Case c : {Case{"\r\nCONNECT 9600/ARQ\r\n", 17}, Case{"\r\nCONNECT 9600\r\n", 13},
                   Case{"\r\nCONNECT 14400/ARQ/HST\r\n", 36}, Case{"\r\nCONNECT\r\n", 1},
                   Case{"\r\nNO DIALTONE\r\n", 6}, Case{"\r\nNO DIAL TONE\r\n", 6},
                   Case{"\r\nBUSY\r\n", 7}, Case{"\r\nOK\r\n", 0}}) {
        comflushrx(0);
        feed(c.line);
        EXPECT_EQ(readmodemresponse(0, 25), c.code) << c.line + 2;
    }
    EXPECT_EQ(numericseen, 0);
}

TEST(ModemResponse, PlainNumbersCountOnceANumericResultWasSeen)
{
    ModemPC pc(0);
    feed("\r12\r");
    EXPECT_EQ(readmodemresponse(0, 25), -1); // the line ran out without a match
    comflushrx(0);
    feed("\r0\r");
    EXPECT_EQ(readmodemresponse(0, 25), 0);
    EXPECT_EQ(numericseen, 1);
    feed("\r12\r");
    EXPECT_EQ(readmodemresponse(0, 25), 1);
    feed("\r7\r");
    EXPECT_EQ(readmodemresponse(0, 25), 7);
    // 41 characters without a result end the read.
    feed("\rxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r");
    EXPECT_EQ(readmodemresponse(0, 25), -1);
}

TEST(Modem, InitTakesTheGuardTimesAndAnswersOk)
{
    ModemPC pc(1);
    uint32_t start = gettimerticks();
    EXPECT_EQ(initmodem(0, "ATZS7=60S11=55"), 0);
    int32_t took = getticksince(start);
    // Two guard times of 105 ticks, and a drain of 20 ticks before each of
    // the six commands.
    EXPECT_GE(took, 330);
    EXPECT_LT(took, 380);
    EXPECT_EQ(initmodem(0, "ATJ"), 4); // ERROR for the init string
}

TEST(Modem, CommandOf79IsSentAnd80Refused)
{
    ModemPC pc(1);
    std::string ok = "AT";
    while (ok.size() < 77)
        ok += "E1";
    ok += "Q";
    ASSERT_EQ(ok.size(), 79u);
    EXPECT_EQ(command(ok), 0);
    std::string toolong = ok + "0";
    EXPECT_EQ(sendmodemcommand(0, toolong.c_str(), 0), 0);
    EXPECT_EQ(readmodemresponse(0, 25), -1); // nothing was sent
}

TEST(Modem, ResultsOfCommandsAndCalls)
{
    ModemPC pc(1);
    EXPECT_EQ(command("AT"), 0);
    EXPECT_EQ(command("ATJ"), 4);
    EXPECT_EQ(command("ATS7?"), 0);
    EXPECT_EQ(command("ATDT"), 6);
    int nobody = hostlinklisten(0, 0);
    std::string freeport = std::to_string(hostlinkport(nobody));
    hostlinkclose(nobody);
    EXPECT_EQ(command("ATDT" + freeport), 3);
    {
        FarModem far;
        far.start(FAR_BUSY);
        EXPECT_EQ(command("ATDT" + far.number()), 7);
    }
    {
        FarModem far;
        far.start(FAR_SILENT);
        ASSERT_EQ(sendmodemcommand(0, ("ATS7=2DT" + far.number()).c_str(), 1), 1);
        EXPECT_EQ(waitresult(400), 8);
    }
    {
        FarModem far;
        far.start(FAR_ANSWER);
        ASSERT_EQ(sendmodemcommand(0, ("ATS7=50DT127.0.0.1:" + far.number()).c_str(), 1), 1);
        EXPECT_EQ(waitresult(1000), 13);
        EXPECT_NE(comcarrier(0), 0);
        // Escape to command mode on line, back with ATO, then hang up: the
        // far side is told.
        EXPECT_EQ(modemattention(0), 1);
        EXPECT_EQ(command("ATO"), 13);
        EXPECT_EQ(hangupmodem(0), 0);
        EXPECT_EQ(comcarrier(0), 0);
        far.thread.join();
        ASSERT_FALSE(far.kinds.empty());
        EXPECT_EQ(far.kinds.back(), REC_HANGUP);
    }
    EXPECT_EQ(command("ATX0V0"), 0);
    {
        FarModem far;
        far.start(FAR_ANSWER);
        ASSERT_EQ(sendmodemcommand(0, ("ATDT" + far.number()).c_str(), 1), 1);
        EXPECT_EQ(waitresult(1000), 1); // plain CONNECT, as the number 1
        EXPECT_EQ(numericseen, 1);
    }
}

TEST(Modem, IncomingCallRingsAndIsAnsweredOnS0)
{
    ModemPC pc(1, 1);
    int port = pcmodemanswerport(0);
    ASSERT_GT(port, 0);
    EXPECT_EQ(command("ATS0=2"), 0);
    std::vector<uint8_t> kinds;
    // The call is placed before the PC's clock runs on.
    int h = hostlinkconnect("127.0.0.1", port, 5000);
    HOST_LINKREC call[2] = {{REC_CALL, 0, 0}, {REC_GRANT, 1000000000ull, 0}};
    hostlinksend(h, call, 2);
    std::thread caller([&] {
        HOST_LINKREC r;
        while (hostlinkrecv(h, &r, 3000) == 1)
            kinds.push_back(r.kind);
        hostlinkclose(h);
    });
    EXPECT_EQ(readmodemresponse(0, 500), 2);
    EXPECT_EQ(readmodemresponse(0, 700), 2);
    EXPECT_EQ(waitresult(500), 13);
    EXPECT_NE(comcarrier(0), 0);
    dropdtr(0); // hangs up
    waitticks(5);
    EXPECT_EQ(comcarrier(0), 0);
    caller.join();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], REC_ACCEPT);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), REC_ANSWER), kinds.end());
    EXPECT_EQ(kinds.back(), REC_HANGUP);
}

TEST(Modem, FarHangUpGivesNoCarrierAndDropsTheCarrier)
{
    ModemPC pc(1);
    FarModem far;
    far.thread = std::thread([&] {
        far.conn = hostlinkaccept(far.listener, 10000);
        HOST_LINKREC call{};
        if (far.conn < 0 || hostlinkrecv(far.conn, &call, 10000) != 1) return;
        uint64_t t = call.time_us;
        HOST_LINKREC reply[4] = {{REC_ACCEPT, t, 0},
                                 {REC_ANSWER, t + 1000000, 0},
                                 {REC_HANGUP, t + 6000000, 0},
                                 {REC_GRANT, t + 1000000000ull, 0}};
        hostlinksend(far.conn, reply, 4);
    });
    ASSERT_EQ(sendmodemcommand(0, ("ATDT" + far.number()).c_str(), 1), 1);
    EXPECT_EQ(waitresult(500), 13);
    EXPECT_NE(comcarrier(0), 0);
    EXPECT_EQ(readmodemresponse(0, 500), 3);
    EXPECT_EQ(comcarrier(0), 0);
}

TEST(Modem, OnlineCommandModeHoldsTheFarSidesStreamBack)
{
    ModemPC pc(1);
    FarModem far;
    far.thread = std::thread([&] {
        far.conn = hostlinkaccept(far.listener, 10000);
        HOST_LINKREC call{};
        if (far.conn < 0 || hostlinkrecv(far.conn, &call, 10000) != 1) return;
        uint64_t t = call.time_us;
        std::vector<HOST_LINKREC> out = {{REC_ACCEPT, t, 0}, {REC_ANSWER, t + 1000000, 0}};
        // A stream without a pause from 4 s on, for 20 s.
        for (uint64_t i = 0; i < 19200; i++)
            out.push_back({REC_BYTE, t + 4000000 + i * 1042, 'x'});
        out.push_back({REC_GRANT, t + 1000000000ull, 0});
        hostlinksend(far.conn, out.data(), (int)out.size());
        HOST_LINKREC r;
        while (hostlinkrecv(far.conn, &r, 3000) == 1) {
        }
    });
    ASSERT_EQ(sendmodemcommand(0, ("ATDT" + far.number()).c_str(), 1), 1);
    EXPECT_EQ(waitresult(500), 13);
    waitticks(200);
    EXPECT_GT(comports[0].rxcount, 0); // the stream flows
    // On line in command mode the stream stops: the drain ends, the echo
    // and the result are the modem's own.
    uint32_t start = gettimerticks();
    EXPECT_EQ(modemattention(0), 1);
    EXPECT_LT(getticksince(start), 300);
    waitticks(50); // what the FIFO still held
    comflushrx(0);
    waitticks(50);
    EXPECT_EQ(comports[0].rxcount, 0);
    EXPECT_EQ(command("ATO"), 13);
    waitticks(50);
    uint8_t in[8];
    EXPECT_GT(comread(0, 8, in), 1);
    EXPECT_EQ(in[0], '\n'); // the end of the result line, then the stream again
    EXPECT_EQ(in[1], 'x');
}
