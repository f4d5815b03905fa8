// grip.cpp - the game pads' driver: the file is found through GRIP, PATH
// or C:\GRIP, checked whole before a byte of it runs, copied into DOS
// memory behind a code descriptor of its own and called through its far
// entry point with a function code in AX.
#include "grip.h"
#include "instdat/install.h"

#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "pc/pc.h"

#include <cstdio>
#include <cstring>

GRIP_STATE grip;
int32_t gripactive;
int32_t griploadresult = GRIPLOAD_NOFILE;

namespace
{
// The driver lives in the DOS memory of one run of the PC.
void resetgrip()
{
    grip = GRIP_STATE{};
    gripactive = 0;
    griploadresult = GRIPLOAD_NOFILE;
}
PC_RESET gripreset(resetgrip);
} // namespace

namespace
{

const char GRIPFILE[] = "GRIP.GLL";
const char DEFAULTFOLDER[] = "C:\\GRIP\\";
constexpr int ENUMREFRESHES = 400;
constexpr int FLUSHPOLLS = 25;
constexpr uint16_t CLASS_BUTTONS = 1;
constexpr uint16_t CLASS_AXES = 2;
constexpr int MINBUTTONS = 8;
// The rights of the game's own 32-bit code segment: present, ring 3, code,
// readable, 32-bit, page granular.
constexpr uint16_t CODERIGHTS = 0xC0FB;

// The file is read before the memory manager runs, so it has a buffer of
// its own.
uint8_t filebuffer[GRIPFILEMAX];

// The pad word bit each mask of the button map gives.
const uint32_t mapbits[PADMAPBUTTONS] = {0x10,     0x20,     0x40,    PAD_SELECT,
                                         PAD_BACK, PAD_HELP, PAD_F10, PAD_F9};
// The default map: the driver's buttons for those bits, the same on every pad.
const uint32_t defaultmap[PADMAPBUTTONS] = {4, 8, 16, 32, 64, 128, 1, 2};

int32_t digits(const char *p, int n)
{
    int32_t v = 0;
    for (int i = 0; i < n; i++)
        v = v << 4 | (p[i] & 0x0F);
    return v;
}

int dpmi(REGS *r)
{
    int386(0x31, r, r);
    return r->x.cflag == 0;
}

void freedescriptor(uint16_t selector)
{
    REGS r{};
    r.w.ax = 0x0001;
    r.w.bx = selector;
    dpmi(&r);
}

void freedos(uint16_t selector)
{
    REGS r{};
    r.w.ax = 0x0101;
    r.w.dx = selector;
    dpmi(&r);
}

// A driver function; the registers come back in r.
uint32_t callgrip(uint16_t function, REGS *r)
{
    r->w.ax = function;
    return (uint32_t)pcfarcall(grip.entryselector, grip.entryoffset, r);
}

uint32_t callgrip(uint16_t function, uint8_t slot = 0, uint8_t bl = 0, uint8_t ch = 0,
                  uint8_t cl = 0)
{
    REGS r{};
    r.h.bh = slot;
    r.h.bl = bl;
    r.h.ch = ch;
    r.h.cl = cl;
    return callgrip(function, &r);
}

int refuse(int32_t why)
{
    griploadresult = why;
    return 0;
}

// A code descriptor for the DOS block; 0 when DPMI cannot give one.
uint16_t codedescriptor(uint32_t base, uint32_t bytes)
{
    REGS r{};
    r.w.ax = 0x0000;
    r.w.cx = 1;
    if (!dpmi(&r)) return 0;
    uint16_t sel = r.w.ax;
    uint32_t limit = bytes - 1;
    REGS b{};
    b.w.ax = 0x0007;
    b.w.bx = sel;
    b.w.cx = (uint16_t)(base >> 16);
    b.w.dx = (uint16_t)base;
    REGS l{};
    l.w.ax = 0x0008;
    l.w.bx = sel;
    l.w.cx = (uint16_t)(limit >> 16);
    l.w.dx = (uint16_t)limit;
    REGS a{};
    a.w.ax = 0x0009;
    a.w.bx = sel;
    a.w.cx = CODERIGHTS;
    if (!dpmi(&b) || !dpmi(&l) || !dpmi(&a)) {
        freedescriptor(sel);
        return 0;
    }
    return sel;
}

// The first folder of a list (separated by ';') that holds the file: the
// path in out, 1 when found.
int findinlist(const char *list, char *out, size_t size)
{
    if (!list) return 0;
    while (*list) {
        const char *end = std::strchr(list, ';');
        size_t n = end ? (size_t)(end - list) : std::strlen(list);
        if (n > 0 && n + sizeof GRIPFILE + 1 < size) {
            std::memcpy(out, list, n);
            size_t at = n;
            if (out[at - 1] != '\\' && out[at - 1] != '/' && out[at - 1] != ':') out[at++] = '\\';
            std::snprintf(out + at, size - at, "%s", GRIPFILE);
            if (fileexists(out)) return 1;
        }
        if (!end) break;
        list = end + 1;
    }
    return 0;
}

int findgrip(char *path, size_t size)
{
    if (findinlist(pcgetenv("GRIP"), path, size) || findinlist(pcgetenv("PATH"), path, size))
        return 1;
    std::snprintf(path, size, "%s%s", DEFAULTFOLDER, GRIPFILE);
    if (fileexists(path)) return 1;
    // No install copies the driver: the disc's copy serves an installed game.
    if (cddrive < 1 || cddrive > 26) return 0;
    std::snprintf(path, size, "%c:\\GRIP\\%s", (char)(cddrive + 64), GRIPFILE);
    return fileexists(path);
}

void enumerate()
{
    for (int i = 0; i < ENUMREFRESHES; i++)
        callgrip(GRIP_REFRESH);
    uint32_t slots = callgrip(GRIP_SLOTS);
    grip.activepads = 0;
    for (int pad = 0; pad < NUMPADS; pad++) {
        uint8_t slot = (uint8_t)(pad + 1);
        grip.present[pad] = 0;
        grip.buttons[pad] = 0;
        if (!(slots >> slot & 1)) continue;
        REGS info{};
        info.h.bh = slot;
        info.x.edi = PC_TRANSFER;
        callgrip(GRIP_DEVICEINFO, &info);
        REGS info2{};
        info2.h.bh = slot;
        info2.x.edi = PC_TRANSFER;
        grip.inforesult = (int32_t)callgrip(GRIP_DEVICEINFO2, &info2);
        uint32_t classes = callgrip(GRIP_CLASSES, slot);
        if (classes >> CLASS_BUTTONS & 1)
            grip.buttons[pad] =
                (uint8_t)((callgrip(GRIP_MAXINDEX, slot, CLASS_BUTTONS) & 0xFF) + 1);
        if (grip.buttons[pad] < MINBUTTONS) continue;
        classes = callgrip(GRIP_CLASSES, slot);
        if (!(classes >> CLASS_AXES & 1) ||
            (callgrip(GRIP_MAXINDEX, slot, CLASS_AXES) & 0xFFFF) == 0)
            continue;
        int32_t mx = (int32_t)(callgrip(GRIP_AXISMAX, slot, CLASS_AXES, 0) & 0xFFFF);
        int32_t my = (int32_t)(callgrip(GRIP_AXISMAX, slot, CLASS_AXES, 1) & 0xFFFF);
        grip.xlow[pad] = mx / 2 - mx / 8;
        grip.xhigh[pad] = mx / 2 + mx / 8;
        grip.ylow[pad] = my / 2 - my / 8;
        grip.yhigh[pad] = my / 2 + my / 8;
        grip.present[pad] = 1;
        grip.activepads++;
    }
    for (int pad = 0; pad < NUMPADS; pad++)
        SetButtonMap(pad, defaultmap);
}

uint32_t padword(int pad, int mode)
{
    uint8_t slot = (uint8_t)(pad + 1);
    uint32_t b = callgrip(GRIP_BUTTONS, slot, CLASS_BUTTONS, 0, (uint8_t)(grip.buttons[pad] - 1));
    uint32_t word = 0;
    if (mode == 1) {
        for (int m = 0; m < PADMAPBUTTONS; m++)
            if (b & grip.buttonmap[pad][m]) word |= mapbits[m];
    } else {
        word = b;
    }
    int32_t x = (int32_t)(callgrip(GRIP_AXIS, slot, CLASS_AXES, 0) & 0xFFFF);
    if (x > grip.xhigh[pad])
        word |= 0x04;
    else if (x < grip.xlow[pad])
        word |= 0x08;
    int32_t y = (int32_t)(callgrip(GRIP_AXIS, slot, CLASS_AXES, 1) & 0xFFFF);
    if (y > grip.yhigh[pad])
        word |= 0x01;
    else if (y < grip.ylow[pad])
        word |= 0x02;
    return word;
}

} // namespace

