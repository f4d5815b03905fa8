// A restart of the PC: the modules' resets run at every start and stop, and
// nothing the last run fitted answers in the next.
#include "testpc.h"

#include <gtest/gtest.h>

namespace
{

int resets = 0;
void countreset() { resets++; }
PC_RESET countingreset(countreset);

int slippedcalls = 0;
void slippedservice(REGS *, SREGS *, int) { slippedcalls++; }

} // namespace

TEST(Restart, StartAndStopRunTheModulesResets)
{
    resets = 0;
    {
        TestPC pc;
        EXPECT_EQ(resets, 1);
        pcstart(TestPC::headlessconfig()); // a start over a running PC stops it first
        EXPECT_EQ(resets, 3);
    }
    EXPECT_EQ(resets, 4);
}

TEST(Restart, AServiceOfTheLastRunIsNotChainedTo)
{
    {
        TestPC pc;
        pcsetservice(0x2F, slippedservice);
        pcsetservice(0x60, slippedservice);
    }
    TestPC pc;
    slippedcalls = 0;
    REGS r{};
    r.x.eax = 0x1600; // not the CD driver's: it passes the call on to what it found
    int386(0x2F, &r, &r);
    int386(0x60, &r, &r);
    EXPECT_EQ(slippedcalls, 0);
}
