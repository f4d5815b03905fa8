// cdrom.cpp - direct CD-ROM access through the CD driver's services.
#include "cdrom.h"
#include "init.h"
#include "inittmr.h"
#include "memman.h"
#include "shpbytes.h"
#include "pc/pc.h"

#include <cstring>

CDROM_STATE cdromstate = {0, 0, nullptr, nullptr};
int cdromdirectoff = 0;

namespace
{

// The buffers of a stopped PC went with its memory, and the next PC's disc
// may be slower.
void resetcdrom()
{
    cdromstate = {0, 0, nullptr, nullptr};
    cdromdirectoff = 0;
}
PC_RESET cdromreset(resetcdrom);

constexpr int32_t DATASIZE = 512;
constexpr int32_t BUFFERSIZE = MAXREADSECTORS * CDSECTOR;
// Where the pieces lie in "CDROM DATA": the request header or the
// directory entry (at most 255 bytes) at the start, the device name and
// the IOCTL control block behind them, and the real-mode call structure at
// the end.
constexpr uint32_t DEVICENAMEAT = 256;
constexpr uint32_t CONTROLAT = 272;
constexpr uint32_t RMREGSAT = DATASIZE - 64;

constexpr int RETRIES = 5;
constexpr int32_t RETRYTICKS = 5;

// 0 when a block could not be had: the fatal stop has been reported, and
// nothing may be sent through a buffer that is not there.
int reservebuffers()
{
    if (!cdromstate.data)
        cdromstate.data = reservememfatal("CDROM DATA", DATASIZE, MB_DOS | MB_HIGH);
    if (!cdromstate.buffer)
        cdromstate.buffer = reservememfatal("CDROM BUFFER", BUFFERSIZE, MB_DOS | MB_HIGH);
    return cdromstate.data && cdromstate.buffer;
}

uint32_t datalin()
{
    return pclin(getmemaddress(cdromstate.data));
}

uint32_t bufferlin()
{
    return pclin(getmemaddress(cdromstate.buffer));
}

// DOS memory blocks start on a paragraph, so offset 0 of the segment.
uint16_t segmentof(uint32_t lin)
{
    return (uint16_t)(lin >> 4);
}

// A real-mode interrupt through DPMI 0300h with the call structure at the
// end of "CDROM DATA"; returns the structure (registers out) and sets
// *carry from the service's carry flag or a refused DPMI call.
RMREGS *realint(int n, const RMREGS &in, int *carry)
{
    RMREGS *rm = (RMREGS *)pcptr(datalin() + RMREGSAT);
    *rm = in;
    REGS r{};
    SREGS s{};
    r.x.eax = 0x0300;
    r.x.ebx = (uint32_t)n;
    r.x.edi = pclin(rm);
    int386x(0x31, &r, &r, &s);
    *carry = r.x.cflag || (rm->flags & 1);
    return rm;
}

CD_REQUEST *request()
{
    return (CD_REQUEST *)pcptr(datalin());
}

// Sends one request to the driver and returns its status. A request the
// driver refused outright (carry: not its drive) counts as failed with the
// refusal's code, so stale buffer contents are never taken for data.
uint16_t sendrequest(uint8_t command, uint32_t first, uint16_t sectors, uint16_t segment)
{
    CD_REQUEST *q = request();
    *q = CD_REQUEST{};
    q->length = sizeof(CD_REQUEST);
    q->command = command;
    q->transfersegment = segment;
    q->sectors = sectors;
    q->startsector = first;
    RMREGS in{};
    in.eax = 0x1510;
    in.ecx = (uint32_t)cdromstate.drive;
    in.es = segmentof(datalin());
    in.ebx = 0;
    int carry;
    RMREGS *out = realint(0x2F, in, &carry);
    q = request();
    if (carry) return (uint16_t)(0x8000 | (out->eax & 0xFF));
    return q->status;
}

// The request, retried RETRIES times RETRYTICKS apart while the drive
// reports an error; the last status.
uint16_t sendretried(uint8_t command, uint32_t first, uint16_t sectors, uint16_t segment)
{
    uint16_t status = sendrequest(command, first, sectors, segment);
    for (int retry = 0; retry < RETRIES && (status & 0x8000); retry++) {
        waitticks(RETRYTICKS);
        status = sendrequest(command, first, sectors, segment);
    }
    return status;
}

} // namespace

int iscdromdrive(int drive)
{
    if (cdromdirectoff) return 0;
    REGS r{};
    r.x.eax = 0x150B;
    r.x.ecx = (uint32_t)drive & 0xFFFF;
    r.x.ebx = 0;
    int386(0x2F, &r, &r);
    return r.w.ax != 0 && r.w.bx == 0xADAD;
}