uint8_t GripIntegrity(const uint8_t *body, int32_t size)
{
    uint32_t sum = 0;
    for (int32_t i = 0; i < size; i++)
        sum += body[i];
    return (uint8_t)sum;
}

int InstallGripDriver(const uint8_t *file, int32_t size)
{
    if (grip.loaded) return refuse(GRIPLOAD_LOADED);
    if (size < 16 || file[0] != 'D' || file[1] != 'B') return refuse(GRIPLOAD_BADHEADER);
    const GRIP_FILEHEADER *h = (const GRIP_FILEHEADER *)file;
    int32_t headbytes = digits(h->headlen, 4) * 16;
    int32_t bodybytes = digits(h->bodylen, 4) * 16;
    if (size < headbytes + bodybytes) return refuse(GRIPLOAD_SHORTFILE);
    const uint8_t *body = file + headbytes;
    if (GripIntegrity(body, bodybytes) != (uint8_t)digits(h->integrity, 2))
        return refuse(GRIPLOAD_BADCHECK);
    // The loader writes its words into the body and the entry point must be
    // code of the body: a body without room for either would have the
    // loader write, or the game jump, into whatever memory follows it.
    if (bodybytes < GRIPMINBODY) return refuse(GRIPLOAD_SHORTBODY);
    GRIP_ENTRYINFO info;
    std::memcpy(&info, body, sizeof info);
    if (info.entry >= (uint32_t)bodybytes) return refuse(GRIPLOAD_BADENTRY);

    REGS r{};
    r.w.ax = 0x0100;
    r.w.bx = (uint16_t)(bodybytes / 16);
    if (!dpmi(&r)) return refuse(GRIPLOAD_NOMEMORY);
    grip.dossegment = r.w.ax;
    grip.dosselector = r.w.dx;
    uint32_t base = (uint32_t)grip.dossegment << 4;
    std::memcpy(pcptr(base), body, (size_t)bodybytes);
    grip.codeselector = codedescriptor(base, (uint32_t)bodybytes);
    if (!grip.codeselector) {
        freedos(grip.dosselector);
        return refuse(GRIPLOAD_NOMEMORY);
    }
    grip.entryoffset = info.entry;
    grip.entryselector = grip.codeselector;
    pcpokew(base + GRIPLOADERWORDS, 0);
    pcpokew(base + GRIPLOADERWORDS + 2, 0);
    pcpokew(base + GRIPLOADERWORDS + 4, grip.dosselector);
    pcpokew(base + GRIPLOADERWORDS + 6, 0);
    if (callgrip(GRIP_INIT) == 0) {
        freedescriptor(grip.codeselector);
        freedos(grip.dosselector);
        return refuse(GRIPLOAD_REFUSED);
    }
    grip.loaded = 1;
    griploadresult = GRIPLOAD_OK;
    return 1;
}

