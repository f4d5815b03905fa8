// savefile.cpp - whole-file saves through a side file with a trailer, and
// the recovery of a save that was cut off.
#include "savefile.h"
#include "crc.h"
#include "debug.h"
#include "files.h"
#include "init.h"
#include "loadcall.h"
#include "memman.h"
#include "pc/machine.h"
#include "pc/services.h"

#include <cstring>

int32_t savefault;

namespace
{

void resetsavefile()
{
    savefault = SAVEFAULT_NONE;
}
PC_RESET savefilereset(resetsavefile);

constexpr int PATHMAX = 256;
const char TAG[4] = {'C', 'R', 'C', 'F'};

const char *const FAULTTEXTS[] = {
    "",
    "the disk is full",
    "the disk or folder is read-only",
    "the disk could not be written",
};

SAVE_TRAILER trailerfor(const void *data, int32_t length)
{
    SAVE_TRAILER t;
    std::memcpy(t.tag, TAG, 4);
    t.length = length;
    t.crc = calccrc(data, length);
    return t;
}

// A write of 0 bytes sets the end of the file at the handle's position.
int cutat(int32_t handle, int32_t length)
{
    if (dosseek(handle, length, 0) != length) return 0;
    REGS r{};
    r.x.eax = 0x4000;
    r.x.ebx = (uint32_t)handle;
    r.x.ecx = 0;
    int386(0x21, &r, &r);
    return !r.x.cflag;
}

// The file's data length when it ends in a save trailer that checks against
// its data, else -1.
int32_t trailedlength(const char *name)
{
    int32_t handle, offset, size;
    if (!openhandlequiet(name, &handle, &offset, &size)) return -1;
    int32_t length = -1;
    SAVE_TRAILER t;
    if (size >= SAVETRAILERSIZE && dosseek(handle, size - SAVETRAILERSIZE, 0) >= 0 &&
        readhandle(handle, &t, SAVETRAILERSIZE) == SAVETRAILERSIZE &&
        std::memcmp(t.tag, TAG, 4) == 0 && t.length == size - SAVETRAILERSIZE &&
        dosseek(handle, 0, 0) == 0) {
        // A piece at a time: the settings file is recovered before the
        // memory manager runs.
        static uint8_t piece[4096];
        uint32_t crc = CRCSTART;
        int32_t left = t.length;
        while (left > 0) {
            int32_t n = left < (int32_t)sizeof piece ? left : (int32_t)sizeof piece;
            if (readhandle(handle, piece, n) != n) break;
            crc = calccrcon(crc, piece, n);
            left -= n;
        }
        if (left == 0 && crc == t.crc) length = t.length;
    }
    closehandle(handle);
    return length;
}

// Takes the trailer off a file that stands under its name.
int cuttrailer(const char *name, int32_t length)
{
    int32_t handle = openhandleupdate(name);
    if (!handle) return 0;
    int cut = cutat(handle, length) && doscommit(handle);
    return closehandlechecked(handle) && cut;
}

// A write that fell short: a full disk, or one that refused the data.
int32_t shortfault(const char *path, int32_t wanted)
{
    int drive = getpathdrive(path);
    if (drive >= 0 && getdiskfree(drive + 1) < wanted) return SAVEFAULT_FULL;
    return SAVEFAULT_WRITE;
}

int failsave(const char *path, int32_t fault, const char *what, int fatal)
{
    savefault = fault;
    if (fatal) FATALERROR("cmn\\savefile", "savefileblocka - %s FOR FILE <%s>\n", what, path);
    return 0;
}

// The side file written whole and committed: data, then its trailer.
int writeside(const char *fresh, const char *path, const void *data, int32_t length, int fatal)
{
    int32_t handle = 0, offset, size;
    createhandle(fresh, &handle, &offset, &size);
    if (!handle) return failsave(path, SAVEFAULT_READONLY, "OPEN FAILED", fatal);
    SAVE_TRAILER t = trailerfor(data, length);
    int written = (length == 0 || writehandle(handle, data, length) == length) &&
                  writehandle(handle, &t, SAVETRAILERSIZE) == SAVETRAILERSIZE;
    int committed = written && doscommit(handle);
    if (!closehandlechecked(handle)) committed = 0;
    if (committed) return 1;
    // The partial side file goes; the old file stays as it was.
    dosdelete(fresh);
    return failsave(path, written ? SAVEFAULT_WRITE : shortfault(path, length + SAVETRAILERSIZE),
                    "WRITE FAILED", fatal);
}

// The whole side file takes the name: the file there steps aside as the old
// copy (a stale old copy going first, as DOS will not rename over it), the
// side file is renamed, its trailer cut and the old copy removed. 1 when the
// new data stands under the name.
int putinplace(const char *path, const char *fresh, const char *old, int32_t length)
{
    int hadold = fileexists(path);
    if (hadold) {
        dosdelete(old);
        if (!dosrename(path, old)) return 0;
    }
    if (!dosrename(fresh, path)) {
        if (hadold) dosrename(old, path);
        return 0;
    }
    // Should the cut fail, the trailer stays: readsave takes such a file
    // and the next recovery cuts it.
    cuttrailer(path, length);
    dosdelete(old);
    return 1;
}

int savebytes(const char *path, const void *data, int32_t length, int fatal)
{
    char fresh[PATHMAX], old[PATHMAX];
    savefault = SAVEFAULT_NONE;
    if (length < 0 || !savesidename(path, "$$N", fresh, PATHMAX) ||
        !savesidename(path, "$$O", old, PATHMAX))
        return failsave(path, SAVEFAULT_WRITE, "OPEN FAILED", fatal);
    if (!writeside(fresh, path, data, length, fatal)) return 0;
    if (!putinplace(path, fresh, old, length)) {
        dosdelete(fresh);
        return failsave(path, SAVEFAULT_READONLY, "RENAME FAILED", fatal);
    }
    return 1;
}

} // namespace

