// cdrom.cpp - the CD-ROM drive: a host folder as the disc, the CD driver's
// services and its character device.
//
// INT 2Fh, AH = 15h (the driver's services):
//   01h drive device list: ES:BX <- per drive: subunit, device header far pointer
//   0Bh drive check: CX drive (0 = A) -> AX non-zero for the CD-ROM drive, BX = ADADh
//   0Fh directory entry: CL drive, ES:BX path, SI:DI 255-byte buffer
//       -> the file's ISO 9660 directory record, AX = 1; carry and AX = 2 (not found)
//   10h send device request: CX drive, ES:BX request header
// A service for another drive fails with carry and AX = 15 (invalid drive).
//
// Device request header (byte offsets):
//   0 length   1 subunit   2 command   3 status (word)   13 addressing mode
//   14 transfer offset   16 transfer segment   18 sectors   20 start sector (dword)
//   24 read mode
// Commands: 128 READ LONG, 130 READ LONG PREFETCH, 131 SEEK. Status: bit 8
// done, bit 15 error with the code in the low byte: 01h unknown unit, 03h
// unknown command, 08h sector not found, 0Bh read fault, 0Ch general failure.
//
// INT 21h, the driver's character device "MSCD001": 3Dh open by name (in any
// folder), 4402h IOCTL input (control code 6: the 32-bit device status),
// 3Eh close. Everything else goes on to DOS.
#include "cdrom.h"
#include "pc.h"
#include "dosfs.h"
#include "winpages.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr uint32_t SECTOR = 2048;
constexpr uint32_t FIRSTSECTOR = 24;      // below: system area and volume descriptors, zeros
constexpr uint32_t LEADOUT = 150;         // zero sectors behind the last file
constexpr uint32_t DEVICEHEADER = 0x0700; // the driver's device header (segment 0070h)
// DOS's file table serves handles 5-39; the device's handle lies beyond, so
// the two never meet.
constexpr uint16_t DEVICEHANDLE = 40;
const char DEVICENAME[] = "MSCD001";
// Device status (IOCTL control code 6): door closed and unlocked, cooked
// reads only, prefetching supported, HSG addressing only, disc present.
constexpr uint32_t DEVICESTATUS = 0x00000082;

enum : uint16_t {
    ST_DONE = 0x0100,
    ST_ERROR = 0x8000,
    ERR_UNIT = 0x01,
    ERR_COMMAND = 0x03,
    ERR_SECTOR = 0x08,
    ERR_READ = 0x0B,
    ERR_GENERAL = 0x0C,
};

struct DISCFILE {
    std::string key;  // upper-cased path below the disc's root, backslashes
    std::string host; // host path
    uint32_t extent;  // first sector
    uint32_t size;    // bytes
    uint32_t sectors; // sectors of the extent
    time_t modified;
};

struct CDDRIVE {
    int drive = -1;              // 0 = A, -1 no disc
    std::vector<DISCFILE> files; // in extent order
    uint32_t sectors = 0;        // readable sectors of the disc
    int speed = 0;               // x 75 sectors a second; 0 no time
    int deviceopen = 0;
    PC_SERVICE multiplex = nullptr; // INT 2Fh before ours
    PC_SERVICE dos = nullptr;       // INT 21h before ours
};

CDDRIVE cd;

void fail(REGS *r, uint16_t code)
{
    r->x.eax = code;
    r->x.cflag = 1;
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}

int inside(uint32_t lin, uint32_t len)
{
    return lin != 0 && lin < pcmemsize && len <= pcmemsize - lin;
}

// The disc's key of a path: components upper-cased, "." dropped, ".." up
// to the root at most.
std::string key_of(const char *path)
{
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() {
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(upper(part));
        }
        part.clear();
    };
    for (const char *p = path; *p; p++) {
        if (*p == '\\' || *p == '/')
            flush();
        else
            part += *p;
    }
    flush();
    std::string key;
    for (const std::string &s : parts)
        key += (key.empty() ? "" : "\\") + s;
    return key;
}

const DISCFILE *find_file(const std::string &key)
{
    for (const DISCFILE &f : cd.files)
        if (f.key == key) return &f;
    return nullptr;
}

