// row.h - the shared pool of row and column tables ("rowtbl"), and the fast
// memory fill.
//
// A table is a run of 32-bit values start, start + step, ... in a chunk of
// the pool; the two words in front of its first value are the chunk's count
// and reference count. Windows of the same geometry share one table.
#pragma once
#include <cstdint>

// A table's values: byte offsets of rows (or columns) from a window's base.
using ROW_TABLE = int32_t;

extern int32_t *rowpool; // the pool, null before initrow
extern int32_t rowspace; // entries of the pool

// Sets the pool's address and size before initrow (the default reserves
// "rowtbl" of 14336 entries).
void setrowspace(int32_t *pool, int32_t entries);
void initrow();
void restorerow();
// The first value of a table start, start + step, ... of count values, shared
// with a table in use that begins alike; null when no chunk fits.
ROW_TABLE *getrowtable(int32_t start, int32_t step, int32_t count);
// Gives back one reference to a table; the last one frees its chunk.
void removewindow(ROW_TABLE *values);

// Fills n bytes with a 32-bit pattern: the pattern's low byte goes to the
// lowest address of each aligned 4-byte word.
void fastfill(void *address, int32_t n, uint32_t pattern);
void fastset(void *address, int32_t n, uint8_t byte);
uint32_t fastsetbyte(uint8_t byte);
void fastzero(void *address, int32_t n);
