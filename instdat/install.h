// install.h - the install settings: the 8-byte file "INSTALL.DAT" that the
// installer writes and the game reads at start, and the globals it fills.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct INSTALL_SETTINGS {
    uint8_t language;    // 0 English; nonzero selects the second text column
    uint8_t sounddriver; // SOUND_DRIVER_TYPE 0..6; 0 no sound
    uint8_t joypad4;     // four-button pad on the game port
    uint8_t insttype;    // INSTALL_TYPE
    uint8_t cddrive;     // disc drive number, 1 = A:
    uint8_t hiresvideo;  // kept; nothing depends on it
    uint8_t noanims;     // front-end animations off
    uint8_t pbyplevel;   // PBYP_LEVEL
};
#pragma pack(pop)
static_assert(sizeof(INSTALL_SETTINGS) == 8);

enum INSTALL_TYPE : int32_t {
    INSTALL_CDONLY = 0,
    INSTALL_RECOMMENDED = 1,
    INSTALL_MAXIMUM = 2,
    INSTALL_MINIMUM = 3,
    INSTALL_ALLLOCAL = 4, // stadiums and every front-end file local
};

enum PBYP_LEVEL : int32_t {
    PBYP_MINIMUM = 0,
    PBYP_RECOMMENDED = 1,
    PBYP_MAXIMUM = 2,
    PBYP_NONE = 3,
};

extern int32_t instlang;
extern int32_t sounddriver;
extern int32_t joypad4;
extern int32_t insttype;
extern int32_t cddrive;
extern int32_t hiresvideo;
extern int32_t noanims;
extern int32_t pbyplevel;

// The front-end timing words in ticks: how long a screen takes to open or
// close, the wait after a choice is confirmed, how long a chosen carousel
// item shows pressed, the help panel's zoom and one step of a carousel's
// turn. The install settings shorten them when front-end animations are off.
extern int32_t feopenticks;
extern int32_t feconfirmticks;
extern int32_t fepressticks;
extern int32_t fehelpticks;
extern int32_t feturnticks;
// The screens know the last two by the panels' zoom and the carousel's spin.
inline int32_t &fepopticks = fehelpticks;
inline int32_t &fespinticks = feturnticks;

// Null when every byte lies in the range the game accepts, else what is
// wrong ("LANGUAGE 9 IS NOT 0 TO 5"), in a static buffer. The game's reader
// and the installer's setup mode both judge the file by it.
const char *checkinstallsettings(const INSTALL_SETTINGS &s);

// Reads "install.dat" from the current folder: 0 when read, 1 when it
// cannot be opened. A file shorter than 8 bytes gives 0 for the missing
// fields; bytes past the eighth are not read. A value outside what the
// installer writes (a drive outside 1..26 among them, so a file cut before
// the drive byte too) stops the program with a message naming the file and
// the value; should the exit hook return, 2 and no global is changed.
int ReadInstallSettings();
