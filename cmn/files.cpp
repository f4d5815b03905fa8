// files.cpp - the DOS file layer: handles, chunked transfers, sizes,
// existence, drives and whole-file reads into a caller's buffer.
#include "files.h"
#include "blockio.h"
#include "init.h"
#include "memman.h"
#include "pc/pc.h"

#include <cstring>

HANDLE_ARCHIVE handlearchive = {{0}, nullptr, nullptr, nullptr, 0};

namespace
{

void resetfiles() { handlearchive = {{0}, nullptr, nullptr, nullptr, 0}; }
PC_RESET filesreset(resetfiles);

constexpr uint32_t NAMESLOT = 256; // room for one DOS path in the transfer buffer

// Copies a name into slot 0 or 1 of the transfer buffer, where DOS can read
// it; 0 when the name is null or longer than a DOS path may be.
uint32_t transfername(const char *name, int slot)
{
    if (!name) return 0;
    size_t n = std::strlen(name);
    if (n >= NAMESLOT) return 0;
    uint32_t lin = PC_TRANSFER + (uint32_t)slot * NAMESLOT;
    std::memcpy(pcptr(lin), name, n + 1);
    return lin;
}

// DOS open (3Dh) or create (3Ch) of a name; the handle or 0.
int32_t dosopen(const char *name, uint32_t ax)
{
    uint32_t lin = transfername(name, 0);
    if (!lin) return 0;
    REGS r{};
    r.x.eax = ax;
    r.x.ecx = 0; // attributes of a created file: none
    r.x.edx = lin;
    int386(0x21, &r, &r);
    if (r.x.cflag) return 0;
    return r.w.ax;
}

// One DOS read (3Fh) or write (40h) of at most FILECHUNK bytes; the bytes
// transferred or -1 on a DOS error. A buffer outside the PC's memory is
// bounced through the transfer buffer.
int32_t dostransfer(int32_t handle, uint8_t *buffer, uint32_t count, int writing)
{
    int inside = pcinside(buffer, count);
    uint32_t lin = inside ? pclin(buffer) : PC_TRANSFER;
    if (!inside && writing) std::memcpy(pcptr(PC_TRANSFER), buffer, count);
    REGS r{};
    r.x.eax = writing ? 0x4000 : 0x3F00;
    r.x.ebx = (uint32_t)handle;
    r.x.ecx = count;
    r.x.edx = lin;
    int386(0x21, &r, &r);
    if (r.x.cflag) return -1;
    uint32_t done = r.x.eax < count ? r.x.eax : count;
    if (!inside && !writing) std::memcpy(buffer, pcptr(PC_TRANSFER), done);
    return (int32_t)done;
}

int32_t transfer(int32_t handle, uint8_t *buffer, int32_t length, int writing)
{
    int32_t total = 0;
    // A short chunk does not end the loop: the remaining chunks are still
    // asked for, each at the position the data so far reached, so the
    // total never exceeds length and the caller sees the short count.
    while (length > 0) {
        int32_t chunk = length < FILECHUNK ? length : FILECHUNK;
        int32_t n = dostransfer(handle, buffer + total, (uint32_t)chunk, writing);
        if (n < 0) return 0;
        total += n;
        length -= chunk;
    }
    return total;
}

// The fallback of openhandlea: the member name of the archive named in
// handlearchive. The handle, offset and size on success, else 0.
int32_t openarchived(const char *name, int32_t *handle, int32_t *offset, int32_t *size)
{
    HANDLE_ARCHIVE &a = handlearchive;
    if (!a.name[0] || !a.directory || !a.locate || !a.size) return 0;
    char archive[sizeof a.name + 1];
    std::memcpy(archive, a.name, sizeof a.name);
    archive[sizeof a.name] = 0;
    int32_t h = dosopen(archive, 0x3D00);
    if (!h) return 0;
    if (a.directory[0] == 0 && readhandle(h, a.directory, a.directorysize) != a.directorysize) {
        closehandle(h);
        return 0;
    }
    int32_t at = a.locate(a.directory, name);
    if (!at || seekhandle(h, at) != at) {
        closehandle(h);
        return 0;
    }
    *handle = h;
    *offset = at;
    *size = *a.size;
    return h;
}

} // namespace

