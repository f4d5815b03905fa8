// soundwrite.cpp - writers of tagged patches, patch sets, bank headers and
// audio streams.
#include "soundwrite.h"
#include "chunkwrite.h"

#include <cstddef>
#include <cstring>

namespace
{

// Writes x little-endian into four bytes that already exist at at; it never grows v, so the caller
// must size v first.
void put32(std::vector<uint8_t> &v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; i++)
        v[at + i] = (uint8_t)(x >> (8 * i));
}

// A tag with a 4-byte value; returns where the value lies.
size_t tag4(std::vector<uint8_t> &v, uint8_t tag, uint32_t value)
{
    v.push_back(tag);
    v.push_back(4);
    size_t at = v.size();
    v.resize(at + 4);
    put32(v, at, value);
    return at;
}

// Copies the segments' in-memory bytes as they lie, padding included, so the record takes the
// host's layout of ENVELOPE_SEGMENT.
std::vector<uint8_t> envelopebytes(const std::vector<ENVELOPE_SEGMENT> &e)
{
    std::vector<uint8_t> b(e.size() * sizeof(ENVELOPE_SEGMENT));
    if (!e.empty()) std::memcpy(b.data(), e.data(), b.size());
    return b;
}

} // namespace

std::vector<uint8_t> writeptpatch(const std::vector<PTVARIANTOUT> &variants, uint8_t format)
{
    // Four header bytes, then each variant's tags; variants after the first are preceded by a
    // PT_NEXTVARIANT tag of length 0.
    std::vector<uint8_t> v = {'P', 'T', format, 0};
    struct PENDING {
        size_t ofs, slot;
        std::vector<uint8_t> blob;
    };
    std::vector<PENDING> pending;
    for (size_t n = 0; n < variants.size(); n++) {
        const PTVARIANTOUT &p = variants[n];
        if (n) {
            v.push_back(PT_NEXTVARIANT);
            v.push_back(0);
        }
        for (auto [tag, value] : p.params)
            tag4(v, tag, (uint32_t)value);
        // blobs[3] points at env, which is rebuilt each pass; pending keeps its own copy of every
        // blob, so it outlives the loop.
        const std::vector<uint8_t> *blobs[4] = {&p.volumecurve, &p.pancurve, &p.bendcurve, nullptr};
        std::vector<uint8_t> env = envelopebytes(p.envelope);
        blobs[3] = &env;
        static const uint8_t ofstags[4] = {PT_VOLUMECURVEOFS, PT_PANCURVEOFS, PT_BENDCURVEOFS,
                                           PT_ENVELOPEOFS};
        for (int s = 0; s < 4; s++) {
            if (blobs[s]->empty()) continue;
            // The envelope's blob is preceded by its segment count, as PT_SEGMENTS.
            if (s == 3) tag4(v, PT_SEGMENTS, (uint32_t)p.envelope.size());
            size_t ofs = tag4(v, ofstags[s], 0);
            // Each blob gets an offset tag and a slot tag, both written as 0; the slot's tag is
            // the offset tag plus 2 for the volume curve and plus 1 for the others.
            size_t slot = tag4(v, (uint8_t)(ofstags[s] + (s == 0 ? 2 : 1)), 0);
            pending.push_back({ofs, slot, *blobs[s]});
        }
        // PT_SAMPLES is a bare byte with no length byte, unlike the tags around it.
        v.push_back(PT_SAMPLES);
        tag4(v, PT_BITS, p.bits);
        tag4(v, PT_CHANNELS, p.channels);
        tag4(v, PT_COMPRESSION, p.compression);
        tag4(v, PT_RATE, p.rate);
        tag4(v, PT_LENGTH, p.length);
        tag4(v, PT_LOOPSTART, (uint32_t)p.loopstart);
        tag4(v, PT_LOOPEND, (uint32_t)p.loopend);
        tag4(v, PT_DATAOFS, p.dataofs);
        tag4(v, PT_DATA, 0);
    }
    v.push_back(PT_END);
    // Blobs follow PT_END in the order they were met; each offset counts from the slot tag's
    // value. Example: a slot value at index 40 and a blob placed at 200 give an offset of 160.
    for (PENDING &q : pending) {
        size_t at = v.size();
        v.insert(v.end(), q.blob.begin(), q.blob.end());
        put32(v, q.ofs, (uint32_t)(at - q.slot));
    }
    return v;
}

PATCH_TEMPLATE defaulttemplate()
{
    PATCH_TEMPLATE t{};
    t.highvelocity = 127;
    t.highkey = 127;
    t.voicemask = 0xFFFF;
    t.rootkey = 60;
    t.segments = 1;
    t.bend = 64;
    t.voices = 1;
    t.pan = 64;
    t.volume = 127;
    std::memcpy(t.sample.tag, "TMpl", 4);
    t.sample.bits = 8;
    t.sample.channels = 1;
    t.sample.rate = 22050;
    return t;
}