// The file whose extent holds the sector, or null for a sector of no file.
const DISCFILE *file_at(uint32_t sector)
{
    auto it = std::upper_bound(cd.files.begin(), cd.files.end(), sector,
                               [](uint32_t s, const DISCFILE &f) { return s < f.extent; });
    if (it == cd.files.begin()) return nullptr;
    --it;
    return sector - it->extent < it->sectors ? &*it : nullptr;
}

int scan(const std::string &folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return -1;
    std::vector<DISCFILE> found;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return -1;
    for (const fs::directory_entry &e : it) {
        std::error_code fe;
        if (!e.is_regular_file(fe)) continue;
        uintmax_t size = e.file_size(fe);
        if (fe || size > 0x7FFFFFFFu) continue; // the program's sizes are signed 32-bit
        struct stat st;
        time_t modified = ::stat(e.path().c_str(), &st) == 0 ? st.st_mtime : 0;
        std::string relative = fs::relative(e.path(), folder, fe).generic_string();
        if (fe) continue;
        found.push_back(DISCFILE{key_of(relative.c_str()), e.path().string(), 0, (uint32_t)size,
                                 (uint32_t)((size + SECTOR - 1) / SECTOR), modified});
    }
    std::sort(found.begin(), found.end(),
              [](const DISCFILE &a, const DISCFILE &b) { return a.key < b.key; });
    uint64_t next = FIRSTSECTOR;
    for (DISCFILE &f : found) {
        if (next + f.sectors + LEADOUT > 0xFFFFFFFFu) break; // the disc is full
        f.extent = (uint32_t)next;
        next += f.sectors;
        cd.files.push_back(f);
    }
    cd.sectors = (uint32_t)next + LEADOUT;
    return (int)cd.files.size();
}

// Reads bytes of a host file at offset; the part past its end reads as
// zeros. 0 when the file cannot be read.
int read_host(const DISCFILE &f, uint64_t offset, uint8_t *out, uint32_t len)
{
    std::memset(out, 0, len);
    int fd = ::open(f.host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    uint32_t done = 0;
    while (done < len) {
        ssize_t n = ::pread(fd, out + done, len - done, (off_t)(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return 0;
        }
        if (n == 0) break;
        done += (uint32_t)n;
    }
    ::close(fd);
    return 1;
}

// The drive takes its time over the sectors; timer ticks that fall inside
// the transfer are delivered before the request returns.
void spend(uint32_t sectors)
{
    if (cd.speed <= 0 || sectors == 0) return;
    pcspend((uint64_t)sectors * 1000000 / (75u * (uint32_t)cd.speed));
    pcpoll();
}

uint16_t read_long(uint32_t req)
{
    if (pcpeekb(req + 13) != 0 || pcpeekb(req + 24) != 0) return ST_ERROR | ERR_GENERAL;
    uint32_t lin = ((uint32_t)pcpeekw(req + 16) << 4) + pcpeekw(req + 14);
    uint32_t count = pcpeekw(req + 18);
    uint32_t start = pcpeekd(req + 20);
    if ((uint64_t)start + count > cd.sectors) return ST_ERROR | ERR_SECTOR;
    if (count == 0) return ST_DONE;
    if (!inside(lin, count * SECTOR)) return ST_ERROR | ERR_GENERAL;
    winpageshoststore(lin, count * SECTOR); // pread cannot take the window's write fault
    uint8_t *out = pcmemory + lin;
    uint32_t sector = start;
    while (sector < start + count) {
        const DISCFILE *f = file_at(sector);
        if (!f) {
            std::memset(out, 0, SECTOR);
            sector++;
            out += SECTOR;
            continue;
        }
        uint32_t n = std::min(f->extent + f->sectors, start + count) - sector;
        if (!read_host(*f, (uint64_t)(sector - f->extent) * SECTOR, out, n * SECTOR))
            return ST_ERROR | ERR_READ;
        sector += n;
        out += n * SECTOR;
    }
    spend(count);
    return ST_DONE;
}

void device_request(REGS *r, SREGS *s, int realmode)
{
    if (r->w.cx != cd.drive) {
        fail(r, 15);
        return;
    }
    uint32_t req = pcaddress(r->x.ebx, s ? s->es : 0, realmode);
    if (!inside(req, 27)) {
        fail(r, 9); // invalid memory block address
        return;
    }
    uint16_t status;
    if (pcpeekb(req + 1) != 0) {
        status = ST_ERROR | ERR_UNIT;
    } else {
        switch (pcpeekb(req + 2)) {
        case 128: status = read_long(req); break;
        case 130: // prefetch: the sectors only have to be on the disc
        case 131: // seek
            status = pcpeekd(req + 20) < cd.sectors ? ST_DONE : (ST_ERROR | ERR_SECTOR);
            break;
        default: status = ST_ERROR | ERR_COMMAND;
        }
    }
    pcpokew(req + 3, status);
}

void put_le32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}

void put_be32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (24 - 8 * i));
}

