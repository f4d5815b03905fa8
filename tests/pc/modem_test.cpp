// The modem behind COM1 as the UART sees it: what it echoes and answers to
// each command line, verbose and numeric, quiet, with and without echo.
#include "testpc.h"
#include "pc/uart.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint16_t COM1 = 0x3F8;

struct ModemPC {
    std::unique_ptr<TestPC> pc;
    ModemPC()
    {
        setenv("KORVA_COM1", "modem", 1);
        pc = std::make_unique<TestPC>();
        unsetenv("KORVA_COM1");
        outp(COM1 + 3, 0x83);
        outp(COM1, 12);
        outp(COM1 + 1, 0);
        outp(COM1 + 3, 0x03);
        outp(COM1 + 2, 0x07); // FIFOs on, trigger 1
        outp(COM1 + 4, 0x03); // DTR, RTS
    }
};

// Types the line at the port's pace and returns what came back until the
// modem had been quiet for 50 ms.
std::string transcript(const std::string &typed)
{
    std::string got;
    for (char c : typed) {
        for (int i = 0; i < 1000 && !(inp(COM1 + 5) & 0x20); i++)
            pcidle();
        outp(COM1, (uint8_t)c);
    }
    uint64_t quietfrom = pcclock_us();
    while (pcclock_us() - quietfrom < 50000) {
        if (inp(COM1 + 5) & 1) {
            got += (char)inp(COM1);
            quietfrom = pcclock_us();
        } else {
            pcidle();
        }
    }
    return got;
}

} // namespace

TEST(ModemDevice, CommandLinesAndTheirResults)
{
    ModemPC pc;
    struct Step {
        const char *typed;
        const char *answer;
    };
    // One session: each line runs on the settings the lines before left.
    const Step steps[] = {
        {"AT\r", "AT\r\r\nOK\r\n"},
        {"at&c1 l2 m0 f1\r", "at&c1 l2 m0 f1\r\r\nOK\r\n"},
        {"ATY\r", "ATY\r\r\nERROR\r\n"},
        {"ATX9\r", "ATX9\r\r\nERROR\r\n"},
        {"noise\r", "noise\r"}, // no AT: nothing runs
        {"ATS7=60S7?\r", "ATS7=60S7?\r\r\n060\r\n\r\nOK\r\n"},
        {"ATV0\r", "ATV0\r0\r"},
        {"ATQ1\r", "ATQ1\r"},        // quiet: no result
        {"ATQ0E0\r", "ATQ0E0\r0\r"}, // the echo went before E0 took hold
        {"ATD\r", "6\r"},            // no number: NO DIALTONE
        {"ATX1D\r", "3\r"},          // below X2 it folds into NO CARRIER
        {"ATA\r", "3\r"},            // no call to answer
        {"ATO\r", "4\r"},            // no call to go back to
        {"+++AT\r", "0\r"},          // what comes before AT is noise
        {"ATZ\r", "\r\nOK\r\n"},     // the profile back: verbose, echo on
        {"ATE1\r", "ATE1\r\r\nOK\r\n"},
    };
    for (const Step &s : steps)
        EXPECT_EQ(transcript(s.typed), s.answer) << s.typed;
}

TEST(ModemDevice, BackspaceEditsTheLineAndModemStatusShowsNoCarrier)
{
    ModemPC pc;
    EXPECT_EQ(transcript("ATX\bE1\r"), "ATX\bE1\r\r\nOK\r\n");
    // Powered, ready to send, no carrier.
    EXPECT_EQ(inp(COM1 + 6) & 0xB0, MSR_CTS | MSR_DSR);
}
