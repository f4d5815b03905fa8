// savefile.h - writing a buffer or a memory block as a whole file, and
// taking back the newest whole copy of a file whose save was cut off.
//
// A save never destroys the previous file. The data goes to a side file
// beside it ("NAME.$$N") followed by a trailer (SAVE_TRAILER: "CRCF", the
// data's length and its CRC), by which a side file left behind shows
// whether it was written whole. DOS will not rename over an existing file,
// so the old file is first renamed to "NAME.$$O"; the side file then takes
// the name, loses its trailer, and the old copy goes. Cut off at any point
// (a kill, a power loss, a full disk), the disk holds one of: the old file
// and a side file that may be partial; no file, the old copy and the whole
// side file; the new file still with its trailer and the old copy; the new
// file and the old copy. recoversave tells them apart and puts the newest
// whole copy back under the name.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

// 1 on success; 0 (or a fatal stop) when the file cannot be created,
// written whole or put in place, savefault then saying why. The old file is
// unchanged on failure.
int savefilea(const char *path, const void *data, int32_t length, int fatal);
int savefile(const char *path, const void *data, int32_t length);
int savefilequiet(const char *path, const void *data, int32_t length);
// The block's requested length from its address.
int savefileblocka(const char *path, MEM_BLOCK *block, int fatal);
int savefileblock(const char *path, MEM_BLOCK *block);
int savefileblockquiet(const char *path, MEM_BLOCK *block);

// Why the last save failed.
enum SAVE_FAULT : int32_t {
    SAVEFAULT_NONE = 0,
    SAVEFAULT_FULL,     // the disk had no room for the whole file
    SAVEFAULT_READONLY, // the disk or folder takes no new file
    SAVEFAULT_WRITE,    // the disk refused the data or the renames
};
extern int32_t savefault;
// The fault in words for the player ("the disk is full").
const char *savefaulttext(int32_t fault);

constexpr int32_t SAVETRAILERSIZE = 12;
#pragma pack(push, 1)
struct SAVE_TRAILER {
    char tag[4];    // "CRCF", as the library's CRC trailer
    int32_t length; // bytes of data before the trailer
    uint32_t crc;   // calccrc of those bytes
};
#pragma pack(pop)
static_assert(sizeof(SAVE_TRAILER) == SAVETRAILERSIZE);

// The side file names of path ("$$N" the new data, "$$O" the old copy);
// 0 when path is too long or is itself such a name.
int savesidename(const char *path, const char *ext, char *out, int size);

// Puts the newest whole copy of path back under its name: a whole side
// file (its trailer checks) over the file, else the file, else the old
// copy; a partial side file and a superseded old copy are removed. 1 when
// a whole copy exists; copy (at least 256 bytes) then names where it lies:
// path itself, or the side file it could not be moved from (a read-only
// folder). 0 when there is no copy under any of the names.
int recoversave(const char *path, char *copy);

enum SAVE_READ : int32_t {
    SAVEREAD_OK = 0,
    SAVEREAD_MISSING, // no copy under any name
    SAVEREAD_LENGTH,  // the copy is not length bytes long
    SAVEREAD_ERROR,   // the copy could not be read whole
};
// Recovers path, then reads its newest whole copy of exactly length bytes
// into buffer. *size (may be null) gets the copy's data length.
int32_t readsave(const char *path, void *buffer, int32_t length, int32_t *size);
// Recovers path, then loads its newest whole copy as loadfilequiet loads a
// file, without the trailer the copy may still carry: the reader of a file
// whose length is its own (the settings files). Null when there is no
// copy, or it is empty or unreadable.
MEM_BLOCK *loadsavedfile(const char *path, uint32_t flags);
