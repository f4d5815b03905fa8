// setupdat.h - "INSTALL.DAT" in setup mode: read at start from the current
// folder of the drive the installer was started from, and written back
// when the menu is left.
#pragma once
#include <cstdint>

// 1 when "INSTALL.DAT" was missing or damaged at the start of setup mode:
// it is then never written back.
extern int32_t setup_damaged;

// The file's name in setup mode: "z:install.dat" with the drive letter of
// CalSetupSrc.
void setup_file_name(char *name, int cap);
// The sound card row of a driver number; -1 for a number no row has.
int card_row(int driver);
// Reads the file into the settings: 1 when read, 0 when missing or damaged
// (a damaged file is named on standard output and left as it is).
int ReadSetup();
// Writes the settings back in setup mode through a temporary file and a
// rename; sets installerror and writes nothing when the file is not there
// (or was damaged). The batch file is the install run's, not built here.
int write_install_dat(const char *folder, int batch);
