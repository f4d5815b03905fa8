// cdrom.h - direct CD-ROM access: files found in the disc's directory and
// read sector by sector through the CD driver, bypassing DOS.
//
// The driver's services are called in real mode (DPMI 0300h, INT 2Fh), so
// the request header and the transfer buffer lie in DOS memory: "CDROM DATA"
// and "CDROM BUFFER", reserved at the first use and kept for the run.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

constexpr int32_t CDSECTOR = 2048;
constexpr int32_t MAXREADSECTORS = 32; // what "CDROM BUFFER" holds

enum : uint8_t {
    CD_READLONG = 128,
    CD_READPREFETCH = 130,
    CD_SEEK = 131,
};

// The device request header the library builds at the start of "CDROM DATA".
#pragma pack(push, 1)
struct CD_REQUEST {
    uint8_t length;  // 27
    uint8_t subunit; // 0
    uint8_t command; // CD_READLONG, CD_READPREFETCH, CD_SEEK
    uint16_t status; // returned by the driver; bit 15 = error
    uint8_t reserved[8];
    uint8_t addressing; // 0: sector numbers
    uint16_t transferoffset;
    uint16_t transfersegment; // "CDROM BUFFER"; 0 for prefetch and seek
    uint16_t sectors;         // 0 for seek
    uint32_t startsector;
    uint8_t readmode; // 0: cooked
    uint8_t interleavesize;
    uint8_t interleaveskip;
};
#pragma pack(pop)
static_assert(sizeof(CD_REQUEST) == 27);

struct CDROM_STATE {
    int32_t drive;     // 0 = A
    int32_t prefetch;  // sectors to prefetch after a read; 0 none
    MEM_BLOCK *data;   // "CDROM DATA", 512 bytes
    MEM_BLOCK *buffer; // "CDROM BUFFER", 65536 bytes
};
extern CDROM_STATE cdromstate;

// Set by the stream speed test when the medium is fast enough to read
// through DOS: no drive counts as a CD-ROM drive from then on.
extern int cdromdirectoff;

// 1 when the driver reports drive (0 = A) as a CD-ROM drive.
int iscdromdrive(int drive);
// Bit 7 (0x80, prefetching supported) of the first CD-ROM drive's device
// status, or 0 when there is none.
int32_t cdromcheck();

// Copies length bytes of the file that starts at sector start, from byte
// position of the file, into buffer. Stops the program when the bytes span
// more than MAXREADSECTORS sectors or the drive keeps failing.
void cdromread(void *buffer, int32_t start, int32_t position, int32_t length);
void cdromseek(int32_t start, int32_t position);
void cdromprefetch(int32_t start, int32_t count);
// The first sector and the size of a file ("D:\PATH\NAME"); 1 when the
// disc's directory holds it, else 0 with both 0.
int cdromfindfile(const char *path, int32_t *start, int32_t *size);

// Chooses the drive for the calls above and reserves the buffers once.
void initcdrom(int drive, int32_t prefetchbytes);
void freecdrom();