std::vector<uint8_t> writepatchset(const PATCH_SET &head,
                                   const std::vector<PATCHTEMPLATEOUT> &templates)
{
    PATCH_SET h = head;
    std::memcpy(h.tag, "PATl", 4);
    h.templates = (uint8_t)templates.size();
    // first counts from its own field to the header's end, so the templates begin right after the
    // header.
    h.first = sizeof(PATCH_SET) - offsetof(PATCH_SET, first);
    std::vector<uint8_t> v(sizeof h + templates.size() * sizeof(PATCH_TEMPLATE));
    std::memcpy(v.data(), &h, sizeof h);
    for (size_t i = 0; i < templates.size(); i++) {
        PATCH_TEMPLATE t = templates[i].t;
        size_t at = sizeof h + i * sizeof t;
        // Appends a blob after everything so far and returns its distance from the template's own
        // field in v. Example: at 16, field 8, blob placed at 300 gives 276; an empty blob gives
        // 0.
        auto place = [&](const std::vector<uint8_t> &blob, size_t field) -> uint32_t {
            if (blob.empty()) return 0;
            size_t where = v.size();
            v.insert(v.end(), blob.begin(), blob.end());
            return (uint32_t)(where - (at + field));
        };
        t.volumecurve = place(templates[i].volumecurve, offsetof(PATCH_TEMPLATE, volumecurve));
        t.pancurve = place(templates[i].pancurve, offsetof(PATCH_TEMPLATE, pancurve));
        t.bendcurve = place(templates[i].bendcurve, offsetof(PATCH_TEMPLATE, bendcurve));
        std::vector<ENVELOPE_SEGMENT> env = templates[i].envelope;
        // A template with no envelope gets one segment of value 127 and duration 0xFFFFFFFF, so
        // segments is never 0.
        if (env.empty()) env = {{0xFFFFFFFF, 127}};
        t.segments = (uint8_t)env.size();
        t.envelope = place(envelopebytes(env), offsetof(PATCH_TEMPLATE, envelope));
        std::memcpy(v.data() + at, &t, sizeof t);
    }
    return v;
}

std::vector<uint8_t> writebankheader(const std::vector<std::vector<uint8_t>> &patches)
{
    std::vector<uint8_t> v(sizeof(SOUND_BANK));
    std::memcpy(v.data(), "BNKl", 4);
    // Patches past BANKSAMPLES are dropped; an empty patch leaves its directory entry 0 from the
    // zero-filled header.
    for (size_t i = 0; i < patches.size() && i < BANKSAMPLES; i++) {
        if (patches[i].empty()) continue;
        size_t field = 8 + 4 * i;
        // The entry holds the distance from the entry itself to the patch, which starts at the
        // current end of v.
        put32(v, field, (uint32_t)(v.size() - field));
        v.insert(v.end(), patches[i].begin(), patches[i].end());
        // Pads with zeros so that the next patch starts on a 4-byte boundary.
        while (v.size() % 4)
            v.push_back(0);
    }
    return v;
}

std::vector<uint8_t> writeaudiostream(const std::vector<uint8_t> &header,
                                      const std::vector<ASFBLOCK> &blocks, int end)
{
    std::vector<CHUNKOUT> chunks;
    chunks.push_back({"SCHl", header});
    for (const ASFBLOCK &b : blocks) {
        std::vector<uint8_t> d(4);
        put32(d, 0, b.count);
        d.insert(d.end(), b.data.begin(), b.data.end());
        chunks.push_back({"SCDl", d});
    }
    // end 0 leaves out the closing chunk.
    if (end) chunks.push_back({"SCEl", {}});
    return writechunkstream(chunks);
}

namespace {

// A tag of a streamed patch: its byte, its length, its value.
void sizedtag(std::vector<uint8_t> &b, uint8_t t, uint32_t value, int bytes)
{
    b.push_back(t);
    b.push_back((uint8_t)bytes);
    for (int i = 0; i < bytes; i++)
        b.push_back((uint8_t)(value >> (8 * i)));
}

} // namespace

std::vector<uint8_t> writestreampatch(uint32_t compression, uint32_t rate, uint32_t frames)
{
    std::vector<uint8_t> b = {'P', 'T', 0, 0};
    sizedtag(b, PT_MODE, PLAYMODE_STREAMED, 1);
    b.push_back(PT_SAMPLES);
    sizedtag(b, PT_BITS, 16, 1);
    sizedtag(b, PT_CHANNELS, 1, 1);
    sizedtag(b, PT_COMPRESSION, compression, 1);
    // Two bytes hold rates up to 65535, e.g. 22050.
    sizedtag(b, PT_RATE, rate, 2);
    sizedtag(b, PT_LENGTH, frames, 4);
    sizedtag(b, PT_DATAOFS, 0, 4);
    sizedtag(b, PT_DATA, 0, 4); // filled as the patch is prepared
    b.push_back(PT_END);
    return b;
}
