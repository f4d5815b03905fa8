// patch.h - the two patch formats: the patch set ("PATl", fixed records with
// their "TMpl" sample templates) and the tagged patch ("PT", a list of
// tagged values in variants), and their preparation, which turns offsets
// into linear addresses in place. Little-endian throughout.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct SAMPLE_TEMPLATE {
    char tag[4]; // "TMpl"
    uint8_t version;
    uint8_t bits;        // 16, else 8
    uint8_t channels;    // 2 stereo, else mono
    uint8_t compression; // 2 IMA ADPCM, else PCM
    uint16_t reserved;
    uint16_t rate;
    uint32_t length; // frames
    uint32_t loopstart;
    uint32_t loopend; // = loopstart: no loop
    uint32_t data;    // offset in the data block (or self-relative); address once prepared
};
static_assert(sizeof(SAMPLE_TEMPLATE) == 28);

struct PATCH_TEMPLATE {
    uint8_t lowvelocity;
    uint8_t highvelocity;
    uint8_t lowkey;
    uint8_t highkey;
    uint32_t voicemask;
    uint8_t priority;
    uint8_t rootkey;
    uint8_t segments;
    uint8_t reserved;
    uint8_t bend;
    uint8_t bendrange;
    uint8_t reserved2;
    uint8_t voices;
    uint8_t pan;
    int8_t panspread;
    uint8_t volume;
    int8_t volumespread;
    int16_t finepitch;
    int16_t pitchspread;
    uint32_t volumecurve; // self-relative offsets, addresses once prepared
    uint32_t pancurve;
    uint32_t bendcurve;
    uint32_t envelope;
    SAMPLE_TEMPLATE sample;
};
static_assert(sizeof(PATCH_TEMPLATE) == 68);

struct PATCH_SET {
    char tag[4]; // "PATl"
    uint8_t version;
    uint8_t prepared;
    uint8_t mode; // 2 streamed
    uint8_t templates;
    int16_t pitch;
    uint8_t pan;
    uint8_t volume;
    uint32_t first; // self-relative offset of the first template
};
static_assert(sizeof(PATCH_SET) == 16);

struct PT_PATCH {
    char tag[2]; // "PT"
    uint8_t format;
    uint8_t flags; // bit 0 prepared
};
static_assert(sizeof(PT_PATCH) == 4);

struct ENVELOPE_SEGMENT {
    uint32_t time; // 1/100 s
    uint32_t level;
};
static_assert(sizeof(ENVELOPE_SEGMENT) == 8);
#pragma pack(pop)

constexpr int PLAYMODE_STREAMED = 2;

// Tags of the tagged patch.
enum : uint8_t {
    PT_MODE = 0,
    PT_LOWVELOCITY = 1,
    PT_HIGHVELOCITY = 2,
    PT_LOWKEY = 3,
    PT_HIGHKEY = 4,
    PT_VOICEMASK = 5,
    PT_PRIORITY = 6,
    PT_ROOTKEY = 7,
    PT_RESERVED = 8,
    PT_SEGMENTS = 9,
    PT_BENDRANGE = 10,
    PT_VOICES = 11,
    PT_PAN = 12,
    PT_PANSPREAD = 13,
    PT_VOLUME = 14,
    PT_VOLUMESPREAD = 15,
    PT_FINEPITCH = 16,
    PT_PITCHSPREAD = 17,
    PT_VOLUMECURVEOFS = 18,
    PT_IGNORED = 19,
    PT_VOLUMECURVE = 20,
    PT_PANCURVEOFS = 21,
    PT_PANCURVE = 22,
    PT_BENDCURVEOFS = 23,
    PT_BENDCURVE = 24,
    PT_ENVELOPEOFS = 25,
    PT_ENVELOPE = 26,
    PT_BITS = 0x81,
    PT_CHANNELS = 0x82,
    PT_COMPRESSION = 0x83,
    PT_RATE = 0x84,
    PT_LENGTH = 0x85,
    PT_LOOPSTART = 0x86,
    PT_LOOPEND = 0x87,
    PT_DATAOFS = 0x88,
    PT_SAMPLEIGNORED = 0x89,
    PT_DATA = 0x8A,
    PT_SAMPLES = 0xFD,
    PT_NEXTVARIANT = 0xFE,
    PT_END = 0xFF,
};
constexpr int PTPARAMS = 27;

// One variant of a tagged patch as it plays: the parameters by tag number,
// the sample's values, and where its slots lie (linear addresses).
struct PT_VARIANT {
    int32_t param[PTPARAMS];
    uint32_t bits, channels, compression, rate, length;
    int32_t loopstart, loopend;
    uint32_t dataofs;
    uint32_t dataslot;     // address of the 0x8A value; 0 none
    uint32_t curveslot[4]; // volume, pan, bend curves and the envelope: addresses of their values
    int32_t curveofs[4];
    int hascurveofs[4];
};

// Reads variant number n of a tagged patch whose tag list lies in
// [list, end): 1 when found, 0 when the patch has fewer variants or its
// list runs past end.
int ptvariant(const uint8_t *list, const uint8_t *end, int n, PT_VARIANT *v);

// Prepares a patch lying in bytes bytes at patch, with the data block data
// of databytes bytes (null: none). 0; -1 when prepared already or neither
// tag; -2 when an offset or a tag list leaves its block (nothing is
// changed then).
int32_t preparepatchin(void *patch, uint32_t bytes, void *data, uint32_t databytes);
// A patch just read from a file may carry a prepared mark: its offsets are
// offsets all the same, so the mark is cleared before it is prepared.
void clearpatchmark(void *patch, uint32_t bytes);
// The bytes preparing a patch may change: its head (a patch set's 16 bytes,
// a tag list to its end) and a patch set's template array. 2 ranges, the
// second maybe empty; 0 when either leaves the bytes bytes from patch on.
struct PATCH_RANGE {
    uint32_t at, size;
};
int32_t patchfootprint(const void *patch, uint32_t bytes, PATCH_RANGE range[2]);
// As above, bounded by the memory manager's blocks the patch and the data
// lie in.
int32_t preparepatch(void *patch, void *data, void *scratch);
int32_t preparepatchset(PATCH_SET *set, uint32_t bytes, void *data, uint32_t databytes);
// Bytes a block holds from p on: to the end of the memory manager's block
// that p lies in, else to the end of the PC's memory.
uint32_t blockbytes(const void *p);
