// instwrite.cpp - writing "INSTALL.DAT".
#include "instwrite.h"
#include "toolfile.h"

#include <cctype>
#include <cstdlib>

// Copies the settings object's memory byte for byte, so the file follows the field order and size
// that this build gives INSTALL_SETTINGS.
std::vector<uint8_t> installbytes(const INSTALL_SETTINGS &settings)
{
    const uint8_t *p = (const uint8_t *)&settings;
    return std::vector<uint8_t>(p, p + sizeof settings);
}

int writeinstallsettings(const std::string &path, const INSTALL_SETTINGS &settings)
{
    return writehostfile(path, installbytes(settings));
}

namespace
{

// A member pointer lets one loop set any byte field by its option name.
struct FIELD {
    const char *name;
    uint8_t INSTALL_SETTINGS::*field;
};
const FIELD FIELDS[] = {
    {"lang", &INSTALL_SETTINGS::language},   {"sound", &INSTALL_SETTINGS::sounddriver},
    {"pad4", &INSTALL_SETTINGS::joypad4},    {"type", &INSTALL_SETTINGS::insttype},
    {"drive", &INSTALL_SETTINGS::cddrive},   {"hires", &INSTALL_SETTINGS::hiresvideo},
    {"noanims", &INSTALL_SETTINGS::noanims}, {"pbyp", &INSTALL_SETTINGS::pbyplevel},
};

} // namespace

int setinstalloption(INSTALL_SETTINGS &settings, const std::string &option)
{
    size_t eq = option.find('=');
    // An option without '=', or with nothing after it, is refused.
    if (eq == std::string::npos || eq + 1 >= option.size()) return 0;
    std::string name = option.substr(0, eq), value = option.substr(eq + 1);
    for (const FIELD &f : FIELDS) {
        if (name != f.name) continue;
        // Only drive takes a letter: "drive=d" stores 'D' - 'A' + 1 = 4. Digits go on to the
        // number path.
        if (name == "drive" && value.size() == 1 && std::isalpha((unsigned char)value[0])) {
            settings.*f.field = (uint8_t)(std::toupper((unsigned char)value[0]) - 'A' + 1);
            return 1;
        }
        char *end = nullptr;
        long v = std::strtol(value.c_str(), &end, 10);
        // The whole value must be decimal and within 0..255: "lang=3x" stops strtol at x and is
        // refused, as is "lang=256".
        if (*end || v < 0 || v > 255) return 0;
        settings.*f.field = (uint8_t)v;
        return 1;
    }
    return 0;
}
