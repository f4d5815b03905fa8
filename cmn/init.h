// init.h - the library's configuration and machine state, start-up pieces,
// the exit list, the exit hook and the fatal exit.
#pragma once
#include <cstdint>

struct MEM_BLOCK;
struct WINDOW_HEADER;

using HOOK = void (*)();
using POINTERHOOK = int (*)();

struct SYS_CONFIG {
    int32_t graphicsactive;
    int32_t mousepresent;
    int32_t mousex;
    int32_t mousey;
    int32_t mousebuttons;
    int32_t cursorcount;
    int32_t joystickenabled;
    int32_t screenwidth;
    int32_t screenheight;
    int32_t bitsperpixel;
    int32_t displayx; // display origin; the frame-rate meter prints there
    int32_t displayy;
    int32_t displaywidth;
    int32_t displayheight;
    int32_t cpu386;
    int32_t cpu32bit;
    int32_t cpu486;
    int32_t cpufamily5;
    int32_t cpufamily6;
    int32_t cpuprotected;
    int32_t cpummx;
    int32_t nearlimit;
    int32_t splitline;
    int32_t TIMERHZ;
    int32_t timerdivisor;
    WINDOW_HEADER *backbuffer;
    int32_t palettechanges;
    uint32_t defaultmemflags;
    HOOK cursorhooks[3];
    POINTERHOOK pointerhook;
    HOOK sparehooks[5];
    HOOK exithook;
};
extern SYS_CONFIG sysconfig;

struct FATAL_SOURCE {
    const char *file; // such as "cmn\\memman"; null for none
    int line;
};
extern FATAL_SOURCE fatalsource;
extern const char *fatalmessage;
extern int checkextenderswitch;
extern MEM_BLOCK *savedtextscreen;

// Set at start by the installer: the library runs as the installer's build,
// whose fatal messages name no source module and line, which has no choice
// of the CD stream's request blocks (always 8) and whose stream requests
// stop the program when no block is left.
extern int installerlibrary;

// The exit code the exit hook ends the program with: 0 for a normal quit,
// 2 once fatalerror has run.
extern int exitcode;

// A hook that does nothing (the default of every hook).
void nullhook();

// Fatal exit: shuts the system down, prints the message (printf rules) and
// "FILE %s LINE %d" when fatalsource names a file, then calls the exit hook.
void fatalerror(const char *format, ...) __attribute__((format(printf, 1, 2)));
void setfatalmessage(const char *text);
void setfatalsource(const char *file, int line);
// Every library fatal stop names its source module and line.
#define FATALERROR(source, ...) (setfatalsource(source, __LINE__), fatalerror(__VA_ARGS__))

// The sizes of the extender's file that checkextender accepts; the first
// is the one it names when it refuses.
constexpr int32_t EXTENDERSIZES[] = {265396, 265420, 254556};
int checkextender(int fatal);
int checkextenderquiet();
int checkextenderfatal();

struct TEXT_GEOMETRY {
    int32_t columns;
    int32_t rowsminus1;
    int32_t cursorcolumn;
    int32_t cursorrow;
};
int istextgeometry(const TEXT_GEOMETRY *g);
void readtextgeometry(TEXT_GEOMETRY *g);
void writetextcursor(int column, int row);
MEM_BLOCK *savetextscreen();
void restoretextscreen(MEM_BLOCK *saved);
void savevideomode();
void restorevideomode();
void shutdownsystem();

int addexitfunction(HOOK fn);
void exitlist();

int messagebox(const char *text, int x, int y, int width, int height, int buttonmask);
void exitprompt();
void pauseprompt();
void showstatusmessage(const char *text, int ticks);
void initdebugkeys();

// The library's own palette (8-bit RGB triplets): the sixteen text colours,
// a grey ramp and a colour cube. Start-up loads it before anything else sets
// one, so text in white on black is readable from the first frame.
extern const uint8_t *const builtinpalette; // 768 bytes
// The whole library start-up in its order, at the SYS_CONFIG screen size,
// with the mouse, the debug hot keys and the CRC trailer check.
void initsystem();
// The part of it that a program with its own start-up shares: extender and
// memory, the text screen saved and the graphics mode set (by setmode, or
// at the SYS_CONFIG size when null), text, timer, keyboard and projection.
void startsystem(HOOK setmode);