void directory_entry(REGS *r, SREGS *s, int realmode)
{
    if (r->h.cl != cd.drive) {
        fail(r, 15);
        return;
    }
    char path[260];
    uint32_t out = pcaddress(r->x.edi, r->w.si, realmode);
    if (!pcreadstring(pcaddress(r->x.ebx, s ? s->es : 0, realmode), path, sizeof path) ||
        !inside(out, 255)) {
        fail(r, 9);
        return;
    }
    const DISCFILE *f = find_file(key_of(path));
    if (!f) {
        fail(r, 2);
        return;
    }
    std::string id =
        f->key.substr(f->key.rfind('\\') == std::string::npos ? 0 : f->key.rfind('\\') + 1);
    id += ";1";
    if (id.size() > 222) id.resize(222);
    uint8_t rec[255] = {};
    uint32_t len = 33 + (uint32_t)id.size() + (id.size() % 2 == 0 ? 1 : 0);
    rec[0] = (uint8_t)len;
    put_le32(rec + 2, f->extent);
    put_be32(rec + 6, f->extent);
    put_le32(rec + 10, f->size);
    put_be32(rec + 14, f->size);
    struct tm t = {};
    gmtime_r(&f->modified, &t);
    rec[18] = (uint8_t)t.tm_year;
    rec[19] = (uint8_t)(t.tm_mon + 1);
    rec[20] = (uint8_t)t.tm_mday;
    rec[21] = (uint8_t)t.tm_hour;
    rec[22] = (uint8_t)t.tm_min;
    rec[23] = (uint8_t)t.tm_sec;
    rec[28] = 1; // volume sequence number, both byte orders
    rec[31] = 1;
    rec[32] = (uint8_t)id.size();
    std::memcpy(rec + 33, id.data(), id.size());
    std::memcpy(pcmemory + out, rec, len);
    r->x.eax = 1; // an ISO 9660 disc
}

void device_list(REGS *r, SREGS *s, int realmode)
{
    uint32_t out = pcaddress(r->x.ebx, s ? s->es : 0, realmode);
    if (!inside(out, 5)) return;
    pcpokeb(out, 0); // subunit
    pcpokew(out + 1, (uint16_t)(DEVICEHEADER & 15));
    pcpokew(out + 3, (uint16_t)(DEVICEHEADER >> 4));
}

void int2f(REGS *r, SREGS *s, int realmode)
{
    // Without a disc the driver is not loaded: the call goes on as if the
    // driver were not there.
    if (r->h.ah != 0x15 || cd.drive < 0) {
        if (cd.multiplex) cd.multiplex(r, s, realmode);
        return;
    }
    r->x.cflag = 0;
    switch (r->h.al) {
    case 0x01: device_list(r, s, realmode); return;
    case 0x0B:
        r->w.ax = r->w.cx == cd.drive ? 0x5AD8 : 0;
        r->w.bx = 0xADAD;
        return;
    case 0x0F: directory_entry(r, s, realmode); return;
    case 0x10: device_request(r, s, realmode); return;
    default: fail(r, 1); // invalid function
    }
}

