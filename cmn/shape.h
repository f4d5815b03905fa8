// shape.h - the records of shapes and image banks: the bank's header and
// directory, the kinds of attached records, and the pixel formats beyond the
// basic ones of window.h.
//
// A shape is a SHAPE_HEADER (window.h) followed by its pixel rows, top row
// first; a chain of attached records (a palette, a comment) hangs off it
// through the signed 24-bit next offsets, each measured from the start of
// the record that holds it. An image bank (".fsh") is a SHAPE_FILE, a
// directory of 4-character names and the shapes themselves.
#pragma once
#include "window.h"

#include <cstdint>

// Further values of the type byte (window.h has the basic pixel formats).
enum : uint8_t {
    SHAPE_PACKED = 0x80, // type bit: packed pixels (refused by the library)

    // The older pixel formats; rows are padded to whole 16-bit words.
    SHAPE_OLD4 = 0x40,
    SHAPE_OLD8 = 0x41,
    SHAPE_OLD15 = 0x42, // 5-5-5 with red and blue exchanged
    SHAPE_OLD24 = 0x43,
    SHAPE_OLD1 = 0x44,

    // Attached records.
    SHAPE_PAL6 = 0x22,    // 256 x R, G, B, 6-bit values
    SHAPE_PAL8 = 0x24,    // 256 x R, G, B, 8-bit values
    SHAPE_PAL565 = 0x29,  // 256 x u16 5-6-5
    SHAPE_PAL555 = 0x23,  // 256 x u16 5-5-5 with blue in bits 10-14
    SHAPE_PALARGB = 0x2A, // 256 x u32 ARGB
    SHAPE_COMMENT = 0x7C, // text from 8 bytes after the record's start
};

#pragma pack(push, 1)
struct SHAPE_FILE {
    char signature[4]; // "SHPI" ("SHPF" is accepted too)
    uint32_t size;     // bytes of the file (not read by the loader)
    int32_t count;     // shapes in the directory; 0 or less: empty
    uint8_t unused[4];
};

struct SHAPE_ENTRY {
    char name[4];    // compared as four exact bytes
    uint32_t offset; // of the shape's SHAPE_HEADER from the file's start
};
#pragma pack(pop)
static_assert(sizeof(SHAPE_FILE) == 16);
static_assert(sizeof(SHAPE_ENTRY) == 8);

// Bytes of an attached record's header; a palette's entries follow it.
constexpr int32_t SHAPERECORDHEADER = 16;
// Where a comment's text begins in its record.
constexpr int32_t SHAPECOMMENTTEXT = 8;

// The directory entry i of a bank (no range check).
inline SHAPE_ENTRY *shapeentry(const SHAPE_FILE *file, int32_t i)
{
    return (SHAPE_ENTRY *)((uint8_t *)(file + 1) + (int64_t)i * (int64_t)sizeof(SHAPE_ENTRY));
}

// The pixel rows right behind a shape's header.
inline uint8_t *shapepixels(const SHAPE_HEADER *shape)
{
    return (uint8_t *)(shape + 1);
}

// The next offset of a record (its bytes 1-3), sign-extended.
inline int32_t shapenext(const SHAPE_HEADER *record)
{
    uint32_t v = record->next[0] | (uint32_t)record->next[1] << 8 | (uint32_t)record->next[2] << 16;
    return (int32_t)(v ^ 0x800000u) - 0x800000;
}

inline void setshapenext(SHAPE_HEADER *record, int32_t offset)
{
    record->next[0] = (uint8_t)offset;
    record->next[1] = (uint8_t)(offset >> 8);
    record->next[2] = (uint8_t)(offset >> 16);
}
