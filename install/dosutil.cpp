// dosutil.cpp - drives, current folders and folders through DOS (INT 21h).
#include "dosutil.h"
#include "cmn/files.h"
#include "pc/pcmem.h"
#include "pc/services.h"

#include <cstring>

namespace
{

// A name for DOS in the transfer buffer, past the slots the file layer
// uses; 0 when it is too long for a DOS path.
uint32_t dosname(const char *name)
{
    // The name goes 1024 bytes into the transfer buffer, and its linear address is returned. Names
    // of 256 bytes or more give 0, which callers treat as failure.
    constexpr uint32_t SLOT = PC_TRANSFER + 1024;
    size_t n = std::strlen(name);
    if (n >= 256) return 0;
    std::memcpy(pcptr(SLOT), name, n + 1);
    return SLOT;
}

// Shared by chdir, mkdir, rmdir and delete: AH carries the function and EDX the name. A clear
// carry flag means DOS succeeded.
int namecall(uint8_t function, const char *path)
{
    uint32_t lin = dosname(path);
    if (!lin) return 0;
    REGS r{};
    r.h.ah = function;
    r.x.edx = lin;
    int386(0x21, &r, &r);
    return !r.x.cflag;
}

} // namespace

int dos_select_disk(int drive)
{
    REGS r{};
    r.h.ah = 0x0E;
    r.h.dl = (uint8_t)drive;
    int386(0x21, &r, &r);
    // AL holds the number of logical drives after function 0Eh.
    return r.h.al;
}

int dos_current_drive()
{
    REGS r{};
    r.h.ah = 0x19;
    int386(0x21, &r, &r);
    return r.h.al;
}

int dos_current_folder(int drive, char *out, int cap)
{
    // This is the same slot dosname uses, so a pending name there is overwritten.
    constexpr uint32_t SLOT = PC_TRANSFER + 1024;
    REGS r{};
    r.h.ah = 0x47;
    r.h.dl = (uint8_t)drive;
    r.x.esi = SLOT;
    int386(0x21, &r, &r);
    if (r.x.cflag || cap <= 0) return 0;
    const char *folder = (const char *)pcptr(SLOT);
    // At most 64 characters are copied, cut to cap-1 and terminated. For example, with cap 10, the
    // ten-character folder GAMES\SAVE comes back as its first nine characters.
    int n = (int)strnlen(folder, 64);
    if (n >= cap) n = cap - 1;
    std::memcpy(out, folder, (size_t)n);
    out[n] = 0;
    return 1;
}

int dos_chdir(const char *path)
{
    return namecall(0x3B, path);
}
int dos_mkdir(const char *path)
{
    return namecall(0x39, path);
}
int dos_rmdir(const char *path)
{
    return namecall(0x3A, path);
}

int dos_disk_free(int drive, DISK_FREE *out)
{
    REGS r{};
    r.h.ah = 0x36;
    r.h.dl = (uint8_t)drive;
    int386(0x21, &r, &r);
    // AX 0xFFFF is how function 36h reports an invalid drive.
    if (r.w.ax == 0xFFFF) return 0;
    out->sectors_per_cluster = r.w.ax;
    out->avail_clusters = r.w.bx;
    out->bytes_per_sector = r.w.cx;
    out->total_clusters = r.w.dx;
    return 1;
}

int dos_delete(const char *path)
{
    return namecall(0x41, path);
}

int dos_is_folder(const char *path)
{
    uint32_t lin = dosname(path);
    if (!lin) return 0;
    REGS r{};
    r.x.eax = 0x4300;
    r.x.edx = lin;
    int386(0x21, &r, &r);
    // Function 4300h returns the attributes in CX, and bit 0x10 is the directory attribute.
    return !r.x.cflag && (r.w.cx & 0x10);
}
