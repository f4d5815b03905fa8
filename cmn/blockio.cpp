// blockio.cpp - block handles over DOS files and disc files read by sectors.
#include "blockio.h"
#include "cdrom.h"
#include "files.h"
#include "init.h"
#include "pc/pc.h"

#include <cstring>

// Slot 0 is never handed out, because openblockhandle searches from 1; a handle of 0 can then mean
// "not open", and getblockhandle refuses it.
BLOCK_HANDLE blockhandles[MAXBLOCKHANDLES] = {};

namespace
{

void resetblockio()
{
    // Every slot goes back to BLOCK_FREE on a PC reset, and DOS handles still open in them are not
    // closed here.
    for (auto &h : blockhandles) h = BLOCK_HANDLE{};
}
PC_RESET blockioreset(resetblockio);

// The size of the resolved path's buffer in openblockhandle; getfullpath works in twice this, so a
// long path with ".." parts can still shrink enough to fit.
constexpr int32_t FULLPATHSIZE = 256;
// DOS writes the current folder here: past the two name slots the file
// layer uses at the start of the transfer buffer.
constexpr uint32_t FOLDERAT = PC_TRANSFER + 1024;
constexpr int MAXDEPTH = 128;

int upperletter(char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// The current folder of drive (0 = A) without its leading backslash; 0
// when DOS does not know the drive.
int currentfolder(int drive, char *out, size_t cap)
{
    REGS r{};
    // DOS function 47h gets the current directory: DL holds the drive with 1 for A (hence drive +
    // 1), the answer goes to FOLDERAT, and a set carry means an invalid drive.
    r.x.eax = 0x4700;
    r.x.edx = (uint32_t)drive + 1;
    r.x.esi = FOLDERAT;
    int386(0x21, &r, &r);
    if (r.x.cflag) return 0;
    const char *folder = (const char *)pcptr(FOLDERAT);
    size_t n = strnlen(folder, 64);
    // A folder with no terminator within 64 bytes is refused, and so is one that does not fit cap
    // together with its terminator.
    if (n >= 64 || n >= cap) return 0;
    std::memcpy(out, folder, n);
    out[n] = 0;
    return 1;
}

int isslash(char c)
{
    return c == '\\' || c == '/';
}

// The part of a full path after its last "/" or ":", 12 characters at most
// (no terminator when it fills them).
void setname(BLOCK_HANDLE &b, const char *full)
{
    const char *base = full;
    // getfullpath writes only backslashes, and openblockhandle turns the one at the root into "/",
    // so the name is everything below the root: "C:/DATA\X.BIN" gives "DATA\X.BIN".
    for (const char *p = full; *p; p++)
        if (*p == '/' || *p == ':') base = p + 1;
    std::memset(b.name, 0, sizeof b.name);
    std::memcpy(b.name, base, strnlen(base, sizeof b.name));
}

} // namespace

int getdrivenumber(const char *path)
{
    if (!path || !path[0] || path[1] != ':') return -1;
    return upperletter(path[0]) - 'A';
}

char *getfullpath(char *buffer, const char *path, int size)
{
    if (!buffer || !path || size <= 0) return nullptr;
    int drive;
    const char *rest = path;
    if (path[0] && path[1] == ':') {
        int c = upperletter(path[0]);
        // Unlike getdrivenumber, this refuses a character before the colon that is not a letter.
        if (c < 'A' || c > 'Z') return nullptr;
        drive = c - 'A';
        rest = path + 2;
    } else {
        drive = getcurrentdrive();
    }

    // The path below the root: the drive's current folder first when the
    // path is relative.
    char work[FULLPATHSIZE * 2];
    size_t used = 0;
    // A relative path continues from the drive's current folder: folder "GAME" and path "C:DATA\X"
    // give "GAME\DATA\X".
    if (!isslash(*rest)) {
        if (!currentfolder(drive, work, sizeof work)) return nullptr;
        used = std::strlen(work);
        work[used++] = '\\';
    }
    size_t restlen = std::strlen(rest);
    if (used + restlen >= sizeof work) return nullptr;
    std::memcpy(work + used, rest, restlen + 1);

    char out[FULLPATHSIZE * 2];
    size_t n = 0;
    out[n++] = (char)('A' + drive);
    out[n++] = ':';
    out[n++] = '\\';
    size_t marks[MAXDEPTH];
    int depth = 0;
    // The start of each component in out is pushed on marks so that ".." can cut back to it, and
    // ".." at the root is ignored; on drive C, "A\B\..\C" gives "C:\A\C".
    for (const char *p = work; *p;) {
        while (isslash(*p))
            p++;
        const char *q = p;
        while (*q && !isslash(*q))
            q++;
        size_t len = (size_t)(q - p);
        if (len == 0) break;
        if (len == 2 && p[0] == '.' && p[1] == '.') {
            if (depth > 0) n = marks[--depth];
        } else if (!(len == 1 && p[0] == '.')) {
            if (depth == MAXDEPTH || n + 1 + len >= sizeof out) return nullptr;
            marks[depth++] = n;
            if (n > 3) out[n++] = '\\';
            std::memcpy(out + n, p, len);
            n += len;
        }
        p = q;
    }
    out[n] = 0;
    // The caller's size is checked only here, terminator included, and buffer is left untouched
    // when the result does not fit.
    if (n + 1 > (size_t)size) return nullptr;
    std::memcpy(buffer, out, n + 1);
    return buffer;
}

int32_t openblockhandle(const char *path, int32_t *handle, int32_t *offset, int32_t *size,
                        int32_t *granule, int fatal)
{
    *handle = 0;
    *offset = 0;
    *size = 0;
    int slot = 1;
    while (slot < MAXBLOCKHANDLES && blockhandles[slot].kind != BLOCK_FREE)
        slot++;
    if (slot == MAXBLOCKHANDLES) {
        FATALERROR("cmn\\blockio", "openblockhandle - %s NO HANDLES LEFT\n", path);
        return 0;
    }
    char full[FULLPATHSIZE];
    if (!getfullpath(full, path, sizeof full)) {
        FATALERROR("cmn\\blockio", "openblockhandle - %s PATH NAME NOT FOUND\n", path);
        return 0;
    }
    // With this change setname takes the whole path below the root as the name, and cdromfindfile
    // receives the path in the same form.
    if (full[2] == '\\') full[2] = '/';

    BLOCK_HANDLE &b = blockhandles[slot];
    int drive = getdrivenumber(full);
    if (iscdromdrive(drive)) {
        initcdrom(drive, 0);
        int32_t start, length;
        cdromfindfile(full, &start, &length);
        // A file the disc's directory does not hold is opened through DOS.
        if (length != 0) {
            // A fresh slot leaves position and base at 0, so disc reads start at the file's first
            // byte, and *offset stays 0.
            b = BLOCK_HANDLE{};
            setname(b, full);
            b.kind = BLOCK_CDROM;
            b.granule = CDSECTOR;
            b.startsector = start;
            *size = length;
            *granule = CDSECTOR;
            *handle = slot;
            return 0;
        }
    }

    int32_t dos = 0;
    // DOS opens the path as given, not the resolved one; the data's offset within the file comes
    // back in *offset and is kept in base.
    openhandlea(path, &dos, offset, size, fatal);
    if (!dos) return 0; // the quiet failure: no slot is taken
    b = BLOCK_HANDLE{};
    setname(b, full);
    b.kind = BLOCK_DOS;
    b.doshandle = dos;
    b.granule = 1;
    b.base = *offset;
    *granule = 1;
    *handle = slot;
    return 0;
}

int32_t openblockhandlefatal(const char *path, int32_t *handle, int32_t *offset, int32_t *size,
                             int32_t *granule)
{
    return openblockhandle(path, handle, offset, size, granule, 1);
}

int32_t openblockhandlequiet(const char *path, int32_t *handle, int32_t *offset, int32_t *size,
                             int32_t *granule)
{
    return openblockhandle(path, handle, offset, size, granule, 0);
}

BLOCK_HANDLE *getblockhandle(int32_t handle)
{
    return handle >= 1 && handle < MAXBLOCKHANDLES ? &blockhandles[handle] : nullptr;
}

void closeblockhandle(int32_t handle)
{
    BLOCK_HANDLE *b = getblockhandle(handle);
    if (!b) return;
    // Only a DOS file has a handle to close, and either kind leaves the slot BLOCK_FREE for the
    // next open.
    if (b->kind == BLOCK_DOS) closehandle(b->doshandle);
    *b = BLOCK_HANDLE{};
}

int32_t readblock(int32_t handle, void *buffer, int32_t length)
{
    BLOCK_HANDLE *b = getblockhandle(handle);
    if (!b || length <= 0) return 0;
    if (b->kind == BLOCK_DOS) return readhandle(b->doshandle, buffer, length);
    if (b->kind != BLOCK_CDROM) return 0;
    // The drive is read from the file's start sector at the byte position, and the position then
    // moves on by length; the addition is done unsigned so that a wrap stays defined.
    cdromread(buffer, b->startsector, b->position, length);
    b->position = (int32_t)((uint32_t)b->position + (uint32_t)length);
    return length;
}

int32_t readblockhandle(int32_t handle, void *buffer, int32_t length)
{
    return readblock(handle, buffer, length);
}

int32_t readblock2(int32_t handle, void *buffer, int32_t length)
{
    return readblock(handle, buffer, length);
}

int32_t seekblock(int32_t handle, int32_t offset)
{
    BLOCK_HANDLE *b = getblockhandle(handle);
    if (!b) return 0;
    if (b->kind == BLOCK_DOS) {
        // A DOS seek goes straight to offset without adding base, and it always reports 0.
        seekhandle(b->doshandle, offset);
        return 0;
    }
    if (b->kind != BLOCK_CDROM) return 0;
    b->position = (int32_t)((uint32_t)b->base + (uint32_t)offset);
    cdromseek(b->startsector, b->position);
    // The mask gives the remainder within the sector only when CDSECTOR is a power of two; with
    // 2048-byte sectors, offset 5000 returns 904.
    return b->position & (CDSECTOR - 1);
}

int32_t seekblockhandle(int32_t handle, int32_t offset)
{
    return seekblock(handle, offset);
}

int32_t seekblock2(int32_t handle, int32_t offset)
{
    return seekblock(handle, offset);
}
