// dos.cpp - DOS (INT 21h) over host folders.
//
// Functions served (AH):
//   0Eh select drive      19h current drive     1Ah set DTA      1Ch drive data
//   2Ah date
//   2Ch time              2Fh get DTA           36h free space   39h mkdir
//   3Ah rmdir             3Bh chdir             3Ch create       3Dh open
//   3Eh close             3Fh read              40h write        41h delete
//   42h seek              43h attributes        44h/00h device info
//   47h current folder    4Eh find first        4Fh find next    56h rename
//   57h file date/time    5Bh create new        68h commit
// Errors come back with the carry set and the DOS error code in AX.
// Pointers are linear addresses (int386) or segment:offset (DPMI 0300h).
#include "pc.h"
#include "dosfs.h"
#include "critical.h"
#include "winpages.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

enum {
    ERR_FUNCTION = 0x01,
    ERR_NOTFOUND = 0x02,
    ERR_PATH = 0x03,
    ERR_HANDLES = 0x04,
    ERR_ACCESS = 0x05,
    ERR_HANDLE = 0x06,
    ERR_ADDRESS = 0x09,
    ERR_DRIVE = 0x0F,
    ERR_NOMORE = 0x12,
    ERR_EXISTS = 0x50,
};

constexpr int MAXHANDLES = 40; // FILES=40
constexpr int FIRSTHANDLE = 5; // 0-4 are the standard devices

// The fields of function 36h: free bytes are their product, each 16 bits.
struct GEOMETRY {
    uint16_t sectorspercluster = 64;
    uint16_t bytespersector = 512;
    uint16_t clusters = 0; // free
};

struct DRIVE {
    std::string folder; // host folder, empty when not mapped
    std::string cwd;    // current DOS folder without the drive, "" = root
    int readonly = 0;   // a disc: nothing on it is created, written or removed
    int64_t freelimit = -1; // free bytes when the limit was set; -1 the host's
    GEOMETRY limitfields;   // how function 36h reports freelimit
    int64_t limitbase = 0;  // what the drive's files took when the limit was set
};

struct SEARCH {
    std::string hostfolder;
    std::string pattern; // 11 characters, '?' wildcards
    uint8_t attr = 0;
    long position = 0;
};

DRIVE drives[26];
int curdrive = 2; // C:
int handles[MAXHANDLES];
int handles_ready = 0; // handles[] holds host descriptors
int handledrive[MAXHANDLES]; // the drive each open file lies on
uint32_t dta = 0;
std::map<uint32_t, SEARCH> searches; // by DTA address
uint32_t nextsearch = 1;
// The KORVA_DATE value last named as bad, so that each query of the date
// does not name it again.
std::string badfixeddate;

// KORVA_DATE: a fixed start date (seconds since 1970) for repeatable runs,
// or -1 for the host's clock. Read at each query: a test sets the clock of
// a PC already started.
long long fixeddate()
{
    const char *v = pcsetting("KORVA_DATE");
    if (!v || !*v) return -1;
    char *end = nullptr;
    long long s = std::strtoll(v, &end, 10);
    if (*end || s < 0) {
        if (badfixeddate != v)
            std::fprintf(stderr,
                         "KORVA_DATE=%s: expected seconds since 1970; using the host's clock\n", v);
        badfixeddate = v;
        return -1;
    }
    return s;
}

void fail(REGS *r, int code)
{
    r->x.eax = (uint32_t)code;
    r->x.cflag = 1;
}

int dos_error(int e)
{
    switch (e) {
    case ENOENT: return ERR_NOTFOUND;
    case ENOTDIR: return ERR_PATH;
    case EMFILE:
    case ENFILE: return ERR_HANDLES;
    case EEXIST: return ERR_EXISTS;
    default: return ERR_ACCESS;
    }
}

int valid_char(char c)
{
    unsigned char u = (unsigned char)c;
    if (u < 32) return 0;
    return !std::strchr("\"*+,/:;<=>?[\\]|", c);
}