int32_t openhandleupdate(const char *name)
{
    return dosopen(name, 0x3D02);
}

int32_t openhandlea(const char *name, int32_t *handle, int32_t *offset, int32_t *size, int fatal)
{
    *handle = 0;
    int32_t h = dosopen(name, 0x3D00);
    if (h) {
        int32_t end = dosseek(h, 0, 2);
        if (end >= 0 && dosseek(h, 0, 0) == 0) {
            *handle = h;
            *offset = 0;
            *size = end;
            return h;
        }
        closehandle(h);
    } else if (openarchived(name, handle, offset, size)) {
        return *handle;
    }
    *handle = 0;
    if (fatal) {
        // The name alone ("art\genv9.ffn") does not tell a player where the
        // file was looked for: the line after it gives the whole path.
        char full[256];
        if (name && getfullpath(full, name, sizeof full))
            FATALERROR("cmn\\files", "openhandle - %s FILE ERROR\r\nThe file %s is missing or cannot be read.\n", name,
                       full);
        else
            FATALERROR("cmn\\files", "openhandle - %s FILE ERROR\r", name ? name : "");
    }
    *offset = 0;
    *size = 0;
    return 0;
}

int32_t openhandle(const char *name, int32_t *handle, int32_t *offset, int32_t *size)
{
    return openhandlea(name, handle, offset, size, 1);
}

int32_t openhandlequiet(const char *name, int32_t *handle, int32_t *offset, int32_t *size)
{
    return openhandlea(name, handle, offset, size, 0);
}

int32_t createhandle(const char *name, int32_t *handle, int32_t *offset, int32_t *size)
{
    *handle = dosopen(name, 0x3C00);
    *offset = 0;
    *size = 0;
    return *handle;
}

void closehandle(int32_t handle)
{
    if (!handle) return;
    REGS r{};
    r.x.eax = 0x3E00;
    r.x.ebx = (uint32_t)handle;
    int386(0x21, &r, &r);
}

int closehandlechecked(int32_t handle)
{
    if (!handle) return 0;
    REGS r{};
    r.x.eax = 0x3E00;
    r.x.ebx = (uint32_t)handle;
    int386(0x21, &r, &r);
    return !r.x.cflag;
}

int32_t readhandle(int32_t handle, void *buffer, int32_t length)
{
    return transfer(handle, (uint8_t *)buffer, length, 0);
}

int32_t writehandle(int32_t handle, const void *buffer, int32_t length)
{
    // The write direction only reads the buffer.
    return transfer(handle, (uint8_t *)const_cast<void *>(buffer), length, 1);
}

int32_t dosseek(int32_t handle, int32_t offset, int method)
{
    REGS r{};
    r.x.eax = 0x4200 | (uint32_t)(method & 0xFF);
    r.x.ebx = (uint32_t)handle;
    r.x.ecx = (uint32_t)offset >> 16;
    r.x.edx = (uint32_t)offset & 0xFFFF;
    int386(0x21, &r, &r);
    if (r.x.cflag) return -1;
    return (int32_t)((uint32_t)r.w.dx << 16 | r.w.ax);
}

int32_t seekhandle(int32_t handle, int32_t offset)
{
    return dosseek(handle, offset, 0);
}

int doscommit(int32_t handle)
{
    REGS r{};
    r.x.eax = 0x6800;
    r.x.ebx = (uint32_t)handle;
    int386(0x21, &r, &r);
    return !r.x.cflag;
}

int getfilestamp(const char *name, uint16_t *date, uint16_t *time)
{
    *date = *time = 0;
    int32_t handle = 0, offset = 0, size = 0;
    if (!openhandlequiet(name, &handle, &offset, &size)) return 0;
    REGS r{};
    r.x.eax = 0x5700;
    r.x.ebx = (uint32_t)handle;
    int386(0x21, &r, &r);
    closehandle(handle);
    if (r.x.cflag) return 0;
    *date = r.w.dx;
    *time = r.w.cx;
    return 1;
}

int dosdelete(const char *name)
{
    uint32_t lin = transfername(name, 0);
    if (!lin) return 0;
    REGS r{};
    r.x.eax = 0x4100;
    r.x.edx = lin;
    int386(0x21, &r, &r);
    return !r.x.cflag;
}

