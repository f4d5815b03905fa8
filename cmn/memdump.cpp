// memdump.cpp - the dump files of the debug displays.
//
// Writing a dump reserves memory of its own; the memory manager's
// low-water marks are saved before and put back after, so that the dump does
// not change the figures it reports.
#include "memdump.h"
#include "debug.h"
#include "dspout.h"
#include "files.h"
#include "init.h"
#include "memdisp.h"
#include "memman.h"
#include "shape.h"
#include "shapeview.h"
#include "pc/pcmem.h"
#include "pc/services.h"

#include <cstdio>
#include <cstring>

namespace
{

// The disk transfer area of the search lies at the end of the transfer
// buffer, clear of the file names at its start; a find-next must follow its
// find-first before any file transfer moves data through the buffer.
constexpr uint32_t DTA = PC_TRANSFER + PC_TRANSFERSIZE - 64;
// The search pattern is copied into PC memory here so that the interrupt can reach it by linear
// address; findfirstfile rejects paths of 256 characters or more, so the pattern and its zero fit
// in the 255 bytes below the transfer area.
constexpr uint32_t SEARCHNAME = PC_TRANSFER + 1024;
constexpr int STATUSTICKS = 20;

// Holds the text that findfirstfile and findnextfile return, so each search call overwrites the
// previous result.
char foundpath[260];
char searchfolder[260];

// A set carry flag means the search found nothing (more) and gives null; otherwise the search
// folder and the found name are joined in foundpath.
const char *found(const REGS &r)
{
    if (r.x.cflag) return nullptr;
    // Thirteen zeroed bytes, so that a name filling all twelve copied bytes still ends in a zero.
    char name[13] = {};
    std::memcpy(name, pcptr(DTA + 30), 12);
    std::snprintf(foundpath, sizeof foundpath, "%s%s", searchfolder, name);
    return foundpath;
}

struct LOWWATER {
    uint32_t ram, dos;
};

// Callers save the marks before opendump, because opening and writing the file reserve memory that
// would lower them.
LOWWATER savelowwater()
{
    return {memmanager.memlowwaterram, memmanager.memlowwaterdos};
}

void restorelowwater(const LOWWATER &w)
{
    memmanager.memlowwaterram = w.ram;
    memmanager.memlowwaterdos = w.dos;
}

void line(const char *text)
{
    displaytext(DSP_FILE, 0, 0, text);
}

// Opens a free numbered file and shows its name; 0 when it cannot be made.
int32_t opendump(char *name)
{
    // The question marks are replaced first, so the file is created under the first free number
    // and the caller's buffer holds that name.
    freedumpname(name);
    int32_t handle = 0, offset = 0, size = 0;
    createhandle(name, &handle, &offset, &size);
    if (handle && sysconfig.graphicsactive) showstatusmessage(name, STATUSTICKS);
    return handle;
}

// Returns 0 so that a dump function can hand its failure straight back as its own result.
int failed(const char *message)
{
    if (sysconfig.graphicsactive)
        showstatusmessage(message, STATUSTICKS);
    else
        printdebug("%s\n", message);
    return 0;
}

void shapeline(const SHAPE_FILE *file, int32_t size, const SHAPE_ENTRY *entry)
{
    char text[160];
    int n =
        std::snprintf(text, sizeof text, "'%-4.4s' @ %6.6ld, ", entry->name, (long)entry->offset);
    // Gives null when the entry's shape does not lie within the block's size, and then only the
    // name and offset are listed.
    const SHAPE_HEADER *shape = shapeinside(file, size, entry);
    if (!shape) {
        std::snprintf(text + n, sizeof text - n, "outside the file");
        line(text);
        return;
    }
    std::snprintf(text + n, sizeof text - n,
                  "bytes = %3d, rows = %3d, x/y = %3d/%3d, cx/cy = %3d/%3d %spacked", shape->width,
                  shape->height, shape->x, shape->y, shape->cx, shape->cy,
                  shape->type & SHAPE_PACKED ? "" : "un");
    line(text);
}

int writeshapelist(int32_t handle, const char *name, MEM_BLOCK *bank)
{
    // Sets the shared dump handle so that line() writes into this file, and clears dumpfailed so
    // that the return value shows whether any line of this dump failed.
    dumphandle = handle;
    dumpfailed = 0;
    writedumphead(handle, name);
    const SHAPE_FILE *file = (const SHAPE_FILE *)pcptr(bank->address);
    int32_t size = bank->requested;
    char text[64];
    std::snprintf(text, sizeof text, "Shape file name: %.12s", bank->name);
    line(text);
    std::snprintf(text, sizeof text, "Shape file size: %ld", (long)size);
    line(text);
    // The count is read from the file's header only when the block is at least as large as that
    // header; a shorter block reports 0 shapes.
    std::snprintf(text, sizeof text, "Number of shapes: %d\n",
                  size >= (int32_t)sizeof *file ? file->count : 0);
    line(text);
    // Only the directory entries that lie inside the block are listed.
    int32_t count = shapeentriesinside(file, size);
    for (int32_t i = 0; i < count; i++)
        shapeline(file, size, shapeentry(file, i));
    dumphandle = 0;
    return !dumpfailed;
}

} // namespace

