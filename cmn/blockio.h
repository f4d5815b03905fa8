// blockio.h - block handles: a file read either through DOS or, on a CD-ROM
// drive, sector by sector straight from the drive (cdrom.h).
//
// The CD stream reader reads its files through them.
#pragma once
#include <cstdint>

enum : int32_t {
    BLOCK_FREE = 0,
    BLOCK_CDROM = 1, // a file of the disc, read by sectors
    BLOCK_DOS = 2,   // a file read through DOS
};

struct BLOCK_HANDLE {
    char name[12];       // the full path's part after its last "/" or ":"
    int32_t kind;        // BLOCK_FREE, BLOCK_CDROM, BLOCK_DOS
    int32_t doshandle;   // BLOCK_DOS
    int32_t granule;     // CDSECTOR for a disc file, 1 for a DOS file
    int32_t base;        // offset of the data in the opened file
    int32_t position;    // byte position within a disc file
    int32_t startsector; // BLOCK_CDROM: the file's first sector
};
static_assert(sizeof(BLOCK_HANDLE) == 36);

constexpr int MAXBLOCKHANDLES = 32; // slot 0 is never used
extern BLOCK_HANDLE blockhandles[MAXBLOCKHANDLES];

// Opens path: *handle (1-31), the data's *offset within the file, its *size
// and the *granule of its reads come back. Returns 0. Out of handles or a
// path that cannot be made whole stops the program whatever fatal says; a
// DOS file that does not open stops it when fatal is set, else *handle is 0
// and no slot is taken.
int32_t openblockhandle(const char *path, int32_t *handle, int32_t *offset, int32_t *size,
                        int32_t *granule, int fatal);
int32_t openblockhandlefatal(const char *path, int32_t *handle, int32_t *offset, int32_t *size,
                             int32_t *granule);
int32_t openblockhandlequiet(const char *path, int32_t *handle, int32_t *offset, int32_t *size,
                             int32_t *granule);
void closeblockhandle(int32_t handle);

// The bytes read: length for a disc file (the drive either delivers or
// stops the program), what DOS delivered for a DOS file (short at its end,
// 0 on an error or for a handle that is not open).
int32_t readblock(int32_t handle, void *buffer, int32_t length);
int32_t readblockhandle(int32_t handle, void *buffer, int32_t length);
int32_t readblock2(int32_t handle, void *buffer, int32_t length);

// Moves to offset (counted from the start of the opened file); returns 0 for
// a DOS file and the offset within its sector for a disc file.
int32_t seekblock(int32_t handle, int32_t offset);
int32_t seekblockhandle(int32_t handle, int32_t offset);
int32_t seekblock2(int32_t handle, int32_t offset);

// The slot of a handle; null outside 1-31.
BLOCK_HANDLE *getblockhandle(int32_t handle);

// 0 for "A:...", 1 for "B:...": the letter before a colon in the second
// character, upper-cased, minus "A"; -1 without a drive letter.
int getdrivenumber(const char *path);

// The absolute form of path ("X:\FOLDER\NAME") from the current drive and
// its current folder, with "." and ".." resolved, in buffer of size bytes;
// null when the drive does not exist or the result does not fit.
char *getfullpath(char *buffer, const char *path, int size);