int dosrename(const char *from, const char *to)
{
    uint32_t a = transfername(from, 0);
    uint32_t b = transfername(to, 1);
    if (!a || !b) return 0;
    REGS r{};
    r.x.eax = 0x5600;
    r.x.edx = a;
    r.x.edi = b;
    int386(0x21, &r, &r);
    return !r.x.cflag;
}

int32_t getfilesizea(const char *name, int fatal)
{
    int32_t handle, offset, size;
    openhandlea(name, &handle, &offset, &size, fatal);
    closehandle(handle);
    return size;
}

int32_t getfilesize(const char *name)
{
    return getfilesizea(name, 1);
}
int32_t getfilesizequiet(const char *name)
{
    return getfilesizea(name, 0);
}

int fileexists(const char *name)
{
    int32_t handle, offset, size;
    if (!openhandlea(name, &handle, &offset, &size, 0)) return 0;
    closehandle(handle);
    return 1;
}

int getcurrentdrive()
{
    REGS r{};
    r.x.eax = 0x1900;
    int386(0x21, &r, &r);
    return r.h.al;
}

int getpathdrive(const char *path)
{
    const char *colon = std::strchr(path, ':');
    if (!colon) return getcurrentdrive();
    if (colon == path) return -1;
    int c = (unsigned char)colon[-1];
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    int drive = c - 'A';
    return drive >= 0 && drive <= 25 ? drive : -1;
}

int checkdrive(int drive)
{
    if (drive < 0) return 0;
    int current = getcurrentdrive();
    if (drive == current) return 1;
    if (drive <= 1) {
        // Bits 6-7 of the BIOS equipment word (what INT 11h returns) hold
        // the number of floppy drives minus one: with a single drive, B is
        // only A under another letter.
        uint16_t equipment = pcpeekw(PC_BIOSDATA + 0x10);
        if ((equipment & 0xC0) == 0) {
            if (current <= 1) return 0;
            if (drive == 1) return 0;
        }
    }
    REGS r{};
    r.x.eax = 0x1C00;
    r.h.dl = (uint8_t)(drive + 1);
    int386(0x21, &r, &r);
    return r.h.al != 0xFF;
}

int32_t getdiskfree(int drive)
{
    REGS r{};
    r.x.eax = 0x3600;
    r.h.dl = (uint8_t)drive;
    int386(0x21, &r, &r);
    if (r.w.ax == 0xFFFF) return 0;
    uint64_t bytes = (uint64_t)r.w.ax * r.w.cx * r.w.bx;
    // The product of a large disk would wrap 32 bits; it stops at the most a
    // signed 32-bit count holds.
    return bytes > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)bytes;
}

void *readfilea(const char *name, void *buffer, int32_t capacity, int fatal)
{
    if (MEM_BLOCK *cached = findcachedrammemblock(name)) {
        int32_t length = getmemlength(cached);
        if (length > capacity) {
            if (fatal) FATALERROR("cmn\\files", "readfile - %s TOO LARGE\n", name);
            return nullptr;
        }
        void *data = reclaimmem(name);
        if (data) {
            std::memmove(buffer, data, (size_t)length);
            freemem(data);
            return buffer;
        }
    }
    int32_t handle, offset, size;
    if (!openhandlea(name, &handle, &offset, &size, fatal)) return nullptr;
    // The caller's buffer holds capacity bytes; a larger file is refused
    // before a byte is read, so the buffer stays as it was.
    if (size > capacity) {
        closehandle(handle);
        if (fatal) FATALERROR("cmn\\files", "readfile - %s TOO LARGE\n", name);
        return nullptr;
    }
    int32_t got = readhandle(handle, buffer, size);
    closehandle(handle);
    if (got != size) {
        if (fatal) FATALERROR("cmn\\files", "readfile - %s READ ERROR\n", name);
        return nullptr;
    }
    return buffer;
}

void *readfile(const char *name, void *buffer, int32_t capacity)
{
    return readfilea(name, buffer, capacity, 1);
}

void *readfilequiet(const char *name, void *buffer, int32_t capacity)
{
    return readfilea(name, buffer, capacity, 0);
}
