// modemcfg.h - the link's configuration: the modem profiles of
// "modems.cfg", the user's choices of "custom.cfg", the dial directory of
// "direct.cfg" and the parameters the serial framing is opened with. The
// three files live in the modem folder.
#pragma once
#include "link/frames.h"

#include <cstdint>

#pragma pack(push, 1)
struct MODEM_PROFILE {
    char name[40];
    char init[40];       // sent after the fixed initialisation
    char dialprefix[40]; // before "T"/"P" and the number
    int32_t speedcode;   // the speed choice + 9
};
// "custom.cfg": eight words, one for each setting field.
struct LINK_SETTINGS {
    int32_t values[8];
};
#pragma pack(pop)
static_assert(sizeof(MODEM_PROFILE) == 124);
static_assert(sizeof(LINK_SETTINGS) == 32);

enum : int32_t {
    LSET_PROFILE = 0,
    LSET_COMPORT = 1,
    LSET_SPEED = 2,
    LSET_IRQ = 3,
    LSET_INIT = 4,
    LSET_DIALPREFIX = 5,
    LSET_TONE = 6,
    LSET_ONOFF = 7,
    NUMLINKSETTINGS = 8,
};
constexpr int32_t SETTINGTEXTSIZE = 40;
constexpr int32_t DIALENTRIES = 10;
constexpr int32_t DIALTEXTSIZE = 32;
constexpr int32_t DIALDIRSIZE = 2 * DIALENTRIES * DIALTEXTSIZE;
constexpr int32_t PHONESIZE = 40;

extern LINK_SETTINGS linksettings;
extern LINK_PARAMS linkparams;
extern MODEM_PROFILE *modemprofiles; // null until LoadModemConfig
extern int32_t nummodemprofiles;
extern char *dialdirectory; // "DIALDIR": numbers, then names
extern int32_t dialdirchanged;

void LoadModemConfig();
void BuildLinkParams();
// 1 when both files were written.
int SaveModemConfig();
void FreeModemProfiles();
int32_t GetLinkSetting(int32_t index);
// value is a number, or for the init string (4) and dial prefix (5) the
// address of a text.
void SetLinkSetting(int32_t index, intptr_t value);
void NextLinkSetting(int32_t index);
void PrevLinkSetting(int32_t index);
char *GetSettingText(int32_t index, char *buffer);
void BuildSettingTexts(char *table);
void SetPhoneNumber(const char *number);
int32_t SetAnswerSide(int32_t side);
int32_t GetAnswerSide();
int OpenSerialLink();
// 1 when a UART answers at the port the settings name.
int LinkPortFitted();
void LoadDialDirectory();
void SaveDialDirectory();
void FreeDialDirectory();
// Entry i's number and name in the directory.
char *DialNumber(int32_t i);
char *DialName(int32_t i);
