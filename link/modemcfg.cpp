// modemcfg.cpp - the modem profiles, the user's link settings and their
// texts, the dial directory and the parameters the line is opened with.
#include "link/modemcfg.h"
#include "link/serial.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "game/fetext.h"
#include "game/paths.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

// The user's eight choices, one word for each setting field; what LoadModemConfig reads from
// "custom.cfg" and SaveModemConfig writes back.
LINK_SETTINGS linksettings;
LINK_PARAMS linkparams;
MODEM_PROFILE *modemprofiles;
int32_t nummodemprofiles;
char *dialdirectory;
int32_t dialdirchanged;

namespace
{

// Profile 0, COM 1, 9600, IRQ 4, tone, on.
constexpr LINK_SETTINGS DEFAULTSETTINGS = {{0, 0, 0, 1, 0, 0, 1, 1}};
// How many values each setting takes, its values running 0 to count minus 1; choices() replaces
// the profile's 0 with the profile count, and the two text fields' 40 only bounds their words when
// "custom.cfg" is checked.
constexpr int32_t CHOICES[NUMLINKSETTINGS] = {0, 4, 5, 6, 40, 40, 2, 2};
const char *const COMTEXTS[4] = {"COM 1", "COM 2", "COM 3", "COM 4"};
const char *const SPEEDTEXTS[5] = {"9600", "14400", "19200", "28800", "57600"};
const char *const IRQTEXTS[6] = {"IRQ 3", "IRQ 4", "IRQ 5", "IRQ 7", "IRQ 10", "IRQ 11"};
// The line for each IRQ choice, in the order of IRQTEXTS.
constexpr int32_t IRQLINES[6] = {3, 4, 5, 7, 10, 11};
constexpr int32_t FET_TONE = 164, FET_PULSE = 165, FET_ON = 166, FET_OFF = 167;
// A profile's speedcode is the speed choice plus this, so the built-in profile's 9 is choice 0,
// "9600".
constexpr int32_t SPEEDCODEBASE = 9;

// The line's number before the directory gives one: the modem on this
// machine's own port 2701.
const char DEFAULTPHONE[] = "127.0.0.1:2701";

// Without a "modems.cfg" the direct cable is still there.
MODEM_PROFILE builtinprofile = {"Direct Cable", "", "", SPEEDCODEBASE};

// What LoadModemConfig falls back to when "custom.cfg" is missing or refused; SaveModemConfig sets
// it.
LINK_SETTINGS savedsettings;
// Always 0 or 1, through SetAnswerSide's mask.
int32_t answerside;
int profilesloaded;   // the profile block is in memory (or the built-in one)
int profilesreserved; // the profile block came from the memory manager

// With profilesloaded cleared, the next LoadModemConfig reads the files again.
void resetmodemcfg()
{
    linksettings = DEFAULTSETTINGS;
    savedsettings = DEFAULTSETTINGS;
    linkparams = LINK_PARAMS{};
    // The copy takes the terminator with it.
    std::memcpy(linkparams.phone, DEFAULTPHONE, sizeof DEFAULTPHONE);
    std::strcpy(linkparams.init, "ATZ");
    std::strcpy(linkparams.dialprefix, "ATD");
    modemprofiles = nullptr;
    nummodemprofiles = 0;
    dialdirectory = nullptr;
    dialdirchanged = 0;
    answerside = 0;
    profilesloaded = profilesreserved = 0;
}
PC_RESET modemcfgreset(resetmodemcfg);

// A text of a file or the user, copied terminated into size bytes.
void copytext(char *to, const char *from, size_t size)
{
    // At most size minus 1 bytes are taken and the rest is zeroed, so the last byte is always 0;
    // "ATZ" into 40 bytes gives 3 bytes and 37 zeros. size must be at least 1.
    size_t n = strnlen(from, size - 1);
    std::memcpy(to, from, n);
    std::memset(to + n, 0, size - n);
}

MODEM_PROFILE *currentprofile()
{
    int32_t p = linksettings.values[LSET_PROFILE];
    // The setters write into the profile this returns, so with no loaded profile their edits go
    // into the built-in one.
    if (!modemprofiles || p < 0 || p >= nummodemprofiles) return &builtinprofile;
    return &modemprofiles[p];
}

int32_t choices(int32_t index)
{
    // At least 1, so the wrap in SetLinkSetting never divides by zero.
    return index == LSET_PROFILE ? (nummodemprofiles > 0 ? nummodemprofiles : 1) : CHOICES[index];
}

// A settings file is taken only whole and with every word among its
// choices; else the settings stay as they were.
int takesettings(const void *data, int32_t length)
{
    // Only exactly 32 bytes are taken.
    if (!data || length != (int32_t)sizeof(LINK_SETTINGS)) return 0;
    LINK_SETTINGS s;
    std::memcpy(&s, data, sizeof s);
    for (int32_t i = 0; i < NUMLINKSETTINGS; i++)
        if (s.values[i] < 0 || s.values[i] >= choices(i)) return 0;
    linksettings = s;
    return 1;
}

// Each file is read as its newest whole copy: a save cut off between its
// renames leaves that copy beside the name, and read as missing the
// built-in profile and the saved settings would be written over it.
void loadprofiles()
{
    MEM_BLOCK *block = loadsavedfile(MakeModemPath("modems.cfg"), 0);
    // Whole profiles only: a 300-byte file gives 2 profiles and its last 52 bytes are ignored;
    // under 124 bytes gives none.
    int32_t count = block ? block->requested / (int32_t)sizeof(MODEM_PROFILE) : 0;
    if (count <= 0) {
        if (block) freememblock(block);
        modemprofiles = &builtinprofile;
        nummodemprofiles = 1;
        // Keeps FreeModemProfiles from freeing the built-in profile.
        profilesreserved = 0;
        return;
    }
    modemprofiles = (MODEM_PROFILE *)getmemaddress(block);
    nummodemprofiles = count;
    profilesreserved = 1;
    for (int32_t i = 0; i < count; i++) {
        MODEM_PROFILE &p = modemprofiles[i];
        // Each text is cut at its last byte, whatever the file held.
        p.name[sizeof p.name - 1] = p.init[sizeof p.init - 1] = 0;
        p.dialprefix[sizeof p.dialprefix - 1] = 0;
    }
}

} // namespace

