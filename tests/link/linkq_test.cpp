// The link's queues at start-up and the answers about a link that is not
// up.
#include "link/link.h"
#include "cmn/memman.h"
#include "testpc.h"

#include <gtest/gtest.h>

TEST(LinkQueues, StartUpReservesBothBlocksHighAndEmptiesTheQueues)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(50), 0);
    EXPECT_EQ(InitLinkQueues(), 1);
    EXPECT_EQ(linkqueuesready, 1);
    MEM_BLOCK *pkt = findrammemblockbyname("COMMPKT");
    MEM_BLOCK *blk = findrammemblockbyname("COMMBLK");
    ASSERT_NE(pkt, nullptr);
    ASSERT_NE(blk, nullptr);
    EXPECT_EQ(pkt->requested, 8187);
    EXPECT_EQ(blk->requested, 1024);
    EXPECT_NE(pkt->flags & MB_HIGH, 0u);
    EXPECT_EQ(getmemaddress(pkt), (void *)linkqueues);

    // A second start-up keeps the blocks and empties the queues again.
    linkqueues[1].unread = 5;
    linkqueues[2].entries[7][0] = 0x30;
    EXPECT_EQ(InitLinkQueues(), 1);
    EXPECT_EQ(findrammemblockbyname("COMMPKT"), pkt);
    int32_t unread = linkqueues[1].unread; // a packed field: read by value
    EXPECT_EQ(unread, 0);
    EXPECT_EQ(linkqueues[2].entries[7][0], 0);
}

TEST(LinkQueues, WithoutALinkTheGameIsOnOneMachine)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(50), 0);
    InitLinkQueues();
    EXPECT_EQ(CountLinkMachines(), 1);
    EXPECT_EQ(GetLinkSide(), 0);
    EXPECT_EQ(IsLinkBroken(), 0);
    linkabort = 1;
    EXPECT_EQ(IsLinkBroken(), 1);
}
