// frame.h - the installer's frame: start-up with its memory check and
// shut-down, the DOS critical-error handler, the interrupt hooks that
// filter the keyboard while the BIOS reads keys, and the title and help
// lines most screens show.
#pragma once
#include <cstdint>

extern int32_t mouse_present; // the pointer start-up's answer; 0 no mouse
extern uint16_t harderr_code; // DOS error code of the last critical error
extern int32_t install_ok;    // a completed install: the exits go to its folder

// The interface fonts, whole font files in memory.
extern void *font_large;     // "iart\slick44.ffn"
extern void *font_medium;    // "iart\slick22.ffn"
extern void *font_medium2;   // the same font under its second name
extern void *font_mid_small; // "iart\slick18.ffn"
extern void *font_small;     // "iart\slick14.ffn"

// What start_system demands, in bytes.
constexpr int32_t MINCONVENTIONAL = 300000;
constexpr int32_t MINTOTALMEMORY = 1600000;

// 1 ready, 0 not enough memory (the message printed).
int start_system();
// The memory check of start_system on the probe's figures: 1 passes, 0
// refuses with its message on standard output.
int check_memory(int32_t conventional, int32_t ext);
// Ends the program with exit code 0, in the install folder after a
// completed install.
[[noreturn]] void release_system();

// The answer to a DOS critical error (3 fail, 0 ignore, 2 abort), the code
// kept in harderr_code; install_harderr puts it on INT 24h.
int harderr_handler(uint16_t deverror, uint16_t errorword, uint32_t header);
void install_harderr();

// Keys through the BIOS, behind the installer's keyboard filter, and back.
void use_bios_keyboard();
void use_library_keyboard();
void hook_vectors();
void unhook_vectors();
extern int32_t hooked;

void draw_title();
void draw_help_lines(int16_t y);
void draw_alt_help_line(int16_t y);
