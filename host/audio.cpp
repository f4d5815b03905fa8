// audio.cpp - what the PC's sound card plays: to the back-end's audio out
// as 16-bit stereo, and to the WAV capture file in the card's own format.
#include "backend.h"
#include "host.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

struct WAV_CAPTURE {
    std::string path;
    std::FILE *file = nullptr;
    int failed = 0; // reported once; nothing more is written
    int rate_hz = 0, channels = 0, bits = 0;
    uint32_t databytes = 0;
};

WAV_CAPTURE wav;
std::vector<int16_t> stereo;
std::vector<uint8_t> converted;

void put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

void put32(uint8_t *p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

// The 44-byte header of a PCM WAV holding databytes.
void header(uint8_t *h)
{
    const uint32_t align = (uint32_t)(wav.channels * wav.bits / 8);
    for (int i = 0; i < 4; i++) {
        h[i] = (uint8_t) "RIFF"[i];
        h[8 + i] = (uint8_t) "WAVE"[i];
        h[12 + i] = (uint8_t) "fmt "[i];
        h[36 + i] = (uint8_t) "data"[i];
    }
    put32(h + 4, 36 + wav.databytes);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, (uint32_t)wav.channels);
    put32(h + 24, (uint32_t)wav.rate_hz);
    put32(h + 28, (uint32_t)wav.rate_hz * align);
    put16(h + 32, align);
    put16(h + 34, (uint32_t)wav.bits);
    put32(h + 40, wav.databytes);
}

void wavfail()
{
    std::fprintf(stderr, "KORVA_WAV=%s: cannot write the file\n", wav.path.c_str());
    if (wav.file) std::fclose(wav.file);
    wav.file = nullptr;
    wav.failed = 1;
}

// One sample of a frame as a signed 16-bit value.
int16_t sample16(const uint8_t *data, int index, int bits)
{
    if (bits == 8) return (int16_t)((data[index] - 128) * 256);
    return (int16_t)(data[2 * index] | data[2 * index + 1] << 8);
}

// Frames of another format than the file's, in the file's.
const uint8_t *tofileformat(const uint8_t *data, int frames, int channels, int bits)
{
    if (channels == wav.channels && bits == wav.bits) return data;
    converted.resize((size_t)frames * wav.channels * wav.bits / 8);
    for (int f = 0; f < frames; f++) {
        for (int c = 0; c < wav.channels; c++) {
            int v = sample16(data, f * channels + (c < channels ? c : 0), bits);
            if (wav.channels == 1 && channels == 2) v = (v + sample16(data, f * 2 + 1, bits)) / 2;
            size_t i = (size_t)f * wav.channels + c;
            if (wav.bits == 8)
                converted[i] = (uint8_t)((v >> 8) + 128);
            else
                put16(&converted[2 * i], (uint16_t)v);
        }
    }
    return converted.data();
}

void capture(const uint8_t *data, int frames, int rate_hz, int channels, int bits)
{
    if (wav.path.empty() || wav.failed) return;
    if (!wav.file) {
        wav.file = std::fopen(wav.path.c_str(), "wb");
        if (!wav.file) return wavfail();
        wav.rate_hz = rate_hz;
        wav.channels = channels;
        wav.bits = bits;
        wav.databytes = 0;
        uint8_t h[44];
        header(h);
        if (std::fwrite(h, 1, sizeof h, wav.file) != sizeof h) return wavfail();
    }
    const uint8_t *p = tofileformat(data, frames, channels, bits);
    size_t bytes = (size_t)frames * wav.channels * wav.bits / 8;
    // A WAV counts its data in 32 bits: past 4 GB the capture stops.
    if (wav.databytes + (uint64_t)bytes > 0xFFFFFF00u) return;
    if (std::fwrite(p, 1, bytes, wav.file) != bytes) return wavfail();
    wav.databytes += (uint32_t)bytes;
}

} // namespace

void hostaudiocapture(const char *path)
{
    hostaudioclose();
    wav = WAV_CAPTURE{};
    if (path) wav.path = path;
}

void hostaudioclose()
{
    if (!wav.file) return;
    uint8_t h[44];
    header(h);
    if (std::fseek(wav.file, 0, SEEK_SET) != 0 ||
        std::fwrite(h, 1, sizeof h, wav.file) != sizeof h) {
        wavfail();
        return;
    }
    if (std::fclose(wav.file) != 0) {
        wav.file = nullptr;
        wavfail();
        return;
    }
    wav.file = nullptr;
    wav.failed = 1; // finished: a later frame does not start it anew
}

void hostaudio(const uint8_t *data, int frames, int rate_hz, int channels, int bits)
{
    if (frames <= 0 || rate_hz <= 0 || (channels != 1 && channels != 2) ||
        (bits != 8 && bits != 16))
        return;
    capture(data, frames, rate_hz, channels, bits);
    stereo.resize((size_t)frames * 2);
    for (int f = 0; f < frames; f++) {
        stereo[2 * f] = sample16(data, f * channels, bits);
        stereo[2 * f + 1] = sample16(data, f * channels + channels - 1, bits);
    }
    hostaudioout(stereo.data(), frames, rate_hz);
}