void LoadGripDriver()
{
    char path[160];
    if (!findgrip(path, sizeof path)) {
        griploadresult = GRIPLOAD_NOFILE;
        return;
    }
    int32_t handle = 0, offset = 0, size = 0;
    if (!openhandlequiet(path, &handle, &offset, &size)) {
        griploadresult = GRIPLOAD_NOFILE;
        return;
    }
    if (size > GRIPFILEMAX) {
        closehandle(handle);
        griploadresult = GRIPLOAD_TOOLONG;
        return;
    }
    int32_t got = size > 0 ? readhandle(handle, filebuffer, size) : 0;
    closehandle(handle);
    if (got != size) {
        griploadresult = GRIPLOAD_NOFILE;
        return;
    }
    if (InstallGripDriver(filebuffer, size))
        grip.state = 0;
    else
        printdebug("%s: the game-pad driver is refused (%d)\n", path, (int)griploadresult);
}

void InitGrip()
{
    if (grip.initdone) return;
    grip.initdone = 1;
    addexitfunction(ShutdownGrip);
    if (grip.state >= 1) {
        callgrip(GRIP_STOP);
        grip.state = 0;
    }
    if (grip.state >= 0) grip.state = (int16_t)(callgrip(GRIP_START) & 0xFFFF);
    if (grip.state >= 1) enumerate();
}

int IsGripActive()
{
    return grip.state >= 1 && grip.activepads >= 0;
}

void PollGrip(int mode)
{
    if (grip.activepads < 1 || grip.state < 1) return;
    callgrip(GRIP_REFRESH);
    for (int pad = 0; pad < NUMPADS; pad++)
        grip.padword[pad] = grip.present[pad] ? padword(pad, mode) : 0;
}

uint32_t GetPadWord(int pad)
{
    if (pad < 0 || pad >= NUMPADS || !grip.present[pad]) return 0;
    return grip.padword[pad];
}

uint32_t AllPadWords()
{
    uint32_t all = 0;
    for (int pad = 0; pad < NUMPADS; pad++)
        all |= GetPadWord(pad);
    return all;
}

int IsPadPresent(int pad)
{
    return pad >= 0 && pad < NUMPADS && grip.present[pad];
}

void SetButtonMap(int pad, const uint32_t *masks)
{
    if (pad < 0 || pad >= NUMPADS || !masks) return;
    for (int m = 0; m < PADMAPBUTTONS; m++)
        grip.buttonmap[pad][m] = masks[m];
}

void FlushGrip()
{
    for (int i = 0; i < FLUSHPOLLS; i++)
        PollGrip(0);
}

void ShutdownGrip()
{
    if (grip.state >= 1) {
        callgrip(GRIP_STOP);
        grip.state = 0;
    }
    if (grip.state == 0 && grip.loaded) {
        callgrip(GRIP_SHUTDOWN);
        freedescriptor(grip.codeselector);
        freedos(grip.dosselector);
        grip.loaded = 0;
        grip.state = -1;
    }
}
