// debug.h - the debug console on the monochrome page and the library's small
// utilities: random numbers, the processor probe, the descending sort, the
// overlap-safe copy, the date stamp and the frame-rate meter.
#pragma once
#include <cstddef>
#include <cstdint>

extern int32_t debuglevel; // the console writes only at 2 or more

struct DEBUG_CONSOLE {
    uint32_t buffer;    // linear address of the page
    int32_t cursor;     // byte offset into the page
    uint8_t topline;
    uint8_t attribute;
    uint8_t tabwidth;
};
extern DEBUG_CONSOLE debugconsole;

void printdebug(const char *format, ...) __attribute__((format(printf, 1, 2)));
void printdebugat(int x, int y, const char *format, ...) __attribute__((format(printf, 3, 4)));
void writedebug(const char *text);
void scrolldebug();
void cleardebug();
void setdebugtop(int line);
void setdebugattr(int attribute);
void setdebugtab(int width);
void setdebugpage(int page);

extern uint32_t randomstate[6];
uint32_t getrandom();
void setrandomseed(uint32_t seed);

void detectcpu();
void sortdescending(int count, int32_t *keys, int32_t *values);
void blockmove(const void *source, void *destination, int32_t length);
// 1 when the blocks [a, a + alength) and [b, b + blength) share no byte:
// a copy between them may then go in any order.
inline int blocksapart(const void *a, size_t alength, const void *b, size_t blength)
{
    uintptr_t from = (uintptr_t)a, to = (uintptr_t)b;
    return from + alength <= to || to + blength <= from;
}
void getdatestamp(char *datebuf, char *timebuf);

using PRINTFUNCTION = void (*)(int x, int y, const char *format, ...);
int32_t framerate(int x, int y, PRINTFUNCTION print, int seconds);
void resetframerate();
int32_t frameratedebug();
int32_t frameratecount();
// Prints on the screen at the display origin, on a box (drawtextboxf).
int32_t frameratescreen();
