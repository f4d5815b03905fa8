// setupdat.h - "INSTALL.DAT" and "SETUP.BAT": the settings read in setup
// mode from the current folder of the drive the installer was started from
// and written back when the menu is left, and both written by the install
// run.
#pragma once
#include "instdat/install.h"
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
// Writes "SETUP.BAT" (with batch) and "INSTALL.DAT" into folder (a path
// ending in a backslash), the settings through a temporary file and a
// rename; in setup mode the settings go back in place of the file read at
// start, and nothing is written when it was not there (or was damaged).
// installerror is set for a file that could not be written; 1 when the
// settings were written.
int write_install_dat(const char *folder, int batch);
// The three lines that start the installer on the disc in setup mode and
// come back to the install drive; 1 when written.
int write_setup_bat(const char *folder);
// The record of the current settings.
INSTALL_SETTINGS current_settings();