void LoadModemConfig()
{
    // Once until FreeModemProfiles clears the flag.
    if (profilesloaded) return;
    profilesloaded = 1;
    loadprofiles();
    MEM_BLOCK *block = loadsavedfile(MakeModemPath("custom.cfg"), 0);
    int taken = block && takesettings(getmemaddress(block), block->requested);
    if (block) freememblock(block);
    if (!taken) linksettings = savedsettings;
    // Needed for the fallback: savedsettings went unchecked against the count just loaded.
    if (linksettings.values[LSET_PROFILE] >= nummodemprofiles)
        linksettings.values[LSET_PROFILE] = 0;
    BuildLinkParams();
}

void BuildLinkParams()
{
    const LINK_SETTINGS &s = linksettings;
    const MODEM_PROFILE *p = currentprofile();
    linkparams.comport = s.values[LSET_COMPORT];
    linkparams.baudindex = 9; // the line runs at 9600 whatever is chosen
    linkparams.unused0 = 1;
    linkparams.answer = answerside;
    // Profile 0 counts as the direct cable, the built-in one among them.
    linkparams.direct = s.values[LSET_PROFILE] == 0;
    linkparams.timed = 1;
    linkparams.unused1 = 0;
    linkparams.owntick = 1;
    linkparams.unused2 = linkparams.unused3 = 1;
    int32_t irq = s.values[LSET_IRQ];
    // An IRQ choice out of range gives IRQ 4, as its text does.
    linkparams.irq = IRQLINES[irq >= 0 && irq < 6 ? irq : 1];
    linkparams.tone = s.values[LSET_TONE];
    linkparams.unused4 = 1;
    linkparams.profile = s.values[LSET_PROFILE];
    // Texts come from the profile on each build, so edits to them reach the line only when this
    // runs again.
    copytext(linkparams.init, p->init, sizeof linkparams.init);
    copytext(linkparams.dialprefix, p->dialprefix, sizeof linkparams.dialprefix);
}

int SaveModemConfig()
{
    // Taken even when the writes below fail.
    savedsettings = linksettings;
    // Nothing is written before LoadModemConfig; once it has run, a file with only the built-in
    // profile is written too.
    if (!modemprofiles) return 0;
    if (!savefilequiet(MakeModemPath("modems.cfg"), modemprofiles,
                       nummodemprofiles * (int32_t)sizeof(MODEM_PROFILE)))
        return 0;
    // "custom.cfg" is tried only after "modems.cfg" was written.
    return savefilequiet(MakeModemPath("custom.cfg"), &linksettings, sizeof linksettings) ? 1 : 0;
}

void FreeModemProfiles()
{
    if (profilesreserved && modemprofiles) freemem(modemprofiles);
    modemprofiles = nullptr;
    nummodemprofiles = 0;
    profilesloaded = profilesreserved = 0;
}

int32_t GetLinkSetting(int32_t index)
{
    // An index out of range reads as 0.
    if (index < 0 || index >= NUMLINKSETTINGS) return 0;
    return linksettings.values[index];
}

