// patch.cpp - reading and preparing patches. Every walk over a tag list,
// a template array or an offset stays inside the block the patch lives in;
// a patch whose offsets leave it is refused whole, before anything in it is
// changed.
#include "patch.h"
#include "cmn/memman.h"
#include "pc/pcmem.h"

#include <cstddef>
#include <cstring>

namespace
{

// Assembles len bytes little-endian, lowest byte first: the bytes 0x34 0x12 give 0x1234. Callers
// pass 1 to 4.
uint32_t le(const uint8_t *p, uint32_t len)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < len; i++)
        v |= (uint32_t)p[i] << (8 * i);
    return v;
}

// Widens a len-byte value by flipping and subtracting its top bit. For len 1, 0xFF gives (0x7F -
// 0x80) = -1, while 0x7F gives 0xFF - 0x80 = 127.
int32_t signextend(uint32_t v, uint32_t len)
{
    if (len >= 4) return (int32_t)v;
    uint32_t sign = 1u << (8 * len - 1);
    return (int32_t)((v ^ sign) - sign);
}

// Tags whose values are signed: spreads, fine pitch and the offsets.
bool signedparam(int tag)
{
    return tag == PT_VOICEMASK || tag == PT_PANSPREAD || tag == PT_VOLUMESPREAD ||
           tag == PT_FINEPITCH || tag == PT_PITCHSPREAD || tag == PT_VOLUMECURVEOFS ||
           tag == PT_PANCURVEOFS || tag == PT_BENDCURVEOFS || tag == PT_ENVELOPEOFS ||
           tag == PT_RESERVED;
}

