// soundwrite.h - writers of the sound library's formats: tagged patches,
// patch sets, bank headers (".bkh") and audio streams (".ASF"), built on
// the library's own records.
#pragma once
#include "sound/banks.h"
#include "sound/patch.h"

#include <cstdint>
#include <vector>

// One variant of a tagged patch: parameter tags with their values (4-byte
// values), its sample, and optionally an envelope and curves that the
// writer places after the tag list with their offset and slot tags.
struct PTVARIANTOUT {
    std::vector<std::pair<uint8_t, int32_t>> params;
    uint32_t bits = 16, channels = 1, compression = 0, rate = 22050, length = 0;
    int32_t loopstart = -1, loopend = -1;
    uint32_t dataofs = 0;
    std::vector<ENVELOPE_SEGMENT> envelope;                // empty: the built-in one
    std::vector<uint8_t> volumecurve, pancurve, bendcurve; // 128 bytes or empty
};
std::vector<uint8_t> writeptpatch(const std::vector<PTVARIANTOUT> &variants, uint8_t format = 0);

// A patch set of one or more templates; each template's envelope and
// curves follow the templates, its sample data offset is into the data
// block.
struct PATCHTEMPLATEOUT {
    PATCH_TEMPLATE t;
    std::vector<ENVELOPE_SEGMENT> envelope;
    std::vector<uint8_t> volumecurve, pancurve, bendcurve;
};
PATCH_TEMPLATE defaulttemplate();
std::vector<uint8_t> writepatchset(const PATCH_SET &head,
                                   const std::vector<PATCHTEMPLATEOUT> &templates);

// A ".bkh": the directory, then the patches (an empty patch leaves its
// sample empty).
std::vector<uint8_t> writebankheader(const std::vector<std::vector<uint8_t>> &patches);

// A streamed sound's header patch: 16-bit mono samples, stored plain
// (compression 0) or as 4-bit ADPCM (2), at the rate given, the length in
// frames; each tag holds the fewest bytes its value needs.
std::vector<uint8_t> writestreampatch(uint32_t compression, uint32_t rate, uint32_t frames);

// An audio stream: "SCHl" with the header patch, one "SCDl" per block
// (count then data), then "SCEl" unless loop is set.
struct ASFBLOCK {
    uint32_t count;
    std::vector<uint8_t> data;
};
std::vector<uint8_t> writeaudiostream(const std::vector<uint8_t> &header,
                                      const std::vector<ASFBLOCK> &blocks, int end = 1);
