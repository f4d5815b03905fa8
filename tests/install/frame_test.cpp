// The frame: the memory check's refusals, the critical-error answers, the
// interrupt hooks and the keyboard filter behind them.
#include "installpc.h"
#include "install/frame.h"
#include "host/headless.h"
#include "pc/intr.h"
#include "onefont.h"

#include <gtest/gtest.h>
#include <string>

TEST(MemoryCheck, RefusesBelowTheLimitsWithTheirFigures)
{
    struct {
        int32_t conventional, ext;
        int passes;
        const char *message;
    } cases[] = {
        {300000, 1300000, 1, ""},
        {299999, 5000000, 0, "Not enough conventional RAM (292 Kb, need 300 Kb)\n"},
        {400000, 1200000, 1, ""}, // exactly 1,600,000 in all
        {400000, 1199999, 0,
         "Cannot run KORVA '97 Installer - have 1599999 bytes, need 1600000 bytes\n\n"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(check_memory(c.conventional, c.ext), c.passes);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    }
}

TEST(CriticalError, FailWhenAllowedElseIgnoreElseAbort)
{
    struct {
        uint16_t deverror, errorword;
        int answer;
    } cases[] = {
        {0x3800, 0x0002, 3}, // fail, retry and ignore allowed: fail
        {0x2000, 0x000C, 0}, // ignore alone
        {0x1000, 0x0000, 2}, // retry alone: abort
        {0x0000, 0x0A02, 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(harderr_handler(c.deverror, c.errorword, 0), c.answer);
        EXPECT_EQ(harderr_code, c.errorword & 0xFF);
    }
}

TEST(Hooks, HookOnceAndUnhookOnlyWhenHooked)
{
    InstallPC pc;
    PC_HANDLER before[4] = {pcgetvector(0x17), pcgetvector(0x09), pcgetvector(0x1B),
                            pcgetvector(0x23)};
    unhook_vectors();
    EXPECT_EQ(pcgetvector(0x09), before[1]);
    hook_vectors();
    PC_HANDLER filter = pcgetvector(0x09);
    EXPECT_NE(filter, before[1]);
    hook_vectors(); // a second time saves nothing over the first
    unhook_vectors();
    EXPECT_EQ(pcgetvector(0x17), before[0]);
    EXPECT_EQ(pcgetvector(0x09), before[1]);
    EXPECT_EQ(pcgetvector(0x1B), before[2]);
    EXPECT_EQ(pcgetvector(0x23), before[3]);
}

// Behind the filter the BIOS never hears Del, NumLock or Scroll Lock; other
// keys reach it and the library's getkey.
TEST(Hooks, TheFilterSwallowsDelNumLockAndScrollLock)
{
    InstallPC pc;
    inittimer(100);
    installkeyboard();
    use_bios_keyboard();
    use_bios_keyboard();
    EXPECT_EQ(hooked, 1);
    std::string error;
    ASSERT_TRUE(
        headlessscript("10 tap del\n+100 tap numlock\n+100 tap scrolllock\n+100 tap b\n", &error))
        << error;
    int key = waitkey();
    EXPECT_EQ(key & 0xFF, 'b');
    use_library_keyboard();
    EXPECT_EQ(hooked, 0);
}

// The interface fonts are checked as they load: a font whose glyph image
// runs past its end (one byte cut) stops the start naming the file, before
// any text is drawn through its tables.
TEST(StartSystem, ADamagedInterfaceFontStopsNamingIt)
{
    const BYTES whole = onecharfont();
    BYTES cut = whole;
    cut.pop_back();
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            for (const char *name : {"slick44.ffn", "slick22.ffn", "slick14.ffn"})
                pc.write(std::string("iart/") + name, whole);
            pc.write("iart/slick18.ffn", cut);
            start_system();
        },
        testing::ExitedWithCode(2),
        "load_font - iart.slick18\\.ffn - GLYPH IMAGE OUTSIDE THE FONT");
}
