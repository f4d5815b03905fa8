// The link's configuration files and settings: custom.cfg's bytes after a
// few changes, the choices wrapping both ways, the setting texts, the
// profiles of modems.cfg (whole records only, a built-in direct cable
// without one), damaged settings files, the parameters of the line, the
// dial directory, and the three files read back after saves cut off.
#include "link/modemcfg.h"
#include "cmn/memman.h"
#include "pc/dosfs.h"
#include "testpc.h"
#include "../cmn/files_faults.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

struct ConfigPC {
    TestPC pc;
    ConfigPC()
    {
        std::filesystem::create_directories(pc.root + "/modem");
        initmemmandefault(50);
    }
};

MODEM_PROFILE profile(const char *name, const char *init, const char *prefix, int32_t code)
{
    MODEM_PROFILE p{};
    std::strncpy(p.name, name, sizeof p.name - 1);
    std::strncpy(p.init, init, sizeof p.init - 1);
    std::strncpy(p.dialprefix, prefix, sizeof p.dialprefix - 1);
    p.speedcode = code;
    return p;
}

std::vector<uint8_t> bytesof(const void *data, size_t n)
{
    const uint8_t *p = (const uint8_t *)data;
    return std::vector<uint8_t>(p, p + n);
}

// Three profiles: the direct cable and two modems.
std::vector<uint8_t> profilesfile(const char *emulatedinit = "ATZS7=60")
{
    MODEM_PROFILE p[3] = {profile("Direct Cable", "", "", 9),
                          profile("Hayes Compatible", "AT&F", "ATD", 9),
                          profile("Emulated Modem", emulatedinit, "ATX3D", 10)};
    return bytesof(p, sizeof p);
}

void writeprofiles(const TestPC &pc, size_t extra = 0)
{
    std::vector<uint8_t> b = profilesfile();
    b.resize(b.size() + extra, 0x55);
    pc.write("modem/modems.cfg", b);
}

std::vector<uint8_t> words(std::initializer_list<int32_t> w)
{
    std::vector<uint8_t> b;
    for (int32_t v : w)
        for (int k = 0; k < 4; k++)
            b.push_back((uint8_t)((uint32_t)v >> (8 * k)));
    return b;
}

std::string text(int32_t index)
{
    char buffer[SETTINGTEXTSIZE];
    return GetSettingText(index, buffer);
}

} // namespace

TEST(ModemConfig, SettingsWrapBothWaysAndCustomCfgHoldsThem)
{
    ConfigPC c;
    writeprofiles(c.pc);
    LoadModemConfig();
    EXPECT_EQ(nummodemprofiles, 3);
    // The defaults: direct cable, COM 1, 9600, IRQ 4, tone, on.
    EXPECT_EQ(text(LSET_PROFILE), "Direct Cable");
    EXPECT_EQ(text(LSET_COMPORT), "COM 1");
    EXPECT_EQ(text(LSET_SPEED), "9600");
    EXPECT_EQ(text(LSET_IRQ), "IRQ 4");
    EXPECT_EQ(text(LSET_TONE), ""); // nothing to dial on a cable
    EXPECT_EQ(text(LSET_ONOFF), "");

    PrevLinkSetting(LSET_COMPORT); // COM 1 down to COM 4
    EXPECT_EQ(text(LSET_COMPORT), "COM 4");
    NextLinkSetting(LSET_COMPORT); // and up to COM 1
    NextLinkSetting(LSET_COMPORT);
    EXPECT_EQ(text(LSET_COMPORT), "COM 2");
    for (int i = 0; i < 4; i++)
        NextLinkSetting(LSET_PROFILE); // 1, 2, 0, 1
    EXPECT_EQ(text(LSET_PROFILE), "Hayes Compatible");
    PrevLinkSetting(LSET_SPEED); // 9600 down to 57600
    EXPECT_EQ(text(LSET_SPEED), "57600");
    EXPECT_EQ(modemprofiles[1].speedcode, 13);
    PrevLinkSetting(LSET_TONE);
    EXPECT_EQ(text(LSET_TONE), "Pulse");
    EXPECT_EQ(text(LSET_ONOFF), "On");
    for (int i = 0; i < 5; i++)
        NextLinkSetting(LSET_IRQ); // 4, 5, 7, 10, 11, 3
    EXPECT_EQ(text(LSET_IRQ), "IRQ 3");
    SetLinkSetting(LSET_COMPORT, 9); // above the choices: the first
    EXPECT_EQ(text(LSET_COMPORT), "COM 1");
    SetLinkSetting(LSET_INIT, (intptr_t) "ATZ&C1");
    EXPECT_EQ(text(LSET_INIT), "ATZ&C1");
    EXPECT_EQ(GetLinkSetting(LSET_INIT), 0);
    EXPECT_EQ(GetLinkSetting(8), 0);

    BuildLinkParams();
    EXPECT_EQ(linkparams.baudindex, 9); // 57600 chosen, 9600 run
    EXPECT_EQ(linkparams.irq, 3);
    EXPECT_EQ(linkparams.direct, 0);
    EXPECT_EQ(linkparams.tone, 0);
    EXPECT_STREQ(linkparams.init, "ATZ&C1");
    EXPECT_STREQ(linkparams.dialprefix, "ATD");

    ASSERT_EQ(SaveModemConfig(), 1);
    EXPECT_EQ(c.pc.read("modem/custom.cfg"), words({1, 0, 4, 0, 0, 0, 0, 1}));
    std::vector<uint8_t> saved = c.pc.read("modem/modems.cfg");
    ASSERT_EQ(saved.size(), 3 * sizeof(MODEM_PROFILE));
    MODEM_PROFILE hayes;
    std::memcpy(&hayes, saved.data() + sizeof(MODEM_PROFILE), sizeof hayes);
    EXPECT_STREQ(hayes.init, "ATZ&C1");
    EXPECT_EQ(hayes.speedcode, 13);

    // Loaded again, the settings come back.
    FreeModemProfiles();
    linksettings = LINK_SETTINGS{};
    LoadModemConfig();
    EXPECT_EQ(text(LSET_PROFILE), "Hayes Compatible");
    EXPECT_EQ(text(LSET_SPEED), "57600");
}

