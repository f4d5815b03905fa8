// state.h - the installer's settings and modes: what "INSTALL.DAT" stores,
// the switches of the command line, the disc and destination.
#pragma once
#include <cstdint>

// What ends up in "INSTALL.DAT".
extern int32_t lang_index;     // row of the text tables: 0 English ... 5 Italian
extern int32_t DDrvType;       // sound driver number
extern int16_t souncard;       // row of the sound card list
extern int32_t joypad_4but;    // 4-Button Joypad toggle
extern uint8_t install_type;   // INSTALL_TYPE of the options screen
extern int32_t src_drive;      // disc drive, 0 = A:
extern int32_t CalVideo;       // Hi-Res Videos toggle
extern int32_t CalFeanim;      // Front End Anims toggle
extern int32_t CalPbyPInstall; // PBYP_LEVEL of the options screen

// The installer's own folder with a trailing backslash ("" when started
// from the current folder), and in setup mode the drive letter of the
// current folder, where "INSTALL.DAT" is read and written.
extern char srcpath[68];
extern char CalSetupSrc;

// Modes of the command line.
extern int32_t setup_mode;
extern int32_t reverse_mode;
extern int32_t from_win;
extern int32_t mem_tweak;
extern int32_t mem_dos_kb; // the two sizes of "mem": DOS memory, then RAM
extern int32_t mem_ram_kb;
extern int32_t db_log;    // DOS handle of "C:\KORVADBUG.TXT", 0 none
extern int32_t opencount; // files the installer holds open
extern int32_t installerror;

// The destination: drive (0 = A:) and folder, at most 53 characters.
extern int32_t dest_drive;
extern char destpath[54];

// A line into the "db" log when it is open.
void db_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
