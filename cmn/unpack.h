// unpack.h - packed data: the PACK_HEADER and the five codecs (LZ, three
// Huffman forms, byte pairs, runs).
//
// Every decoder stops at the end of its input and at the size its header
// gives, and refuses a header size larger than the destination's capacity:
// a corrupt stream is reported, never decoded past either end. The record
// is shared with the packers under tools/.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct PACK_HEADER {
    uint8_t code;    // PACK_ codec; bit 0 set: a second size field follows
    uint8_t marker;  // PACK_MARKER (PACK_MARKER2 is accepted as well)
    uint8_t size[3]; // unpacked size, big-endian
};
#pragma pack(pop)
static_assert(sizeof(PACK_HEADER) == 5);

enum : uint8_t {
    PACK_LZ = 0x10,
    PACK_HUFFMAN = 0x30,
    PACK_HUFFMANSUM = 0x32,  // output is the running sum of the decoded bytes
    PACK_HUFFMANSUM2 = 0x34, // running sum applied twice
    PACK_PAIRS = 0x46,
    PACK_RUNS = 0x4A,
    PACK_SECONDSIZE = 0x01, // code bit: a second 3-byte size field follows
    PACK_MARKER = 0xFB,
    PACK_MARKER2 = 0x32,
};
constexpr int32_t PACKMAXSIZE = 0xFFFFFF; // the 24-bit size field

// Unpacks source (sourcelength bytes) into destination (capacity bytes).
// Returns the unpacked size; 0 when the data is not packed, has an unknown
// code or is corrupt (the fatal forms stop with "unpack - ..." instead for an
// unknown code or corrupt data).
int32_t unpack(const void *source, int32_t sourcelength, void *destination, int32_t capacity,
               int fatal);
int32_t unpackfatal(const void *source, int32_t sourcelength, void *destination, int32_t capacity);
int32_t unpackquiet(const void *source, int32_t sourcelength, void *destination, int32_t capacity);

// The size field at offset 2; 0 when the data is not packed. An unknown code
// with a valid marker stops the program in the fatal forms and gives
// UNPACK_BADCODE in the quiet one: not 0, which would pass the damaged data
// off as a file that is simply not packed. The stop cannot name the file;
// loaders that know it take the quiet form and stop with its name.
constexpr int32_t UNPACK_BADCODE = -1;
int32_t unpacksizea(const void *data, int32_t length, int fatal);
int32_t unpacksize(const void *data, int32_t length);
int32_t unpacksizequiet(const void *data, int32_t length);
// unpacksize of the start of an open file at offset (length: the file's
// size), or length when it is not packed, 0 when the read fails or the code
// is unknown. The file position is left at offset.
int32_t peekunpackedsize(int32_t handle, int32_t offset, int32_t length);

// How far the output of unpacking runs ahead of the packed bytes: the
// largest count of bytes written beyond the bytes read at any point of the
// stream (0 when the output never gets ahead); -1 when the data is not
// packed, has an unknown code or is corrupt. Unpacking in place needs the
// packed bytes at least this far above the output's start.
int32_t unpackreach(const void *data, int32_t length);

// The codecs: each returns the unpacked size its header gives, or -1 when
// the stream is corrupt or the size exceeds capacity. unpacklz and
// unpackhuffman with unpack 0 only return the size.
int32_t unpacklz(const void *data, int32_t length, void *destination, int32_t capacity, int unpack);
int32_t unpackhuffman(const void *data, int32_t length, void *destination, int32_t capacity,
                      int unpack);
int32_t unpackpairs(const void *data, int32_t length, void *destination, int32_t capacity);
int32_t unpackruns(const void *data, int32_t length, void *destination, int32_t capacity);

// Helpers shared with the packers: the 24-bit big-endian field at p.
inline int32_t getpack24(const uint8_t *p)
{
    return p[0] << 16 | p[1] << 8 | p[2];
}
inline void setpack24(uint8_t *p, int32_t v)
{
    p[0] = (uint8_t)(v >> 16);
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)v;
}
