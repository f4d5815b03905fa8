// hexedit.h - the debug displays' hex dump and editor of a piece of memory.
#pragma once
#include <cstdint>

// Shows length bytes at address, 16 a line, on the screen or the console;
// the arrows, PgUp, PgDn, Home and End move the cursor, M enters modify mode
// in which 0-9 and A-F type the high then the low nibble of the byte under
// the cursor; ESC leaves modify mode and then the dump. Bytes outside
// [address, address + length) are neither shown nor changed.
void hexdumpeditor(void *address, int32_t length, int target);
// Draws `lines` rows of the dump from byte offset first (a multiple of 16),
// the row holding the cursor highlighted; returns the rows drawn.
int drawhexlines(const uint8_t *address, int32_t length, int32_t first, int32_t cursor, int lines,
                 int target);