// One default per parameter tag, indexed by tag; startvariant copies the whole row into every
// fresh variant.
const int32_t ptdefaults[PTPARAMS] = {
    1, 0, 127, 0, 127, -1, 0, 60, -1, 1, 0, 1, 64, 0, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Sample fields that a list never names keep 16 bits, one channel, 22050 Hz and loop points of -1.
void startvariant(PT_VARIANT *v)
{
    std::memset(v, 0, sizeof *v);
    std::memcpy(v->param, ptdefaults, sizeof ptdefaults);
    v->bits = 16;
    v->channels = 1;
    v->rate = 22050;
    v->loopstart = -1;
    v->loopend = -1;
}

// One entry of a tag list: its tag, where its value lies and how long it
// is. 0 when the entry runs past end.
int nexttag(const uint8_t *&p, const uint8_t *end, uint8_t &tag, const uint8_t *&value,
            uint32_t &len)
{
    // An entry is a tag byte, then for every tag but PT_SAMPLES and PT_END a length byte (0xFF: a
    // 4-byte length follows) and that many value bytes. On success p is left past the value, so
    // [tag, 3, a, b, c] gives len 3 and value at a.
    if (p >= end) return 0;
    tag = *p++;
    len = 0;
    value = p;
    if (tag == PT_SAMPLES || tag == PT_END) return 1;
    if (p >= end) return 0;
    len = *p++;
    if (len == 0xFF) {
        if (end - p < 4) return 0;
        len = le(p, 4);
        p += 4;
    }
    // Compared in 64 bits so that a 4-byte length near 2^32 cannot pass by wrapping.
    if ((uint64_t)(end - p) < len) return 0;
    value = p;
    p += len;
    return 1;
}

// Slot index of a curve tag pair: 0 volume, 1 pan, 2 bend, 3 envelope.
int curveslotof(int tag)
{
    switch (tag) {
    case PT_VOLUMECURVE: return 0;
    case PT_PANCURVE: return 1;
    case PT_BENDCURVE: return 2;
    case PT_ENVELOPE: return 3;
    default: return -1;
    }
}
int curveofsof(int tag)
{
    switch (tag) {
    case PT_VOLUMECURVEOFS: return 0;
    case PT_PANCURVEOFS: return 1;
    case PT_BENDCURVEOFS: return 2;
    case PT_ENVELOPEOFS: return 3;
    default: return -1;
    }
}

// Values longer than 4 bytes or empty are skipped. Before PT_SAMPLES a tag is a parameter index
// (tags at or past PTPARAMS are dropped); after it, it names a sample field.
void taketag(PT_VARIANT *v, int samples, uint8_t tag, const uint8_t *value, uint32_t len)
{
    if (len < 1 || len > 4) return;
    uint32_t raw = le(value, len);
    if (!samples) {
        if (tag >= PTPARAMS) return;
        int32_t val = signedparam(tag) ? signextend(raw, len) : (int32_t)raw;
        v->param[tag] = val;
        int s = curveslotof(tag);
        // Keeps the linear address of the value field itself, not the value: preparept later
        // writes a resolved address into that field.
        if (s >= 0 && len == 4) v->curveslot[s] = pclin(value);
        int o = curveofsof(tag);
        if (o >= 0) {
            v->curveofs[o] = val;
            v->hascurveofs[o] = 1;
        }
        return;
    }
    switch (tag) {
    case PT_BITS: v->bits = raw; break;
    case PT_CHANNELS: v->channels = raw; break;
    case PT_COMPRESSION: v->compression = raw; break;
    case PT_RATE: v->rate = raw; break;
    case PT_LENGTH: v->length = raw; break;
    case PT_LOOPSTART: v->loopstart = signextend(raw, len); break;
    case PT_LOOPEND: v->loopend = signextend(raw, len); break;
    case PT_DATAOFS: v->dataofs = raw; break;
    case PT_DATA:
        if (len == 4) v->dataslot = pclin(value);
        break;
    default: break;
    }
}

// Bytes of sample data a sample of length frames holds.
uint64_t samplebytes(uint32_t length, uint32_t bits, uint32_t channels, uint32_t compression)
{
    // Compression 2 holds one byte a stereo frame and half a byte a mono frame, rounded up (5
    // frames: 3 bytes). Otherwise, for example, 1000 frames of 16-bit stereo take 4000 bytes.
    if (compression == 2) return channels == 2 ? length : ((uint64_t)length + 1) / 2;
    return (uint64_t)length * (bits == 16 ? 2 : 1) * (channels == 2 ? 2 : 1);
}

// 1 when [at, at + bytes) lies in [start, start + size).
bool within(int64_t at, uint64_t bytes, uint32_t start, uint32_t size)
{
    // Worked in 64 bits, so at + bytes cannot wrap, and a negative at fails the first test.
    return at >= (int64_t)start && (uint64_t)at + bytes <= (uint64_t)start + size;
}

// Where a self-relative offset at field points (a linear address, maybe
// outside any block).
int64_t relative(const void *field, uint32_t offset)
{
    // The stored word is taken as signed, so 0xFFFFFFF0 points 16 bytes before the field.
    return (int64_t)pclin(field) + (int32_t)offset;
}

} // namespace

// Walks every class's chain from the block after low up to high, skipping system blocks, and
// returns what remains of the requested size from p on. An address in no block gets the rest of
// the PC's memory; null or outside memory gets 0.
uint32_t blockbytes(const void *p)
{
    if (!p || !pcinside(p, 1)) return 0;
    uint32_t lin = pclin(p);
    for (const MEM_CLASS &c : memmanager.classes) {
        if (!c.high) continue;
        for (const MEM_BLOCK *n = nextmemblock(c.low); n && n != c.high; n = nextmemblock(n))
            if (!(n->flags & MB_SYSTEM) && lin >= n->address &&
                lin - n->address < (uint32_t)n->requested)
                return n->address + (uint32_t)n->requested - lin;
    }
    return pcmemsize - lin;
}

// Returns 1 when variant n is the last before PT_END, 2 when more follow, and 0 on a truncated
// list or an n past the last. Earlier variants are still walked, so their lengths are checked too,
// and each PT_NEXTVARIANT starts from the defaults again.
int ptvariant(const uint8_t *list, const uint8_t *end, int n, PT_VARIANT *v)
{
    const uint8_t *p = list;
    int k = 0, samples = 0;
    startvariant(v);
    for (;;) {
        uint8_t tag;
        const uint8_t *value;
        uint32_t len;
        if (!nexttag(p, end, tag, value, len)) return 0;
        if (tag == PT_END) return k == n ? 1 : 0;
        if (tag == PT_NEXTVARIANT) {
            if (k == n) return 2;
            k++;
            samples = 0;
            startvariant(v);
            continue;
        }
        if (tag == PT_SAMPLES) {
            samples = 1;
            continue;
        }
        if (k == n) taketag(v, samples, tag, value, len);
    }
}