int32_t cdromcheck()
{
    if (!reservebuffers()) return 0;
    uint8_t *list = (uint8_t *)pcptr(bufferlin());
    std::memset(list, 0, 5);
    RMREGS in{};
    in.eax = 0x1501;
    in.es = segmentof(bufferlin());
    in.ebx = 0;
    int carry;
    realint(0x2F, in, &carry);
    uint32_t header = (getlittleendian(list + 3, 2) << 4) + getlittleendian(list + 1, 2);
    if (header == 0 || !pcinside(pcptr(header), 18)) return 0;

    char *name = (char *)pcptr(datalin() + DEVICENAMEAT);
    std::memcpy(name, pcptr(header + 10), 8);
    name[8] = 0;
    if (char *space = std::strchr(name, ' ')) *space = 0;
    in = RMREGS{};
    in.eax = 0x3D02;
    in.ds = segmentof(datalin());
    in.edx = DEVICENAMEAT;
    RMREGS *out = realint(0x21, in, &carry);
    if (carry) return 0;
    uint32_t device = out->eax & 0xFFFF;

    uint8_t *control = (uint8_t *)pcptr(datalin() + CONTROLAT);
    const uint8_t devicestatus[5] = {6}; // the function, then the status dword
    std::memcpy(control, devicestatus, sizeof devicestatus);
    in = RMREGS{};
    in.eax = 0x4402;
    in.ebx = device;
    in.ecx = 5;
    in.ds = segmentof(datalin());
    in.edx = CONTROLAT;
    realint(0x21, in, &carry);
    int failed = carry;
    in = RMREGS{};
    in.eax = 0x3E00;
    in.ebx = device;
    int closecarry;
    realint(0x21, in, &closecarry);
    if (failed) {
        FATALERROR("cmn\\cdrom", "cdromcheck - CDROM STATUS NOT RETURNED \n");
        return 0;
    }
    uint32_t status = getlittleendian(control + 1, 4);
    return (int32_t)(status & 0x80);
}

void cdromread(void *buffer, int32_t start, int32_t position, int32_t length)
{
    if (length <= 0 || position < 0) return;
    int32_t within = position & (CDSECTOR - 1);
    int64_t sectors = ((int64_t)length + within + CDSECTOR - 1) / CDSECTOR;
    uint32_t first = (uint32_t)start + (uint32_t)(position / CDSECTOR);
    if (sectors > MAXREADSECTORS) {
        FATALERROR("cmn\\cdrom", "cdromread - READ GREATER THAN MAXREADSECTORS %d\n", (int)sectors);
        return;
    }
    if (!reservebuffers()) return;
    uint16_t status = sendretried(CD_READLONG, first, (uint16_t)sectors, segmentof(bufferlin()));
    if (status & 0x8000) {
        FATALERROR("cmn\\cdrom", "cdromread - READ STATUS ERROR=%x\n", status);
        return;
    }
    std::memcpy(buffer, pcptr(bufferlin() + (uint32_t)within), (size_t)length);
    if (cdromstate.prefetch)
        cdromprefetch((int32_t)(first + (uint32_t)sectors), cdromstate.prefetch);
}

void cdromseek(int32_t start, int32_t position)
{
    if (position < 0) return;
    if (!reservebuffers()) return;
    uint32_t sector = (uint32_t)start + (uint32_t)(position / CDSECTOR);
    uint16_t status = sendretried(CD_SEEK, sector, 0, 0);
    if (status & 0x8000) FATALERROR("cmn\\cdrom", "cdromseek - SEEK STATUS =%x\n", status);
}

void cdromprefetch(int32_t start, int32_t count)
{
    if (!reservebuffers()) return;
    // A prefetch only hints the drive; its status does not matter.
    sendrequest(CD_READPREFETCH, (uint32_t)start, (uint16_t)count, 0);
}

int cdromfindfile(const char *path, int32_t *start, int32_t *size)
{
    *start = 0;
    *size = 0;
    if (!reservebuffers()) return 0;
    if (path[0] && path[1] == ':') path += 2;
    size_t n = std::strlen(path);
    if (n >= 256) return 0;
    std::memcpy(pcptr(bufferlin()), path, n + 1);
    uint8_t *entry = (uint8_t *)pcptr(datalin());
    RMREGS in{};
    in.eax = 0x150F;
    in.ecx = (uint32_t)cdromstate.drive;
    in.es = segmentof(bufferlin());
    in.ebx = 0;
    in.esi = segmentof(datalin());
    in.edi = 0;
    int carry;
    realint(0x2F, in, &carry);
    if (carry) return 0;
    *start = (int32_t)getlittleendian(entry + 2, 4);
    *size = (int32_t)getlittleendian(entry + 10, 4);
    return 1;
}

void initcdrom(int drive, int32_t prefetchbytes)
{
    cdromstate.drive = drive;
    cdromstate.prefetch = prefetchbytes > 0 ? (prefetchbytes + CDSECTOR - 1) / CDSECTOR : 0;
    reservebuffers();
}

void freecdrom()
{
    if (cdromstate.buffer) freememblock(cdromstate.buffer);
    if (cdromstate.data) freememblock(cdromstate.data);
    cdromstate.buffer = nullptr;
    cdromstate.data = nullptr;
}
