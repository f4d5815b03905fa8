// setuprec.h - the record of "INSTALL.DAT" as the installer writes it and
// the game reads it: 8 bytes, one a setting, and the ranges the game
// accepts.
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

// Null when every byte lies in the range the game accepts, else what is
// wrong ("LANGUAGE 9 IS NOT 0 TO 5"), in a static buffer.
const char *check_install_settings(const INSTALL_SETTINGS &s);
// The record of the current settings.
INSTALL_SETTINGS current_settings();
