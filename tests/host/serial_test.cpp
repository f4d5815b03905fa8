// Host sockets of the serial lines: records across a connection on
// 127.0.0.1, a bounded wait that ends without a record, and a closed peer.
#include "host/serial.h"

#include <gtest/gtest.h>

TEST(HostLink, RecordsCrossAndTheEndIsSeen)
{
    int listener = hostlinklisten(0, 0);
    ASSERT_GE(listener, 0);
    int port = hostlinkport(listener);
    ASSERT_GT(port, 0);
    int a = hostlinkconnect("127.0.0.1", port, 2000);
    int b = hostlinkaccept(listener, 2000);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    HOST_LINKREC out[2] = {{'B', 0x0102030405060708ull, 0xAB}, {'G', 77, 0}};
    ASSERT_EQ(hostlinksend(a, out, 2), 1);
    HOST_LINKREC in{};
    ASSERT_EQ(hostlinkrecv(b, &in, 2000), 1);
    EXPECT_EQ(in.kind, 'B');
    EXPECT_EQ((uint64_t)in.time_us, 0x0102030405060708ull);
    EXPECT_EQ(in.value, 0xAB);
    ASSERT_EQ(hostlinkrecv(b, &in, 2000), 1);
    EXPECT_EQ((uint64_t)in.time_us, 77u);
    EXPECT_EQ(hostlinkrecv(b, &in, 20), 0); // nothing more within the wait
    hostlinkclose(a);
    EXPECT_EQ(hostlinkrecv(b, &in, 2000), -1);
    EXPECT_EQ(hostlinksend(b, out, 1) && hostlinksend(b, out, 1) && hostlinksend(b, out, 1), 0);
    hostlinkclose(b);
    hostlinkclose(listener);
}

TEST(HostLink, ConnectToNobodyGivesUpAfterItsWait)
{
    int listener = hostlinklisten(0, 0);
    int port = hostlinkport(listener);
    hostlinkclose(listener); // the port is free again: nobody listens there
    EXPECT_EQ(hostlinkconnect("127.0.0.1", port, 100), -1);
}
