// instwrite.h - the writer of the install settings file "INSTALL.DAT" (8
// bytes, one unsigned byte per field), for tests and the sample disc.
#pragma once
#include "instdat/install.h"

#include <cstdint>
#include <string>
#include <vector>

// The file's 8 bytes.
std::vector<uint8_t> installbytes(const INSTALL_SETTINGS &settings);
// 1 on success; on failure a message naming the file goes to stderr.
int writeinstallsettings(const std::string &path, const INSTALL_SETTINGS &settings);

// Sets one field from "name=value": lang, sound, pad4, type, drive (a
// number 1..26 or a letter A..Z), hires, noanims, pbyp; each value 0..255.
// 1 when the option was understood.
int setinstalloption(INSTALL_SETTINGS &settings, const std::string &option);
