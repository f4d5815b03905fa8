// setupdat.h - "INSTALL.DAT" in setup mode: read at start from the current
// folder of the drive the installer was started from, and written back
// when the menu is left. The record's layout and the ranges the game
// accepts are kept here in one place.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct INSTALL_SETTINGS {
    uint8_t language;    // lang_index
    uint8_t sounddriver; // DDrvType
    uint8_t joypad4;     // joypad_4but
    uint8_t insttype;    // install_type
    uint8_t cddrive;     // src_drive + 1 (1 = A:)
    uint8_t hiresvideo;  // CalVideo
    uint8_t noanims;     // 1 when CalFeanim is 0
    uint8_t pbyplevel;   // CalPbyPInstall
};
#pragma pack(pop)
static_assert(sizeof(INSTALL_SETTINGS) == 8);

// 1 when "INSTALL.DAT" was missing or damaged at the start of setup mode:
// it is then never written back.
extern int32_t setup_damaged;

// The file's name in setup mode: "z:install.dat" with the drive letter of
// CalSetupSrc.
void setup_file_name(char *name, int cap);
// Null when every byte lies in the range the game accepts, else what is
// wrong ("LANGUAGE 9 IS NOT 0 TO 5"), in a static buffer.
const char *check_install_settings(const INSTALL_SETTINGS &s);
// The sound card row of a driver number; -1 for a number no row has.
int card_row(int driver);
// Reads the file into the settings: 1 when read, 0 when missing or damaged
// (a damaged file is named on standard output and left as it is).
int ReadSetup();
// Writes the settings back in setup mode through a temporary file and a
// rename; sets installerror and writes nothing when the file is not there
// (or was damaged). The batch file is the install run's, not built here.
int write_install_dat(const char *folder, int batch);
// The record of the current settings.
INSTALL_SETTINGS current_settings();