namespace
{

// Checks or stores the slots of every variant: pass 0 checks, pass 1
// writes.
int32_t preparept(PT_PATCH *patch, uint32_t bytes, void *data, uint32_t databytes, int write)
{
    // The tag list follows the header directly. Each variant reparses the list from here.
    const uint8_t *list = (const uint8_t *)(patch + 1);
    const uint8_t *end = (const uint8_t *)patch + bytes;
    uint32_t start = pclin(patch);
    for (int n = 0;; n++) {
        PT_VARIANT v;
        int r = ptvariant(list, end, n, &v);
        if (r == 0) return -2;
        // A slot with an offset must point, from the slot's own address, to a curve of 128 bytes
        // (slot 3: PT_SEGMENTS envelope segments, at least one) inside the patch's block. A slot
        // without one is written as 0.
        for (int s = 0; s < 4; s++) {
            if (!v.curveslot[s]) continue;
            uint32_t target = 0;
            if (v.hascurveofs[s]) {
                int64_t at = (int64_t)v.curveslot[s] + v.curveofs[s];
                uint64_t need =
                    s == 3 ? (uint64_t)(v.param[PT_SEGMENTS] > 0 ? v.param[PT_SEGMENTS] : 1) *
                                 sizeof(ENVELOPE_SEGMENT)
                           : 128;
                if (!within(at, need, start, bytes)) return -2;
                target = (uint32_t)at;
            }
            if (write) pcpoked(v.curveslot[s], target);
        }
        if (v.dataslot) {
            uint32_t target = 0;
            // Streamed variants, or a call with no data block, get a 0 data slot. Others point
            // dataofs bytes into the data block, whose size must hold the whole sample.
            if (data && v.param[PT_MODE] != PLAYMODE_STREAMED) {
                uint64_t need = samplebytes(v.length, v.bits, v.channels, v.compression);
                if ((uint64_t)v.dataofs + need > databytes) return -2;
                target = pclin(data) + v.dataofs;
            }
            if (write) pcpoked(v.dataslot, target);
        }
        if (r == 1) return 0;
    }
}

} // namespace

// first is self-relative and must reach a template array lying wholly in this block.
int32_t preparepatchset(PATCH_SET *set, uint32_t bytes, void *data, uint32_t databytes)
{
    uint32_t start = pclin(set);
    int64_t first = relative(&set->first, set->first);
    if (!within(first, (uint64_t)set->templates * sizeof(PATCH_TEMPLATE), start, bytes)) return -2;
    PATCH_TEMPLATE *t = (PATCH_TEMPLATE *)pcptr((uint32_t)first);
    // Check every offset first, then relocate: a bad patch stays as it was.
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < set->templates; i++) {
            PATCH_TEMPLATE &pt = t[i];
            // The template may lie at any address: its words are copied.
            uint8_t *base = (uint8_t *)&pt;
            const size_t curves[3] = {offsetof(PATCH_TEMPLATE, volumecurve),
                                      offsetof(PATCH_TEMPLATE, pancurve),
                                      offsetof(PATCH_TEMPLATE, bendcurve)};
            for (size_t c : curves) {
                uint32_t offset;
                std::memcpy(&offset, base + c, 4);
                // A zero curve offset means no curve and is left as 0; any other offset must reach
                // 128 bytes inside the set's block.
                if (offset == 0) continue;
                int64_t at = relative(base + c, offset);
                if (!within(at, 128, start, bytes)) return -2;
                uint32_t address = (uint32_t)at;
                if (pass) std::memcpy(base + c, &address, 4);
            }
            // The envelope has no zero case: it is always checked, with 0 segments counted as one.
            int64_t env = relative(&pt.envelope, pt.envelope);
            uint32_t segs = pt.segments ? pt.segments : 1;
            if (!within(env, segs * sizeof(ENVELOPE_SEGMENT), start, bytes)) return -2;
            SAMPLE_TEMPLATE &s = pt.sample;
            int64_t at;
            uint32_t bstart = start, bsize = bytes;
            // With a data block, a sample's data word is an offset into that block and is checked
            // against it. Without one, it is self-relative inside the set's block. Streamed sets
            // need only the address, no bytes.
            if (data) {
                at = (int64_t)pclin(data) + s.data;
                bstart = pclin(data);
                bsize = databytes;
            } else {
                at = relative(&s.data, s.data);
            }
            uint64_t need = set->mode == PLAYMODE_STREAMED
                                ? 0
                                : samplebytes(s.length, s.bits, s.channels, s.compression);
            if (!within(at, need, bstart, bsize)) return -2;
            if (pass) {
                pt.envelope = (uint32_t)env;
                s.data = (uint32_t)at;
            }
        }
    }
    // Made absolute only after both passes, and the mark makes a second call return -1.
    set->first = (uint32_t)first;
    set->prepared = 1;
    return 0;
}