TEST(ModemConfig, ADamagedCustomCfgGivesTheSavedSettings)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"31 bytes", std::vector<uint8_t>(31, 0)},
        {"33 bytes", std::vector<uint8_t>(33, 0)},
        {"a profile past the list", words({3, 0, 0, 0, 0, 0, 1, 1})},
        {"COM 5", words({0, 4, 0, 0, 0, 0, 1, 1})},
        {"a negative IRQ", words({0, 0, 0, -1, 0, 0, 1, 1})},
        {"tone 2", words({0, 0, 0, 0, 0, 0, 2, 1})},
    };
    const int32_t defaults[NUMLINKSETTINGS] = {0, 0, 0, 1, 0, 0, 1, 1};
    for (const Case &k : cases) {
        ConfigPC c;
        writeprofiles(c.pc);
        c.pc.write("modem/custom.cfg", k.bytes);
        LoadModemConfig();
        for (int i = 0; i < NUMLINKSETTINGS; i++)
            EXPECT_EQ(GetLinkSetting(i), defaults[i]) << k.what;
    }
}

TEST(ModemConfig, ProfilesAreWholeRecordsAndWithoutThemADirectCable)
{
    {
        ConfigPC c;
        writeprofiles(c.pc, 100); // and a torn fourth record
        LoadModemConfig();
        EXPECT_EQ(nummodemprofiles, 3);
    }
    for (int size : {-1, 0, 123}) {
        ConfigPC c;
        if (size >= 0) c.pc.write("modem/modems.cfg", std::vector<uint8_t>((size_t)size, 'A'));
        LoadModemConfig();
        EXPECT_EQ(nummodemprofiles, 1) << size;
        EXPECT_EQ(text(LSET_PROFILE), "Direct Cable") << size;
        NextLinkSetting(LSET_PROFILE);
        EXPECT_EQ(GetLinkSetting(LSET_PROFILE), 0);
        BuildLinkParams();
        EXPECT_EQ(linkparams.direct, 1);
        FreeModemProfiles();
    }
    // Texts of the file are cut at their fields' ends.
    ConfigPC c;
    MODEM_PROFILE p;
    std::memset(&p, 'Z', sizeof p);
    c.pc.write("modem/modems.cfg", bytesof(&p, sizeof p));
    LoadModemConfig();
    EXPECT_EQ(text(LSET_PROFILE), std::string(39, 'Z'));
    EXPECT_EQ(text(LSET_INIT), std::string(39, 'Z'));
}

TEST(ModemConfig, PhoneNumbersAndTheDialDirectory)
{
    ConfigPC c;
    LoadModemConfig();
    SetPhoneNumber("0123456789012345678901234567890123456789012");
    EXPECT_EQ(std::string(linkparams.phone), "012345678901234567890123456789012345678");
    EXPECT_EQ(SetAnswerSide(3), 1);
    EXPECT_EQ(GetAnswerSide(), 1);

    LoadDialDirectory();
    ASSERT_NE(dialdirectory, nullptr);
    EXPECT_STREQ(DialName(0), "");
    std::strcpy(DialName(2), "Office");
    std::strcpy(DialNumber(2), "127.0.0.1:4100");
    SaveDialDirectory(); // unchanged: nothing is written
    EXPECT_FALSE(std::filesystem::exists(c.pc.path("modem/direct.cfg")));
    dialdirchanged = 1;
    SaveDialDirectory();
    std::vector<uint8_t> file = c.pc.read("modem/direct.cfg");
    ASSERT_EQ(file.size(), 640u);
    EXPECT_EQ(std::string((const char *)&file[64]), "127.0.0.1:4100");
    EXPECT_EQ(std::string((const char *)&file[320 + 64]), "Office");
    FreeDialDirectory();

    // A long file is cut to the directory, its texts terminated.
    c.pc.write("modem/direct.cfg", std::vector<uint8_t>(700, 'n'));
    LoadDialDirectory();
    EXPECT_EQ(std::string(DialNumber(9)), std::string(31, 'n'));
    EXPECT_EQ(std::string(DialName(9)), std::string(31, 'n'));
    FreeDialDirectory();
}