void SetLinkSetting(int32_t index, intptr_t value)
{
    if (index < 0 || index >= NUMLINKSETTINGS) return;
    // The two texts go into the current profile, not linksettings; both fields are 40 bytes.
    if (index == LSET_INIT || index == LSET_DIALPREFIX) {
        MODEM_PROFILE *p = currentprofile();
        char *to = index == LSET_INIT ? p->init : p->dialprefix;
        copytext(to, (const char *)value, sizeof p->init);
        return;
    }
    // The value wraps: with 5 speeds, 5 becomes 5 % 5 = 0 and -1 becomes 4.
    int32_t n = choices(index);
    int32_t v = (int32_t)value;
    if (v > n) v = 0;
    if (v < 0) v = n - 1;
    linksettings.values[index] = v % n;
    // The profile's speedcode follows: speed choice 2 gives 11.
    if (index == LSET_SPEED)
        currentprofile()->speedcode = linksettings.values[index] + SPEEDCODEBASE;
}

void NextLinkSetting(int32_t index)
{
    if (index >= 0 && index < NUMLINKSETTINGS) SetLinkSetting(index, GetLinkSetting(index) + 1);
}

void PrevLinkSetting(int32_t index)
{
    if (index >= 0 && index < NUMLINKSETTINGS) SetLinkSetting(index, GetLinkSetting(index) - 1);
}

char *GetSettingText(int32_t index, char *buffer)
{
    const char *text = "";
    const MODEM_PROFILE *p = currentprofile();
    int32_t v = GetLinkSetting(index);
    // With the direct cable the tone and on/off fields show nothing.
    int direct = linksettings.values[LSET_PROFILE] == 0;
    switch (index) {
    case LSET_PROFILE: text = p->name; break;
    case LSET_COMPORT: text = COMTEXTS[v & 3]; break;
    case LSET_SPEED: text = SPEEDTEXTS[v >= 0 && v < 5 ? v : 0]; break;
    case LSET_IRQ: text = IRQTEXTS[v >= 0 && v < 6 ? v : 1]; break;
    case LSET_INIT: text = p->init; break;
    case LSET_DIALPREFIX: text = p->dialprefix; break;
    case LSET_TONE: text = direct ? "" : FE_GetText(v ? FET_TONE : FET_PULSE); break;
    case LSET_ONOFF: text = direct ? "" : FE_GetText(v ? FET_ON : FET_OFF); break;
    }
    // Cut to 39 characters and a terminator.
    copytext(buffer, text, SETTINGTEXTSIZE);
    return buffer;
}

void BuildSettingTexts(char *table)
{
    // table must hold 8 × 40 = 320 bytes.
    for (int32_t i = 0; i < NUMLINKSETTINGS; i++)
        GetSettingText(i, table + i * SETTINGTEXTSIZE);
}

void SetPhoneNumber(const char *number)
{
    copytext(linkparams.phone, number, sizeof linkparams.phone);
}

int32_t SetAnswerSide(int32_t side)
{
    // Only the low bit counts: 3 gives 1, 2 gives 0.
    answerside = side & 1;
    linkparams.answer = answerside;
    return answerside;
}

int32_t GetAnswerSide()
{
    return answerside;
}

int LinkPortFitted()
{
    // The port masked to 0-3, the COM 1-4 of the settings.
    return comportfitted(linkparams.comport & 3);
}

int OpenSerialLink()
{
    return OpenSerial(&linkparams);
}

void LoadDialDirectory()
{
    // Reserved once and kept across loads until FreeDialDirectory.
    if (!dialdirectory) dialdirectory = (char *)reservememadr("DIALDIR", DIALDIRSIZE, 0);
    std::memset(dialdirectory, 0, DIALDIRSIZE);
    MEM_BLOCK *block = loadsavedfile(MakeModemPath("direct.cfg"), 0);
    if (block) {
        // Bytes past 640 are ignored; a shorter file leaves the rest zero.
        int32_t n = block->requested < DIALDIRSIZE ? block->requested : DIALDIRSIZE;
        std::memcpy(dialdirectory, getmemaddress(block), (size_t)n);
        freememblock(block);
    }
    // 20 texts of 32 bytes, ten numbers then ten names, each cut at its last byte.
    for (int32_t i = 0; i < 2 * DIALENTRIES; i++)
        dialdirectory[i * DIALTEXTSIZE + DIALTEXTSIZE - 1] = 0;
    dialdirchanged = 0;
}

void SaveDialDirectory()
{
    // Written only when the flag says the directory changed since it was loaded.
    if (!dialdirectory || !dialdirchanged) return;
    savefilequiet(MakeModemPath("direct.cfg"), dialdirectory, DIALDIRSIZE);
    dialdirchanged = 0;
}

void FreeDialDirectory()
{
    if (dialdirectory) freemem(dialdirectory);
    dialdirectory = nullptr;
}

char *DialNumber(int32_t i)
{
    // Entry 13 wraps to entry 3, at byte 96.
    return dialdirectory + (i % DIALENTRIES) * DIALTEXTSIZE;
}

char *DialName(int32_t i)
{
    // Names begin after the ten numbers, at byte 320.
    return dialdirectory + DIALENTRIES * DIALTEXTSIZE + (i % DIALENTRIES) * DIALTEXTSIZE;
}