const char *savefaulttext(int32_t fault)
{
    if (fault < SAVEFAULT_NONE || fault > SAVEFAULT_WRITE) fault = SAVEFAULT_WRITE;
    return FAULTTEXTS[fault];
}

int savesidename(const char *path, const char *ext, char *out, int size)
{
    size_t n = std::strlen(path);
    if (n + 5 > (size_t)size) return 0;
    std::memcpy(out, path, n + 1);
    char *base = out + (getbasename(out) - out);
    char *dot = std::strrchr(base, '.');
    if (dot) *dot = 0;
    std::strcat(out, ".");
    std::strcat(out, ext);
    // A file that itself carries the side name's extension has no side file.
    for (size_t i = 0;; i++) {
        char a = path[i], b = out[i];
        if (a >= 'a' && a <= 'z') a = (char)(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = (char)(b - 'a' + 'A');
        if (a != b) return 1;
        if (!a) return 0;
    }
}

int recoversave(const char *path, char *copy)
{
    char fresh[PATHMAX], old[PATHMAX];
    std::strncpy(copy, path, PATHMAX - 1);
    copy[PATHMAX - 1] = 0;
    if (!savesidename(path, "$$N", fresh, PATHMAX) || !savesidename(path, "$$O", old, PATHMAX))
        return fileexists(path);
    int32_t whole = fileexists(fresh) ? trailedlength(fresh) : -1;
    if (whole >= 0) {
        // Cut off after the side file was written whole: it is the newest
        // copy, and takes the name as the save would have given it.
        if (putinplace(path, fresh, old, whole)) {
            printdebug("--> %s taken back from %s\n", path, fresh);
            return 1;
        }
        std::strcpy(copy, fresh);
        return 1;
    }
    // A side file that does not check was cut off while it was written.
    if (fileexists(fresh) && dosdelete(fresh))
        printdebug("--> %s: partial %s removed\n", path, fresh);
    if (fileexists(path)) {
        int32_t trailed = trailedlength(path);
        if (trailed >= 0) cuttrailer(path, trailed);
        dosdelete(old);
        return 1;
    }
    if (!fileexists(old)) return 0;
    // Cut off between the renames with the side file gone: the old copy is
    // all there is.
    if (dosrename(old, path)) {
        printdebug("--> %s taken back from %s\n", path, old);
        return 1;
    }
    std::strcpy(copy, old);
    return 1;
}

int32_t readsave(const char *path, void *buffer, int32_t length, int32_t *size)
{
    char copy[PATHMAX];
    if (size) *size = 0;
    if (!recoversave(path, copy)) return SAVEREAD_MISSING;
    int32_t data = trailedlength(copy);
    int32_t handle, offset, filesize;
    if (!openhandlequiet(copy, &handle, &offset, &filesize)) return SAVEREAD_ERROR;
    if (data < 0) data = filesize;
    if (size) *size = data;
    int32_t result = SAVEREAD_OK;
    if (data != length)
        result = SAVEREAD_LENGTH;
    else if (length > 0 && readhandle(handle, buffer, length) != length)
        result = SAVEREAD_ERROR;
    closehandle(handle);
    return result;
}

MEM_BLOCK *loadsavedfile(const char *path, uint32_t flags)
{
    char copy[PATHMAX];
    if (!recoversave(path, copy)) return nullptr;
    int32_t data = trailedlength(copy);
    MEM_BLOCK *block = loadfilequiet(copy, flags);
    if (!block || data < 0 || getmemlength(block) <= data) return block;
    // Left by a save cut off before its trailer came off, or read where it
    // lies in its side file: the data alone is the file.
    if (data == 0 || !resizememblockquiet(block, data)) {
        freememblock(block);
        return nullptr;
    }
    return block;
}

int savefilea(const char *path, const void *data, int32_t length, int fatal)
{
    return savebytes(path, data, length, fatal);
}

int savefile(const char *path, const void *data, int32_t length)
{
    return savefilea(path, data, length, 1);
}
int savefilequiet(const char *path, const void *data, int32_t length)
{
    return savefilea(path, data, length, 0);
}

int savefileblocka(const char *path, MEM_BLOCK *block, int fatal)
{
    return savebytes(path, getmemaddress(block), getmemlength(block), fatal);
}

int savefileblock(const char *path, MEM_BLOCK *block)
{
    return savefileblocka(path, block, 1);
}
int savefileblockquiet(const char *path, MEM_BLOCK *block)
{
    return savefileblocka(path, block, 0);
}