// A dial directory of one entry, number 1.
std::vector<uint8_t> directoryfile(const char *number)
{
    std::vector<uint8_t> d(DIALDIRSIZE, 0);
    std::memcpy(&d[1 * DIALTEXTSIZE], number, std::strlen(number));
    std::memcpy(&d[320 + 1 * DIALTEXTSIZE], "Office", 6);
    return d;
}

// The power goes after each disk change of the set-up screen's saves over
// older files: the settings ("modems.cfg", then "custom.cfg"), then the
// dial directory. The next start takes the newest whole copy of each (the
// new one once its side file holds its trailer), never the built-in
// profile or the saved settings, and leaves each alone under its name; on
// a disk gone read-only since, it reads them where they lie and changes
// nothing.
TEST(ModemConfig, SavesCutAtEveryStepGiveTheNewestWholeCopies)
{
    const std::vector<uint8_t> oldcustom = words({2, 1, 0, 1, 0, 0, 1, 1});
    const std::vector<uint8_t> newcustom = words({2, 2, 0, 1, 0, 0, 1, 1});
    const char *const names[3] = {"modems.cfg", "custom.cfg", "direct.cfg"};
    for (int readonly = 0; readonly < 2; readonly++)
        for (int k = 0; k <= 3 * SMALLSAVECHANGES; k++) {
            // The changes the save of file f had made when the power went.
            auto made = [k](int f) {
                return std::clamp(k - f * SMALLSAVECHANGES, 0, SMALLSAVECHANGES);
            };
            int saving = k <= SMALLSAVECHANGES ? 0 : (k - 1) / SMALLSAVECHANGES;
            SCOPED_TRACE(std::string(readonly ? "read-only, " : "") + names[saving] +
                         " cut after: " + SMALLSAVECUTS[made(saving)].what);
            ConfigPC c;
            writeprofiles(c.pc);
            c.pc.write("modem/custom.cfg", oldcustom);
            c.pc.write("modem/direct.cfg", directoryfile("127.0.0.1:4100"));
            LoadModemConfig();
            LoadDialDirectory();
            SetLinkSetting(LSET_INIT, (intptr_t) "ATZ&C1"); // the emulated modem's
            NextLinkSetting(LSET_COMPORT);                  // COM 3
            std::strcpy(DialNumber(1), "127.0.0.1:4200");
            dialdirchanged = 1;
            installdosfaults();
            dosfaults.changesleft = k;
            SaveModemConfig();
            SaveDialDirectory();
            dosfaults = DOSFAULTS{};
            FreeDialDirectory();
            FreeModemProfiles();
            const auto cut = c.pc.files("modem");

            c.pc.restart();
            ASSERT_GT(initmemmandefault(50), 0);
            pcsetdrivereadonly('C', readonly);
            LoadModemConfig();
            LoadDialDirectory();
            pcsetdrivereadonly('C', 0);
            const int whole[3] = {SMALLSAVECUTS[made(0)].whole, SMALLSAVECUTS[made(1)].whole,
                                  SMALLSAVECUTS[made(2)].whole};
            EXPECT_EQ(nummodemprofiles, 3);
            EXPECT_EQ(text(LSET_PROFILE), "Emulated Modem");
            EXPECT_EQ(text(LSET_INIT), whole[0] ? "ATZ&C1" : "ATZS7=60");
            EXPECT_EQ(text(LSET_COMPORT), whole[1] ? "COM 3" : "COM 2");
            EXPECT_STREQ(DialNumber(1), whole[2] ? "127.0.0.1:4200" : "127.0.0.1:4100");
            EXPECT_STREQ(DialName(1), "Office");
            if (readonly) {
                EXPECT_EQ(c.pc.files("modem"), cut);
            } else {
                EXPECT_EQ(c.pc.files("modem"),
                          (std::map<std::string, std::vector<uint8_t>>{
                              {"modems.cfg", whole[0] ? profilesfile("ATZ&C1") : profilesfile()},
                              {"custom.cfg", whole[1] ? newcustom : oldcustom},
                              {"direct.cfg",
                               directoryfile(whole[2] ? "127.0.0.1:4200" : "127.0.0.1:4100")},
                          }));
            }
            FreeDialDirectory();
            FreeModemProfiles();
        }
}