const char *findfirstfile(int attributes, const char *path)
{
    size_t n = std::strlen(path);
    if (n >= 256) return nullptr;
    std::memcpy(pcptr(SEARCHNAME), path, n + 1);
    // The folder ends at whichever comes later, the last backslash or the last colon:
    // "C:\DUMP\MEMMAP00.TXT" keeps "C:\DUMP\", "A:X.TXT" keeps "A:", and "X.TXT" keeps nothing.
    const char *cut = std::strrchr(path, '\\');
    const char *colon = std::strrchr(path, ':');
    if (!cut || (colon && colon > cut)) cut = colon;
    size_t folder = cut ? (size_t)(cut - path) + 1 : 0;
    std::memcpy(searchfolder, path, folder);
    searchfolder[folder] = 0;
    REGS r{};
    r.h.ah = 0x1A; // set the disk transfer area
    r.x.edx = DTA;
    int386(0x21, &r, &r);
    // The registers are cleared between the two calls, so nothing left over from the first call
    // reaches the second.
    r = REGS{};
    r.h.ah = 0x4E;
    r.x.ecx = (uint32_t)attributes;
    r.x.edx = SEARCHNAME;
    int386(0x21, &r, &r);
    return found(r);
}

const char *findnextfile()
{
    // The transfer area is set again before the find-next call, because the search continues from
    // the state stored there.
    REGS r{};
    r.h.ah = 0x1A;
    r.x.edx = DTA;
    int386(0x21, &r, &r);
    r = REGS{};
    r.h.ah = 0x4F;
    int386(0x21, &r, &r);
    return found(r);
}

char *freedumpname(char *name)
{
    char *marks = std::strstr(name, "??");
    if (!marks) return name;
    for (int n = 0; n < 100; n++) {
        marks[0] = (char)('0' + n / 10);
        marks[1] = (char)('0' + n % 10);
        if (!findfirstfile(0, name)) return name;
    }
    // When all 100 numbered files exist, the name gets "xx" in place of the two question marks.
    marks[0] = marks[1] = 'x';
    return name;
}

void writedumphead(int32_t handle, const char *name)
{
    char date[32], time[32], text[300];
    getdatestamp(date, time);
    // The current dump handle is put back afterwards, so the head can go to a given file without
    // changing the dump in progress.
    int32_t saved = dumphandle;
    dumphandle = handle;
    const char *stars = "****************************************";
    line(stars);
    std::snprintf(text, sizeof text, "* FILE: %s", name);
    line(text);
    std::snprintf(text, sizeof text, "* DATE: %s", date);
    line(text);
    std::snprintf(text, sizeof text, "* TIME: %s", time);
    line(text);
    line(stars);
    dumphandle = saved;
}

int writememmap(int32_t handle, const char *name)
{
    dumphandle = handle;
    dumpfailed = 0;
    writedumphead(handle, name);
    char text[32];
    // Writes "hexmemdsp = ON" or "hexmemdsp = OFF", so a reader knows in which base the map's
    // numbers follow.
    std::snprintf(text, sizeof text, "hexmemdsp = O%s\n", memdisplay.hex ? "N" : "FF");
    line(text);
    // With DSP_FILE, drawmemmap writes the whole map regardless of first and lines.
    drawmemmap(-1, 0, 0, DSP_FILE);
    dumphandle = 0;
    return !dumpfailed;
}

int dumpmemmap()
{
    LOWWATER w = savelowwater();
    char name[16] = "MEMMAP??.TXT";
    int32_t handle = opendump(name);
    // The map is written only when the file was opened; a handle of 0 makes ok 0 without any
    // write.
    int ok = handle && writememmap(handle, name);
    closehandle(handle);
    restorelowwater(w);
    return ok ? 1 : failed("Error Dumping Memory Map");
}

int dumpshapelist(MEM_BLOCK *bank)
{
    LOWWATER w = savelowwater();
    char name[16] = "MEMSHP??.TXT";
    int32_t handle = opendump(name);
    int ok = handle && writeshapelist(handle, name, bank);
    closehandle(handle);
    restorelowwater(w);
    return ok ? 1 : failed("Error Dumping Shapes List");
}
