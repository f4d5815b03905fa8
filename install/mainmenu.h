// mainmenu.h - the installer's main menu: README, sound card set-up and
// the install, with the three option toggles; setup mode offers the first
// two rows only.
#pragma once
#include <cstdint>

// Runs the menu until the user leaves it; 13.
int main_menu();
// 20 ticks, then empties the library's key ring and the repeating key
// reader, so a key that closed one screen does not act on the next.
void flush_input();
void draw_main_list(int16_t selected);
// The number of rows the menu offers.
int main_rows();
// The row the menu keys lead to from a row.
int16_t menu_key_row(uint16_t key, int16_t row, int rows);
// What "Install to Hard Drive" runs; the install flow is hooked in by the
// install screens, none until they are there.
extern void (*install_flow)();
// Called by the buttons with the id of every pressed button.
void button_hook(int16_t id);
