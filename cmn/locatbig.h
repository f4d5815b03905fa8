// locatbig.h - BIG archives ("BIGF") and the older unit files, searched in
// memory after being loaded whole.
//
// Every search takes the archive's length and checks the directory end,
// each entry's name and each member's offset and size against it: a
// damaged archive gives "not found" (or the fatal message), never a read
// outside the archive. The records are shared with the archive writer under
// tools/; all numbers in them are big-endian.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct BIG_HEADER {
    char tag[4];       // "BIGF"
    uint8_t unused[4]; // not read
    uint8_t count[4];  // number of members
    uint8_t dirend[4]; // offset of the first byte after the directory
};
struct BIG_ENTRY {     // followed by the member's name and a zero byte
    uint8_t offset[4]; // of the member's data from the archive's start
    uint8_t size[4];
};
struct UNIT_HEADER {
    uint8_t tag[2];    // 0xC0, 0xFB
    uint8_t dirend[2]; // directory end minus 4
    uint8_t count[2];  // number of members
};
struct UNIT_ENTRY { // followed by the member's name and a zero byte
    uint8_t offset[3];
    uint8_t size[3];
};
#pragma pack(pop)
static_assert(sizeof(BIG_HEADER) == 16);
static_assert(sizeof(BIG_ENTRY) == 8);
static_assert(sizeof(UNIT_HEADER) == 6);
static_assert(sizeof(UNIT_ENTRY) == 6);

enum { BIG_NONE = 0, BIG_UNIT = 1, BIG_BIGF = 2 };

// 2 for "BIGF", 1 for a unit file, 0 otherwise (the fatal form stops on a
// null archive or data of neither form).
int typeofbigfile(const void *archive, int32_t length, int fatal);
int32_t getbigheaderlength(const void *archive, int32_t length, int fatal); // directory end
int32_t countbigentries(const void *archive, int32_t length);

// The entry whose name equals name (ASCII letters folded), or with a null
// name the entry at position index (from 0). Returns the address of the
// entry's name inside the archive and sets *offset and *size (either may be
// null); not found or damaged: null with both 0, or a fatal stop.
const char *locatebigentrya(const void *archive, int32_t length, const char *name, int index,
                            int32_t *offset, int32_t *size, int fatal);

int32_t locatebigentryoffset(const void *archive, int32_t length, const char *name, int fatal);
int32_t locatebigoffset(const void *archive, int32_t length, const char *name);
int32_t locatebigoffsetquiet(const void *archive, int32_t length, const char *name);
void *locatebigentryadra(const void *archive, int32_t length, const char *name, int fatal);
void *locatebigentryadr(const void *archive, int32_t length, const char *name);
void *locatebigentryadrquiet(const void *archive, int32_t length, const char *name);
void *locatebigindexadr(const void *archive, int32_t length, int index);
// Copies entry index's name into buffer (at most capacity bytes with the
// zero); returns buffer, or null with buffer empty when there is no entry.
char *getbigentryname(const void *archive, int32_t length, int index, char *buffer,
                      int32_t capacity);

// list: member names separated by commas. Stores, name by name, the address
// of each member's data (or null) in the next slot of results; 1 when all
// were found. The list is not changed.
int locatebigs(const void *archive, int32_t length, const char *list, void **results, int fatal);
int locatebigsfatal(const void *archive, int32_t length, const char *list, void **results);
int locatebigsquiet(const void *archive, int32_t length, const char *list, void **results);
