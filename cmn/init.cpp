// init.cpp - the library's configuration record, the exit list, the exit
// hook and the fatal exit.
#include "init.h"
#include "createw.h"
#include "fastproj.h"
#include "files.h"
#include "getargb.h"
#include "inittmr.h"
#include "keyboard.h"
#include "loadcall.h"
#include "mouse.h"
#include "font/textman.h"
#include "tga/initgrf.h"
#include "memman.h"
#include "row.h"
#include "pc/pc.h"

#include <cstring>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int EXITSLOTS = 32;
HOOK exitfunctions[EXITSLOTS];
int exitcount = 0;
int exitlistregistered = 0;

// The default exit hook: end the program with the exit code in force.
void exitprogram() { pcexit(exitcode); }

constexpr SYS_CONFIG SYSSTART = {
    0,                  // graphics active
    0, 0, 0, 0, 0,      // mouse present, x, y, buttons, cursor count
    0,                  // joystick enabled
    0, 0, 0,            // screen width, height, bits per pixel
    0, 0, 320, 200,     // display origin and the size that remains
    0, 0, 0, 0, 0, 0, 0, // processor flags
    10,                 // near limit of the projection
    240,                // split-screen line
    100,                // TIMERHZ
    11932,              // timer divisor
    nullptr,            // back-buffer window
    0,                  // palette change counter
    0,                  // default memory flags
    {nullhook, nullhook, nullhook},
    nullptr,
    {nullhook, nullhook, nullhook, nullhook, nullhook},
    exitprogram,
};

} // namespace

SYS_CONFIG sysconfig = SYSSTART;
FATAL_SOURCE fatalsource = {nullptr, 0};
int installerlibrary = 0;
const char *fatalmessage = nullptr;
int checkextenderswitch = 1;
MEM_BLOCK *savedtextscreen = nullptr;
int exitcode = 0;

void nullhook() {}

void setfatalmessage(const char *text) { fatalmessage = text; }

void setfatalsource(const char *file, int line)
{
    fatalsource.file = file;
    fatalsource.line = line;
}

int addexitfunction(HOOK fn)
{
    // The run time runs the library's list once, at exit; registering it
    // with the first function keeps the order: everything the library hands
    // back goes after what the program registered with the run time later.
    if (!exitlistregistered) {
        if (pcatexit(exitlist) != 0) return -1;
        exitlistregistered = 1;
    }
    // A registration that does not fit would leave a device or vector taken
    // over at exit; that is a fault of the program, so it stops here.
    if (exitcount >= EXITSLOTS) {
        FATALERROR("cmn\\init", "addexitfunction - EXIT LIST FULL\n");
        return -1;
    }
    exitfunctions[exitcount++] = fn;
    return 0;
}

void exitlist()
{
    // Last registered first, each once, even when one of them stops fatally.
    while (exitcount > 0) {
        HOOK fn = exitfunctions[--exitcount];
        if (fn) fn();
    }
}

