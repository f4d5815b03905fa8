// The null-modem cable to another PC: bytes arrive at the time they were
// stamped with, the PC stops at the time the other PC granted and tells it
// how far it has come, control lines cross over, and a peer that goes away
// leaves the lines off.
#include "testpc.h"
#include "pc/cable.h"
#include "pc/uart.h"
#include "host/serial.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

constexpr uint16_t COM1 = 0x3F8;

// The other PC: a socket the PC's COM1 connects to at power-on.
struct Peer {
    int listener = hostlinklisten(0, 0);
    int conn = -1;
    std::string setting() const
    {
        return "tcp:127.0.0.1:" + std::to_string(hostlinkport(listener));
    }
    void accept() { conn = hostlinkaccept(listener, 5000); }
    void send(uint8_t kind, uint64_t t, uint8_t value = 0)
    {
        HOST_LINKREC r{kind, t, value};
        hostlinksend(conn, &r, 1);
    }
    // The next record of the kind, skipping others; kind 0 when none came.
    HOST_LINKREC next(uint8_t kind)
    {
        HOST_LINKREC r{};
        while (hostlinkrecv(conn, &r, 5000) == 1)
            if (r.kind == kind) return r;
        return HOST_LINKREC{};
    }
    ~Peer()
    {
        hostlinkclose(conn);
        hostlinkclose(listener);
    }
};

// Starts a PC with COM1 on the peer's cable, accepting on a thread.
struct CabledPC {
    Peer &peer;
    std::unique_ptr<TestPC> pc;
    explicit CabledPC(Peer &p) : peer(p)
    {
        setenv("KORVA_COM1", peer.setting().c_str(), 1);
        std::thread t([&] { peer.accept(); });
        pc = std::make_unique<TestPC>();
        t.join();
        unsetenv("KORVA_COM1");
        outp(COM1 + 3, 0x83);
        outp(COM1, 12);
        outp(COM1 + 1, 0);
        outp(COM1 + 3, 0x03);
    }
};

uint64_t waitbyte()
{
    for (int i = 0; i < 200000; i++) {
        if (inp(COM1 + 5) & 1) return pcclock_us();
        pcidle();
    }
    return 0;
}

} // namespace

TEST(Cable, ByteArrivesAtItsStampAndTheClockStopsAtTheGrant)
{
    Peer peer;
    ASSERT_GE(peer.listener, 0);
    CabledPC pc(peer);
    ASSERT_GE(peer.conn, 0);
    uint64_t seen_grant = 0;
    std::thread far([&] {
        peer.send(REC_BYTE, 3000, 'k');
        peer.send(REC_GRANT, 5000);
        // The PC runs up to 5000 and waits there, granting up to its next
        // event of its own, at most 10 ms on, plus one character; it goes
        // on once we grant more.
        HOST_LINKREC g;
        do
            g = peer.next(REC_GRANT);
        while (g.kind && (uint64_t)g.time_us < 5000);
        seen_grant = (uint64_t)g.time_us;
        peer.send(REC_GRANT, 1000000);
    });
    uint64_t at = waitbyte();
    EXPECT_EQ(inp(COM1), 'k');
    EXPECT_NEAR((double)at, 3000, 2);
    while (pcclock_us() < 8000)
        pcidle();
    far.join();
    EXPECT_GE(seen_grant, 5000u + 1042u);
    EXPECT_LE(seen_grant, 5000u + 10000u + 1042u);
}

TEST(Cable, BytesSentCarryTheirArrivalTimeAndLinesCrossOver)
{
    Peer peer;
    CabledPC pc(peer);
    ASSERT_GE(peer.conn, 0);
    peer.send(REC_LINES, 100, MCR_DTR);
    peer.send(REC_GRANT, 1000000);
    while (pcclock_us() < 200)
        pcidle();
    EXPECT_EQ(inp(COM1 + 6) & 0xF0, MSR_DSR | MSR_DCD);
    outp(COM1 + 4, MCR_DTR | MCR_RTS);
    uint64_t t = pcclock_us();
    outp(COM1, 0x42);
    EXPECT_EQ(peer.next(REC_LINES).value, 0); // as plugged in at power-on
    EXPECT_EQ(peer.next(REC_LINES).value, MCR_DTR | MCR_RTS);
    HOST_LINKREC b = peer.next(REC_BYTE);
    EXPECT_EQ(b.value, 0x42);
    EXPECT_EQ((uint64_t)b.time_us, t + 1042);
}

TEST(Cable, PeerGoneLeavesTheLinesOff)
{
    Peer peer;
    CabledPC pc(peer);
    ASSERT_GE(peer.conn, 0);
    peer.send(REC_LINES, 10, MCR_DTR | MCR_RTS);
    peer.send(REC_GRANT, 100000);
    while (pcclock_us() < 1500)
        pcidle();
    EXPECT_EQ(inp(COM1 + 6) & 0xB0, MSR_CTS | MSR_DSR | MSR_DCD);
    hostlinkclose(peer.conn);
    peer.conn = -1;
    // Seen when the clock reaches the last grant.
    while (pcclock_us() < 100100)
        pcidle();
    EXPECT_EQ(inp(COM1 + 6) & 0xB0, 0);
    EXPECT_FALSE(pclineup(0));
}