std::string upper(std::string s)
{
    for (char &c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

// The existing entry of folder whose name matches name case-insensitively,
// else name as given.
std::string find_entry(const std::string &folder, const std::string &name)
{
    DIR *d = opendir(folder.c_str());
    if (!d) return name;
    std::string found = name;
    std::string want = upper(name);
    while (dirent *e = readdir(d)) {
        if (upper(e->d_name) == want) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

int drive_of(const char *&p, int *error)
{
    int drive = curdrive;
    if (p[0] && p[1] == ':') {
        int c = std::toupper((unsigned char)p[0]);
        if (c < 'A' || c > 'Z') {
            *error = ERR_DRIVE;
            return -1;
        }
        drive = c - 'A';
        p += 2;
    }
    if (drives[drive].folder.empty()) {
        *error = ERR_DRIVE;
        return -1;
    }
    return drive;
}

// A limited drive's cluster: the size its free space is reported in.
uint32_t limitcluster(const DRIVE &d)
{
    uint32_t k = (uint32_t)d.limitfields.sectorspercluster * d.limitfields.bytespersector;
    return k ? k : 32768;
}

// What the files of a drive's folder take in whole clusters.
int64_t clusterbytes(const DRIVE &d)
{
    uint64_t k = limitcluster(d), taken = 0;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(d.folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code sizeec;
        if (!it->is_regular_file(sizeec)) continue;
        uint64_t size = it->file_size(sizeec);
        if (!sizeec) taken += (size + k - 1) / k * k;
    }
    return (int64_t)taken;
}

// The free bytes of a drive with a limit: the limit less what its files
// have grown by since, never below 0, so a disk fills as it is written.
int64_t limitfree(const DRIVE &d)
{
    int64_t left = d.freelimit - (clusterbytes(d) - d.limitbase);
    return left < 0 ? 0 : left;
}

// Splits a DOS path into its components below the drive's root, resolving
// "." and ".."; ".." at the root stays at the root.
int components(const char *p, int drive, std::vector<std::string> &parts, int *error)
{
    std::string full;
    if (*p != '\\' && *p != '/') full = drives[drive].cwd + "\\";
    full += p;
    std::string part;
    auto flush = [&]() -> int {
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else {
            for (char c : part)
                if (!valid_char(c)) return 0;
            parts.push_back(part);
        }
        part.clear();
        return 1;
    };
    for (const char *q = full.c_str(); *q; q++) {
        if (*q == '\\' || *q == '/') {
            if (!flush()) {
                *error = ERR_PATH;
                return 0;
            }
        } else {
            part += *q;
        }
    }
    if (!flush()) {
        *error = ERR_PATH;
        return 0;
    }
    return 1;
}

uint16_t dos_time(time_t t)
{
    struct tm tmv;
    localtime_r(&t, &tmv);
    return (uint16_t)(tmv.tm_hour << 11 | tmv.tm_min << 5 | tmv.tm_sec / 2);
}

uint16_t dos_date(time_t t)
{
    struct tm tmv;
    localtime_r(&t, &tmv);
    int y = tmv.tm_year + 1900 - 1980;
    if (y < 0) y = 0;
    return (uint16_t)(y << 9 | (tmv.tm_mon + 1) << 5 | tmv.tm_mday);
}

int host_fd(REGS *r)
{
    int h = r->w.bx;
    if (h < FIRSTHANDLE || h >= MAXHANDLES || handles[h] < 0) {
        fail(r, ERR_HANDLE);
        return -1;
    }
    return handles[h];
}

int new_handle(REGS *r, int fd)
{
    for (int h = FIRSTHANDLE; h < MAXHANDLES; h++) {
        if (handles[h] < 0) {
            handles[h] = fd;
            r->x.eax = (uint32_t)h;
            return h;
        }
    }
    close(fd);
    fail(r, ERR_HANDLES);
    return -1;
}

int path_arg(REGS *r, uint32_t lin, std::string &host)
{
    char name[260];
    int error = ERR_PATH;
    if (!pcreadstring(lin, name, sizeof name)) {
        fail(r, ERR_PATH);
        return 0;
    }
    if (!pchostpath(name, host, &error)) {
        fail(r, error);
        return 0;
    }
    return 1;
}

void open_file(REGS *r, uint32_t name, int flags)
{
    std::string host;
    if (!path_arg(r, name, host)) return;
    int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(r, dos_error(errno));
        return;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        fail(r, ERR_ACCESS);
        return;
    }
    int h = new_handle(r, fd);
    char dosname[260];
    int error = 0;
    const char *p = dosname;
    if (h >= 0) handledrive[h] = pcreadstring(name, dosname, sizeof dosname) ? drive_of(p, &error) : -1;
}

// The bytes of a write that fit a limited drive's free space: a file grows
// a cluster at a time, and what finds no free cluster is not written, so
// the program sees the short count of a full disk.
uint32_t fitting_count(int fd, int drive, uint32_t count)
{
    if (drive < 0 || drive >= 26 || drives[drive].freelimit < 0) return count;
    const DRIVE &d = drives[drive];
    struct stat st;
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || fstat(fd, &st) != 0) return count;
    uint64_t k = limitcluster(d);
    uint64_t end = (uint64_t)at + count, size = (uint64_t)st.st_size;
    uint64_t have = (size + k - 1) / k;
    if (end <= have * k) return count;
    uint64_t room = (have + (uint64_t)limitfree(d) / k) * k;
    if (end <= room) return count;
    return room > (uint64_t)at ? (uint32_t)(room - (uint64_t)at) : 0;
}

void read_write(REGS *r, uint32_t buf, int writing)
{
    int fd = host_fd(r);
    if (fd < 0) return;
    uint32_t count = r->x.ecx;
    if (writing && count == 0) { // a write of 0 bytes sets the file's end here
        off_t at = lseek(fd, 0, SEEK_CUR);
        if (at < 0 || ftruncate(fd, at) != 0) {
            fail(r, ERR_ACCESS);
            return;
        }
        r->x.eax = 0;
        return;
    }
    if (buf == 0 || buf >= pcmemsize || count > pcmemsize - buf) {
        fail(r, ERR_ADDRESS);
        return;
    }
    if (writing) count = fitting_count(fd, handledrive[r->w.bx], count);
    uint32_t done = 0;
    while (done < count) {
        // The read cannot take the window's write fault: it would fail.
        if (!writing) winpageshoststore(buf + done, count - done);
        ssize_t n = writing ? ::write(fd, pcmemory + buf + done, count - done)
                            : ::read(fd, pcmemory + buf + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A disk that fills up gives a short count, as DOS does. A device
            // error goes to the program's critical-error handler, whose answer
            // holds: retry, ignore (the count done so far, no error) or fail.
            if (writing && errno == ENOSPC) break;
            int code = pccriticalcode(errno, writing);
            if (code < 0) {
                fail(r, ERR_ACCESS);
                return;
            }
            int action = pccriticalerror(curdrive, writing, code);
            if (action == PC_RETRY) continue;
            if (action == PC_IGNORE) break;
            fail(r, 0x53); // fail on INT 24h
            return;
        }
        if (n == 0) break;
        done += (uint32_t)n;
    }
    r->x.eax = done;
}

void seek(REGS *r)
{
    int fd = host_fd(r);
    if (fd < 0) return;
    int32_t offset = (int32_t)((uint32_t)r->w.cx << 16 | r->w.dx);
    int whence = r->h.al == 0 ? SEEK_SET : r->h.al == 1 ? SEEK_CUR : r->h.al == 2 ? SEEK_END : -1;
    if (whence < 0) {
        fail(r, ERR_FUNCTION);
        return;
    }
    off_t at = lseek(fd, offset, whence);
    if (at < 0) {
        fail(r, 0x19); // seek error
        return;
    }
    r->w.ax = (uint16_t)at;
    r->w.dx = (uint16_t)(at >> 16);
    r->x.eax = (uint32_t)at & 0xFFFF;
}

// "NAME.EXT" with * and ? as an 11-character pattern.
std::string pattern_of(const std::string &wanted)
{
    std::string name = wanted, ext;
    size_t dot = wanted.rfind('.');
    if (dot != std::string::npos) {
        name = wanted.substr(0, dot);
        ext = wanted.substr(dot + 1);
    }
    auto field = [](const std::string &f, size_t n) {
        std::string out;
        for (char c : f) {
            if (out.size() >= n) break;
            if (c == '*') {
                while (out.size() < n) out += '?';
                break;
            }
            out += (char)std::toupper((unsigned char)c);
        }
        while (out.size() < n) out += ' ';
        return out;
    };
    return field(name, 8) + field(ext, 3);
}

// The 8.3 form of a host name, or "" when it has none.
std::string short_name(const std::string &name)
{
    if (name == "." || name == "..") return "";
    size_t dot = name.rfind('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || base.find('.') != std::string::npos)
        return "";
    for (char c : name)
        if (c != '.' && !valid_char(c)) return "";
    return upper(name);
}

int matches(const std::string &pattern, const std::string &name)
{
    std::string p = pattern_of(name);
    for (int i = 0; i < 11; i++)
        if (pattern[i] != '?' && pattern[i] != p[i]) return 0;
    return 1;
}

void find_next(REGS *r)
{
    if (!dta || dta + 43 > pcmemsize) {
        fail(r, ERR_NOMORE);
        return;
    }
    auto it = searches.find(pcpeekd(dta));
    if (it == searches.end()) {
        fail(r, ERR_NOMORE);
        return;
    }
    SEARCH &s = it->second;
    DIR *d = opendir(s.hostfolder.c_str());
    if (!d) {
        fail(r, ERR_NOMORE);
        return;
    }
    long index = 0;
    while (dirent *e = readdir(d)) {
        if (index++ < s.position) continue;
        s.position = index;
        std::string shortn = short_name(e->d_name);
        if (shortn.empty() || !matches(s.pattern, shortn)) continue;
        struct stat st;
        if (stat((s.hostfolder + "/" + e->d_name).c_str(), &st) != 0) continue;
        int isdir = S_ISDIR(st.st_mode);
        if (isdir && !(s.attr & 0x10)) continue;
        uint8_t *p = pcmemory + dta;
        p[21] = isdir ? 0x10 : 0x20;
        pcpokew(dta + 22, dos_time(st.st_mtime));
        pcpokew(dta + 24, dos_date(st.st_mtime));
        pcpoked(dta + 26, st.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : (uint32_t)st.st_size);
        std::memset(p + 30, 0, 13);
        std::memcpy(p + 30, shortn.c_str(), shortn.size() > 12 ? 12 : shortn.size());
        closedir(d);
        r->x.cflag = 0;
        return;
    }
    closedir(d);
    searches.erase(it);
    fail(r, ERR_NOMORE);
}

void find_first(REGS *r, uint32_t wanted)
{
    char text[260];
    if (!pcreadstring(wanted, text, sizeof text) || !dta || dta + 43 > pcmemsize) {
        fail(r, ERR_PATH);
        return;
    }
    std::string full = text;
    size_t cut = full.find_last_of("\\/:");
    std::string folder = cut == std::string::npos ? std::string(".") : full.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? full : full.substr(cut + 1);
    if (cut != std::string::npos && folder.back() != ':' && folder.size() > 1) folder.pop_back();
    std::string host;
    int error = ERR_PATH;
    if (!pchostpath(folder.c_str(), host, &error)) {
        fail(r, error);
        return;
    }
    SEARCH s;
    s.hostfolder = host;
    s.pattern = pattern_of(name);
    s.attr = (uint8_t)r->w.cx;
    uint32_t id = nextsearch++;
    searches[id] = s;
    // Searches left unfinished are dropped once many are open.
    if (searches.size() > 64) searches.erase(searches.begin());
    pcpoked(dta, id);
    find_next(r);
    if (r->x.cflag) r->x.eax = ERR_NOTFOUND;
}

// The most free space reported: 2 GB - 1, what a FAT16 disk holds and a
// signed 32-bit count of bytes takes.
constexpr uint64_t FREECAP = 0x7FFFFFFF;

// The divisors of n up to 0xFFFF, ascending.
std::vector<uint32_t> small_divisors(uint32_t n)
{
    std::vector<uint32_t> divisors{1};
    uint32_t rest = n;
    for (uint32_t p = 2; (uint64_t)p * p <= rest; p++) {
        size_t known = divisors.size();
        for (uint64_t power = p; rest % p == 0; power *= p) {
            rest /= p;
            for (size_t i = 0; i < known; i++)
                if (divisors[i] * power <= 0xFFFF) divisors.push_back((uint32_t)(divisors[i] * power));
        }
    }
    if (rest > 1 && rest <= 0xFFFF) {
        size_t known = divisors.size();
        for (size_t i = 0; i < known; i++)
            if ((uint64_t)divisors[i] * rest <= 0xFFFF) divisors.push_back(divisors[i] * rest);
    }
    std::sort(divisors.begin(), divisors.end());
    return divisors;
}

// Fields whose product is exactly bytes: sectors of a power of two up to 512
// tried first, as disks have them, then any size that divides it; the most
// clusters that fit 16 bits; and fewer than 255 sectors a cluster, which
// function 1Ch's AL holds (0FFh there means no drive). 0 when no fields do,
// as for a prime above 65535.
int exact_geometry(uint32_t bytes, GEOMETRY *g)
{
    if (bytes == 0) {
        *g = GEOMETRY{};
        return 1;
    }
    std::vector<uint32_t> divisors = small_divisors(bytes);
    std::vector<uint32_t> sectors;
    for (uint32_t size = 512; size >= 1; size /= 2)
        if (bytes % size == 0) sectors.push_back(size);
    for (uint32_t d : divisors)
        if ((d & (d - 1)) != 0 || d > 512) sectors.push_back(d);
    for (uint32_t size : sectors) {
        uint32_t rest = bytes / size;
        for (auto it = divisors.rbegin(); it != divisors.rend(); ++it) {
            if (rest % *it || rest / *it > 254) continue;
            g->bytespersector = (uint16_t)size;
            g->sectorspercluster = (uint16_t)(rest / *it);
            g->clusters = (uint16_t)*it;
            return 1;
        }
    }
    return 0;
}

// Fields for bytes rounded down: 512-byte sectors and the smallest cluster
// of a power of two sectors whose count fits 16 bits.
GEOMETRY rounded_geometry(uint32_t bytes)
{
    GEOMETRY g;
    g.sectorspercluster = 1;
    while (bytes / (512u * g.sectorspercluster) > 0xFFFF) g.sectorspercluster *= 2;
    g.clusters = (uint16_t)(bytes / (512u * g.sectorspercluster));
    return g;
}

void free_space(REGS *r)
{
    int drive = r->h.dl ? r->h.dl - 1 : curdrive;
    if (drive < 0 || drive >= 26 || drives[drive].folder.empty()) {
        r->w.ax = 0xFFFF;
        return;
    }
    struct statvfs v;
    uint64_t freeb = 0, total = 0;
    if (statvfs(drives[drive].folder.c_str(), &v) == 0) {
        freeb = (uint64_t)v.f_bavail * v.f_frsize;
        total = (uint64_t)v.f_blocks * v.f_frsize;
    }
    if (freeb > FREECAP) freeb = FREECAP;
    if (total > FREECAP) total = FREECAP;
    // The host's space in 32 KB clusters of 512-byte sectors; a drive's limit
    // in the fields worked out when it was set, to the byte where they can.
    GEOMETRY g;
    g.clusters = (uint16_t)(freeb / 32768);
    const DRIVE &d = drives[drive];
    if (d.freelimit >= 0 && freeb >= (uint64_t)d.freelimit) {
        g = d.limitfields;
        uint64_t left = (uint64_t)limitfree(d) / limitcluster(d);
        if (left < g.clusters) g.clusters = (uint16_t)left;
    }
    uint32_t cluster = (uint32_t)g.sectorspercluster * g.bytespersector;
    uint64_t totalclusters = total / cluster;
    if (totalclusters > 0xFFFF) totalclusters = 0xFFFF;
    if (totalclusters < g.clusters) totalclusters = g.clusters;
    r->w.ax = g.sectorspercluster;
    r->w.cx = g.bytespersector;
    r->w.bx = g.clusters;
    r->w.dx = (uint16_t)totalclusters;
}

void file_time(REGS *r)
{
    int fd = host_fd(r);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        fail(r, ERR_ACCESS);
        return;
    }
    if (r->h.al == 0) {
        r->w.cx = dos_time(st.st_mtime);
        r->w.dx = dos_date(st.st_mtime);
    }
}

void attributes(REGS *r, uint32_t name)
{
    std::string host;
    if (!path_arg(r, name, host)) return;
    struct stat st;
    if (stat(host.c_str(), &st) != 0) {
        fail(r, dos_error(errno));
        return;
    }
    if (r->h.al == 0) r->w.cx = S_ISDIR(st.st_mode) ? 0x10 : (st.st_mode & S_IWUSR) ? 0x20 : 0x21;
}

void current_folder(REGS *r, uint32_t out)
{
    int drive = r->h.dl ? r->h.dl - 1 : curdrive;
    if (drive < 0 || drive >= 26 || drives[drive].folder.empty()) {
        fail(r, ERR_DRIVE);
        return;
    }
    std::string cwd = drives[drive].cwd;
    if (!cwd.empty() && cwd[0] == '\\') cwd.erase(0, 1);
    if (!out || out + 64 > pcmemsize) {
        fail(r, ERR_ADDRESS);
        return;
    }
    std::memset(pcmemory + out, 0, 64);
    std::memcpy(pcmemory + out, cwd.c_str(), cwd.size() > 63 ? 63 : cwd.size());
}

void change_folder(REGS *r, uint32_t name)
{
    char text[260];
    // DOS changes the folder of the named drive and leaves the current
    // drive as it was.
    int drive = curdrive;
    if (!pcreadstring(name, text, sizeof text) || !pcsetcurrent(text)) fail(r, ERR_PATH);
    curdrive = drive;
}

void date_time(REGS *r)
{
    time_t t = time(nullptr);
    // The PC's clock moves a fixed start date on.
    long long fixed = fixeddate();
    if (fixed >= 0) t = (time_t)fixed + (time_t)(pcclock_us() / 1000000);
    struct tm tmv;
    localtime_r(&t, &tmv);
    if (r->h.ah == 0x2A) {
        r->w.cx = (uint16_t)(tmv.tm_year + 1900);
        r->h.dh = (uint8_t)(tmv.tm_mon + 1);
        r->h.dl = (uint8_t)tmv.tm_mday;
        r->h.al = (uint8_t)tmv.tm_wday;
    } else {
        r->h.ch = (uint8_t)tmv.tm_hour;
        r->h.cl = (uint8_t)tmv.tm_min;
        r->h.dh = (uint8_t)tmv.tm_sec;
        r->h.dl = (uint8_t)((pcclock_us() / 10000) % 100);
    }
}

// 1 when the path names a drive that may be written; else fails the call
// with "access denied", as the CD driver answers writes to a disc.
int writable(REGS *r, uint32_t lin)
{
    char name[260];
    // A bad name or drive is left for the call itself to report.
    if (!pcreadstring(lin, name, sizeof name)) return 1;
    const char *p = name;
    int error;
    int drive = drive_of(p, &error);
    if (drive >= 0 && drives[drive].readonly) {
        fail(r, ERR_ACCESS);
        return 0;
    }
    return 1;
}

void dos(REGS *r, SREGS *s, int realmode)
{
    uint32_t dx = pcaddress(r->x.edx, s ? s->ds : 0, realmode);
    r->x.cflag = 0;
    switch (r->h.ah) {
    case 0x0E:
        if (r->h.dl < 26 && !drives[r->h.dl].folder.empty()) curdrive = r->h.dl;
        r->h.al = 26;
        return;
    case 0x19: r->h.al = (uint8_t)curdrive; return;
    case 0x1A: dta = dx; return;
    case 0x1C: // drive data: AL sectors per cluster (0xFF no drive), CX, DX as 36h
        free_space(r);
        r->h.al = r->w.ax == 0xFFFF ? 0xFF : (uint8_t)r->w.ax;
        r->x.ebx = 0; // no media descriptor byte is served
        return;
    case 0x2A:
    case 0x2C: date_time(r); return;
    case 0x2F: r->x.ebx = dta; return;
    case 0x36: free_space(r); return;
    case 0x39:
    case 0x3A:
    case 0x41: {
        std::string host;
        if (!writable(r, dx) || !path_arg(r, dx, host)) return;
        int rc = r->h.ah == 0x39 ? mkdir(host.c_str(), 0755) : r->h.ah == 0x3A ? rmdir(host.c_str()) : unlink(host.c_str());
        if (rc != 0) fail(r, dos_error(errno));
        return;
    }
    case 0x3B: change_folder(r, dx); return;
    case 0x3C:
        if (writable(r, dx)) open_file(r, dx, O_RDWR | O_CREAT | O_TRUNC);
        return;
    case 0x5B:
        if (writable(r, dx)) open_file(r, dx, O_RDWR | O_CREAT | O_EXCL);
        return;
    case 0x3D: {
        int mode = r->h.al & 3;
        if (mode != 0 && !writable(r, dx)) return;
        open_file(r, dx, mode == 0 ? O_RDONLY : mode == 1 ? O_WRONLY : O_RDWR);
        return;
    }
    case 0x3E: {
        int fd = host_fd(r);
        if (fd < 0) return;
        close(fd);
        handles[r->w.bx] = -1;
        return;
    }
    case 0x3F: read_write(r, dx, 0); return;
    case 0x40: read_write(r, dx, 1); return;
    case 0x42: seek(r); return;
    case 0x43: attributes(r, dx); return;
    case 0x44:
        if (r->h.al == 0) {
            if (r->w.bx < FIRSTHANDLE) {
                r->w.dx = 0x80D3; // a character device
                return;
            }
            if (host_fd(r) < 0) return;
            r->w.dx = (uint16_t)curdrive;
            return;
        }
        fail(r, ERR_FUNCTION);
        return;
    case 0x47: current_folder(r, pcaddress(r->x.esi, s ? s->ds : 0, realmode)); return;
    case 0x4E: find_first(r, dx); return;
    case 0x4F: find_next(r); return;
    case 0x56: {
        std::string from, to;
        uint32_t di = pcaddress(r->x.edi, s ? s->es : 0, realmode);
        if (!writable(r, dx) || !writable(r, di)) return;
        if (!path_arg(r, dx, from)) return;
        if (!path_arg(r, di, to)) return;
        if (access(to.c_str(), F_OK) == 0) {
            fail(r, ERR_ACCESS); // DOS does not rename over an existing file
            return;
        }
        if (rename(from.c_str(), to.c_str()) != 0) fail(r, dos_error(errno));
        return;
    }
    case 0x57: file_time(r); return;
    case 0x68: {
        int fd = host_fd(r);
        if (fd >= 0 && fsync(fd) != 0) fail(r, ERR_ACCESS);
        return;
    }
    default: fail(r, ERR_FUNCTION);
    }
}

} // namespace

void pcsetdrive(char letter, const std::string &hostfolder)
{
    int d = std::toupper((unsigned char)letter) - 'A';
    if (d < 0 || d >= 26) return;
    drives[d].folder = hostfolder;
    while (drives[d].folder.size() > 1 && drives[d].folder.back() == '/') drives[d].folder.pop_back();
    drives[d].cwd = "";
    drives[d].readonly = 0;
}

void pcsetdrivereadonly(char letter, int on)
{
    int d = std::toupper((unsigned char)letter) - 'A';
    if (d >= 0 && d < 26) drives[d].readonly = on ? 1 : 0;
}

void pcsetdrivefree(char letter, int64_t bytes)
{
    int d = std::toupper((unsigned char)letter) - 'A';
    if (d < 0 || d >= 26) return;
    drives[d].freelimit = bytes < 0 ? -1 : bytes;
    drives[d].limitbase = 0;
    uint32_t reported = (uint32_t)(bytes < 0 ? 0 : (uint64_t)bytes > FREECAP ? FREECAP : (uint64_t)bytes);
    if (!exact_geometry(reported, &drives[d].limitfields))
        drives[d].limitfields = rounded_geometry(reported);
    if (bytes >= 0 && !drives[d].folder.empty()) drives[d].limitbase = clusterbytes(drives[d]);
}

int pcreadstring(uint32_t lin, char *out, int cap)
{
    for (int i = 0; i < cap; i++) {
        if (lin + (uint32_t)i >= pcmemsize) return 0;
        out[i] = (char)pcmemory[lin + (uint32_t)i];
        if (!out[i]) return 1;
    }
    return 0;
}

std::string pcdrivefolder(char letter)
{
    int d = std::toupper((unsigned char)letter) - 'A';
    return d >= 0 && d < 26 ? drives[d].folder : std::string();
}

int pchostpath(const char *dospath, std::string &hostpath, int *error)
{
    int dummy;
    if (!error) error = &dummy;
    const char *p = dospath;
    int drive = drive_of(p, error);
    if (drive < 0) return 0;
    std::vector<std::string> parts;
    if (!components(p, drive, parts, error)) return 0;
    std::string host = drives[drive].folder;
    for (const std::string &part : parts) {
        std::string entry = find_entry(host, part);
        host += '/';
        host += entry;
    }
    hostpath = host;
    return 1;
}

int pcsetcurrent(const char *dospath)
{
    const char *p = dospath;
    int error;
    int drive = drive_of(p, &error);
    if (drive < 0) return 0;
    std::vector<std::string> parts;
    if (!components(p, drive, parts, &error)) return 0;
    std::string host = drives[drive].folder, cwd;
    for (const std::string &part : parts) {
        std::string entry = find_entry(host, part);
        host += '/';
        host += entry;
        cwd += '\\';
        cwd += upper(part);
    }
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    drives[drive].cwd = cwd;
    curdrive = drive;
    return 1;
}

std::string pccurrentpath(std::string *hostpath)
{
    const DRIVE &d = drives[curdrive];
    std::string dos = std::string(1, (char)('A' + curdrive)) + ":" + (d.cwd.empty() ? "\\" : d.cwd);
    if (hostpath) {
        std::string host = d.folder;
        for (size_t i = 0; i < d.cwd.size();) {
            size_t next = d.cwd.find('\\', i + 1);
            std::string part = d.cwd.substr(i + 1, next == std::string::npos ? std::string::npos : next - i - 1);
            if (!part.empty()) host += "/" + find_entry(host, part);
            if (next == std::string::npos) break;
            i = next;
        }
        *hostpath = host;
    }
    return dos;
}

void pcdosinit()
{
    pcdosclose();
    for (auto &d : drives) d = DRIVE{};
    curdrive = 2;
    dta = 0;
    searches.clear();
    nextsearch = 1;
    badfixeddate.clear();
    pcsetservice(0x21, dos);
}

void pcdosclose()
{
    for (int &h : handles) {
        if (handles_ready && h >= 0) close(h);
        h = -1;
    }
    handles_ready = 1;
}