int32_t preparepatchin(void *patch, uint32_t bytes, void *data, uint32_t databytes)
{
    // -2 means too short or an offset out of bounds; -1 means already prepared or neither magic.
    if (!patch || bytes < sizeof(PT_PATCH)) return -2;
    const char *tag = (const char *)patch;
    if (std::memcmp(tag, "PATl", 4) == 0) {
        if (bytes < sizeof(PATCH_SET)) return -2;
        PATCH_SET *set = (PATCH_SET *)patch;
        if (set->prepared) return -1;
        return preparepatchset(set, bytes, data, databytes);
    }
    if (std::memcmp(tag, "PT", 2) == 0) {
        PT_PATCH *pt = (PT_PATCH *)patch;
        // Bit 0 of flags marks a prepared tag patch. The check pass runs whole before the write
        // pass, so a refused patch is left untouched.
        if (pt->flags & 1) return -1;
        int32_t r = preparept(pt, bytes, data, databytes, 0);
        if (r < 0) return r;
        preparept(pt, bytes, data, databytes, 1);
        pt->flags |= 1;
        return 0;
    }
    return -1;
}

// Only the mark is cleared; words already turned into addresses stay as they are.
void clearpatchmark(void *patch, uint32_t bytes)
{
    if (!patch || bytes < sizeof(PT_PATCH)) return;
    if (bytes >= sizeof(PATCH_SET) && std::memcmp(patch, "PATl", 4) == 0)
        ((PATCH_SET *)patch)->prepared = 0;
    else if (std::memcmp(patch, "PT", 2) == 0)
        ((PT_PATCH *)patch)->flags &= (uint8_t)~1u;
}

int32_t patchfootprint(const void *patch, uint32_t bytes, PATCH_RANGE range[2])
{
    if (!patch || bytes < sizeof(PT_PATCH)) return 0;
    uint32_t start = pclin(patch);
    if (std::memcmp(patch, "PATl", 4) == 0) {
        if (bytes < sizeof(PATCH_SET)) return 0;
        const PATCH_SET *set = (const PATCH_SET *)patch;
        int64_t first = relative(&set->first, set->first);
        uint64_t size = (uint64_t)set->templates * sizeof(PATCH_TEMPLATE);
        if (!within(first, size, start, bytes)) return 0;
        // A set covers its header and its template array; a tag patch covers its header and list
        // through PT_END, with an empty second range.
        range[0] = {start, (uint32_t)sizeof(PATCH_SET)};
        range[1] = {(uint32_t)first, (uint32_t)size};
        return 2;
    }
    if (std::memcmp(patch, "PT", 2) != 0) return 0;
    const uint8_t *p = (const uint8_t *)patch + sizeof(PT_PATCH);
    const uint8_t *end = (const uint8_t *)patch + bytes;
    for (;;) {
        uint8_t tag;
        const uint8_t *value;
        uint32_t len;
        if (!nexttag(p, end, tag, value, len)) return 0;
        if (tag == PT_END) break;
    }
    range[0] = {start, (uint32_t)(p - (const uint8_t *)patch)};
    range[1] = {start, 0};
    return 2;
}

int32_t preparepatch(void *patch, void *data, void *)
{
    // Each bound is the rest of the block holding the pointer, or of the PC's memory; the third
    // argument is not used.
    return preparepatchin(patch, blockbytes(patch), data, data ? blockbytes(data) : 0);
}