// DOS finds a device by its name in any folder and with any extension.
int is_device(uint32_t lin)
{
    char name[260];
    if (!pcreadstring(lin, name, sizeof name)) return 0;
    const char *base = name;
    for (const char *p = name; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    std::string b = base;
    size_t dot = b.find('.');
    if (dot != std::string::npos) b.resize(dot);
    return upper(b) == DEVICENAME;
}

void ioctl_input(REGS *r, SREGS *s, int realmode)
{
    uint32_t block = pcaddress(r->x.edx, s ? s->ds : 0, realmode);
    if (!inside(block, 1) || r->w.cx < 5 || !inside(block, 5) || pcpeekb(block) != 6) {
        fail(r, 1); // only the device status is served
        return;
    }
    pcpoked(block + 1, DEVICESTATUS);
    r->x.eax = 5;
}

void int21(REGS *r, SREGS *s, int realmode)
{
    if (cd.drive >= 0) {
        if (r->h.ah == 0x3D && is_device(pcaddress(r->x.edx, s ? s->ds : 0, realmode))) {
            cd.deviceopen = 1;
            r->x.eax = DEVICEHANDLE;
            r->x.cflag = 0;
            return;
        }
        if (cd.deviceopen && r->w.bx == DEVICEHANDLE) {
            r->x.cflag = 0;
            if (r->h.ah == 0x3E)
                cd.deviceopen = 0;
            else if (r->h.ah == 0x44 && r->h.al == 0x02)
                ioctl_input(r, s, realmode);
            else
                fail(r, 1);
            return;
        }
    }
    if (cd.dos) cd.dos(r, s, realmode);
}

void write_device_header()
{
    uint8_t h[22] = {};
    put_le32(h, 0xFFFFFFFFu); // last in the chain
    h[4] = 0x00;
    h[5] = 0xC8; // character device, IOCTL, open and close
    std::memcpy(h + 10, "MSCD001 ", 8);
    h[20] = (uint8_t)(cd.drive + 1);
    h[21] = 1; // units
    std::memcpy(pcmemory + DEVICEHEADER, h, sizeof h);
}

int speed_setting()
{
    const char *v = pcsetting("KORVA_CDROM_SPEED");
    if (!v || !*v) return 0;
    char *end = nullptr;
    long speed = std::strtol(v, &end, 10);
    if (end == v || *end || speed < 0 || speed > 100) {
        std::fprintf(stderr,
                     "KORVA_CDROM_SPEED=%s: expected a speed from 0 to 100; reading in no time\n",
                     v);
        return 0;
    }
    return (int)speed;
}

} // namespace

int pcsetcdrom(char letter, const std::string &hostfolder)
{
    if (cd.drive >= 0) pcsetdrive((char)('A' + cd.drive), "");
    cd.drive = -1;
    cd.files.clear();
    cd.sectors = 0;
    cd.deviceopen = 0;
    if (hostfolder.empty()) return 0;
    int drive = std::toupper((unsigned char)letter) - 'A';
    if (drive < 0 || drive >= 26) return -1;
    int count = scan(hostfolder);
    if (count < 0) return -1;
    cd.drive = drive;
    pcsetdrive((char)('A' + drive), hostfolder);
    pcsetdrivereadonly((char)('A' + drive), 1);
    if (pcmemory) write_device_header();
    return count;
}

void pcsetcdromspeed(int speed)
{
    cd.speed = speed < 0 ? 0 : speed;
}

void pccdrominit()
{
    cd.drive = -1;
    cd.files.clear();
    cd.sectors = 0;
    cd.deviceopen = 0;
    cd.speed = speed_setting();
    PC_SERVICE m = pcsetservice(0x2F, int2f);
    cd.multiplex = m == int2f ? nullptr : m;
    PC_SERVICE d = pcsetservice(0x21, int21);
    cd.dos = d == int21 ? nullptr : d;

    const char *folder = pcsetting("KORVA_CDROM");
    if (!folder || !*folder) return;
    char letter = 'D';
    if (const char *v = pcsetting("KORVA_CDROM_DRIVE")) {
        char c = (char)std::toupper((unsigned char)v[0]);
        if (c >= 'A' && c <= 'Z' && (!v[1] || (v[1] == ':' && !v[2])))
            letter = c;
        else
            std::fprintf(stderr, "KORVA_CDROM_DRIVE=%s: expected a drive letter; using D\n", v);
    }
    if (pcsetcdrom(letter, folder) < 0)
        std::fprintf(stderr, "KORVA_CDROM=%s: cannot read the folder; no disc in the drive\n",
                     folder);
}