void fatalerror(const char *format, ...)
{
    // A fatal stop is a failure: the program ends with code 2, never 0.
    exitcode = 2;
    if (fatalmessage) format = fatalmessage;
    shutdownsystem();
    char text[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    pcfatalmessage(text);
    if (fatalsource.file && !installerlibrary) {
        snprintf(text, sizeof text, "FILE %s LINE %d\r\n", fatalsource.file, fatalsource.line);
        pcfatalmessage(text);
    }
    if (sysconfig.exithook) sysconfig.exithook();
}

int istextgeometry(const TEXT_GEOMETRY *g)
{
    int c = g->columns;
    if (c != 40 && c != 80 && c != 100 && c != 128 && c != 132) return 0;
    if (g->rowsminus1 < 24 || g->rowsminus1 > 66) return 0;
    return g->cursorcolumn >= 0 && g->cursorcolumn <= c;
}

void readtextgeometry(TEXT_GEOMETRY *g)
{
    g->columns = pcpeekw(0x44A);
    g->rowsminus1 = pcpeekb(0x484);
    g->cursorcolumn = pcpeekb(0x450);
    g->cursorrow = pcpeekb(0x451);
}

void writetextcursor(int column, int row)
{
    pcpokeb(0x450, (uint8_t)column);
    pcpokeb(0x451, (uint8_t)row);
}

// The "Save Text" block: the geometry record's size, the screen byte count,
// the geometry, then the screen.
MEM_BLOCK *savetextscreen()
{
    TEXT_GEOMETRY g;
    readtextgeometry(&g);
    if (!istextgeometry(&g)) return nullptr;
    int32_t bytes = g.columns * (g.rowsminus1 + 1) * 2;
    MEM_BLOCK *b = reservememfatal("Save Text", bytes + 24, 0);
    uint8_t *p = (uint8_t *)getmemaddress(b);
    int32_t head[2] = {16, bytes};
    std::memcpy(p, head, 8);
    std::memcpy(p + 8, &g, 16);
    std::memcpy(p + 24, pcptr(PC_TEXTPAGE), (size_t)bytes);
    return b;
}

void restoretextscreen(MEM_BLOCK *saved)
{
    if (!saved) return;
    uint8_t *p = (uint8_t *)getmemaddress(saved);
    int32_t bytes;
    TEXT_GEOMETRY was, now;
    std::memcpy(&bytes, p + 4, 4);
    std::memcpy(&was, p + 8, 16);
    readtextgeometry(&now);
    if (was.cursorrow > now.rowsminus1) was.cursorrow = now.rowsminus1;
    writetextcursor(was.cursorcolumn, was.cursorrow);
    // The page holds 32 KB; a saved screen never exceeds 132 x 67 cells.
    if (bytes > 0 && bytes <= 0x8000) std::memcpy(pcptr(PC_TEXTPAGE), p + 24, (size_t)bytes);
    freememblock(saved);
}

namespace {

struct SAVED_VIDEO {
    int mode; // 0 = nothing saved
    uint8_t equipment;
    int columns;
    int rowsminus1;
};
SAVED_VIDEO savedvideo = {0, 0, 0, 0};

// A new PC's exit list is empty, so the library registers its exit again.
void resetinit()
{
    for (auto &f : exitfunctions) f = nullptr;
    exitcount = 0;
    exitlistregistered = 0;
    sysconfig = SYSSTART;
    fatalsource = {nullptr, 0};
    installerlibrary = 0;
    fatalmessage = nullptr;
    checkextenderswitch = 1;
    savedtextscreen = nullptr;
    exitcode = 0;
    savedvideo = {0, 0, 0, 0};
}
PC_RESET initreset(resetinit);

void video_int(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0)
{
    REGS r{};
    r.w.ax = ax;
    r.w.bx = bx;
    r.w.cx = cx;
    int386(0x10, &r, &r);
}

} // namespace

void savevideomode()
{
    if (savedvideo.mode) return;
    REGS r{};
    r.h.ah = 0x0F;
    int386(0x10, &r, &r);
    // Mode 0 would read as "nothing saved"; a 40-column mono text screen
    // comes back as mode 1, which looks the same.
    savedvideo.mode = r.h.al ? r.h.al : 1;
    savedvideo.equipment = pcpeekb(0x410);
    savedvideo.columns = pcpeekw(0x44A);
    savedvideo.rowsminus1 = pcpeekb(0x484);
    addexitfunction(restorevideomode);
}

void restorevideomode()
{
    if (!savedvideo.mode) return;
    pcpokeb(0x410, savedvideo.equipment);
    int rows = savedvideo.rowsminus1;
    if (savedvideo.mode == 3 && savedvideo.columns == 80 && rows >= 42 && rows <= 49) {
        int fifty = rows == 49;
        video_int(fifty ? 0x1202 : 0x1201, 0x30);
        video_int(0x0003);
        video_int(0x1112, 0x00);
        pcpokew(0x44A, 80);
        pcpokeb(0x484, (uint8_t)(fifty ? 49 : 42));
        pcpokeb(0x485, 8);
        pcpokew(0x460, 0x0507);
        pcpokew(0x44C, fifty ? 8000 : 6880);
        video_int(0x0100, 0, 0x0507);
    } else {
        video_int((uint16_t)savedvideo.mode);
    }
    pcpokeb(0x410, savedvideo.equipment);
    savedvideo.mode = 0;
}

void shutdownsystem()
{
    restorevideomode();
    if (savedtextscreen) {
        restoretextscreen(savedtextscreen);
        savedtextscreen = nullptr;
    }
    restorerow();
    sysconfig.graphicsactive = 0;
}

namespace {


// The extender's file along the DOS PATH, else in the root of C:.
void findextender(char *path, int cap)
{
    const char *list = pcgetenv("PATH");
    while (list && *list) {
        const char *end = list;
        while (*end && *end != ';') end++;
        int len = (int)(end - list);
        if (len > 0 && len < cap - 16) {
            const char *sep = list[len - 1] == '\\' || list[len - 1] == ':' ? "" : "\\";
            snprintf(path, (size_t)cap, "%.*s%s%s", len, list, sep, "DOS4GW.EXE");
            if (fileexists(path)) return;
        }
        list = *end ? end + 1 : end;
    }
    snprintf(path, (size_t)cap, "c:\\%s", "DOS4GW.EXE");
}

} // namespace

int checkextender(int fatal)
{
    char path[160];
    findextender(path, sizeof path);
    // Missing everywhere, the file layer's own stop ("openhandle - c:\DOS4GW.EXE
    // FILE ERROR") would tell a player neither what the file is nor where it
    // was looked for: say both. Either form stops there, as the file layer's
    // stop did.
    if (!fileexists(path)) {
        const char *list = pcgetenv("PATH");
        FATALERROR("cmn\\init",
                   "checkextender - EXTENDER NOT FOUND\nThe game needs the DOS extender DOS4GW.EXE. It is in none of\n"
                   "the folders of PATH (%s) and not in C:\\.\nPut DOS4GW.EXE in one of them, or add its folder to PATH.\n",
                   list && *list ? list : "none");
    }
    int32_t size = getfilesize(path);
    for (int32_t ok : EXTENDERSIZES)
        if (size == ok) return 1;
    if (fatal)
        FATALERROR("cmn\\init",
                   "checkextender - INCORRECT EXTENDER VERSION INSTALLED\nCheck '%s'. Currently %d bytes in size.\nShould be %d bytes.\n",
                   path, size, EXTENDERSIZES[0]);
    return 0;
}

int checkextenderquiet() { return checkextender(0); }

int checkextenderfatal() { return checkextender(1); }

namespace {

// The sixteen colours of the text modes, then greys, then a 6 x 6 x 6 cube.
struct BUILTIN_PALETTE {
    uint8_t rgb[768];
    constexpr BUILTIN_PALETTE() : rgb()
    {
        const uint8_t text[16][3] = {
            {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
            {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
            {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
            {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
        };
        int n = 0;
        for (auto &t : text)
            for (uint8_t v : t) rgb[n++] = v;
        for (int g = 0; g < 24; g++) // entries 16-39: black to white
            for (int k = 0; k < 3; k++) rgb[n++] = (uint8_t)(g * 255 / 23);
        for (int r = 0; r < 6; r++) // entries 40-255
            for (int gr = 0; gr < 6; gr++)
                for (int b = 0; b < 6; b++) {
                    rgb[n++] = (uint8_t)(r * 51);
                    rgb[n++] = (uint8_t)(gr * 51);
                    rgb[n++] = (uint8_t)(b * 51);
                }
    }
};
constexpr BUILTIN_PALETTE builtin;
static_assert(16 * 3 + 24 * 3 + 216 * 3 == 768);

} // namespace

const uint8_t *const builtinpalette = builtin.rgb;

void startsystem(HOOK setmode)
{
    if (checkextenderswitch) checkextenderfatal();
    if (!memmanager.start) initmemmandefault(200);
    if (!sysconfig.graphicsactive) {
        savedtextscreen = savetextscreen();
        addexitfunction(shutdownsystem);
        if (setmode)
            setmode();
        else
            initgraphics(sysconfig.screenwidth, sysconfig.screenheight, sysconfig.bitsperpixel);
    }
    inittextman();
    setpalette8(0, 256, builtinpalette);
    setfont(builtinfont);
    textcolour(findcolour(0xFFFFFFFF), findcolour(0xFF000000));
    setscreenwindow();
    inittimer(sysconfig.TIMERHZ);
    numlockoff();
    installkeyboard();
    setcriticalhandler(nullhook);
    setkeyreader(readkeyfiltered);
    setprojectpdeg(30, 20, sysconfig.screenwidth, sysconfig.screenheight);
    setprojectcentre(0, 0);
    initfastproject();
}

void initsystem()
{
    startsystem(nullptr);
    if (!sysconfig.mousepresent) initmouse();
    initdebugkeys();
    installcrccheck();
}
