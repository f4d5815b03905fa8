// codec.h - the AD1848-family codec that the Windows Sound System and the
// SoundScape carry: indexed registers, mode change, the waits for the
// codec and its autocalibration, and the output formats and buffer sizes
// both drivers share.
#pragma once
#include <cstdint>

struct CODEC_PORTS {
    uint16_t index, data; // data = index + 1
    uint8_t modechange;   // 0x40 while in mode change: ORed into every index
};
extern CODEC_PORTS codec;

void codecwrite(uint8_t reg, uint8_t value);
uint8_t codecread(uint8_t reg);
void codecmodechange(int on);
// 0, or -302 when the codec still initialises after 500,000 reads.
int32_t waitcodec();
void waitautocal();

// The output a mode word asks for, and the buffer it gets.
struct CODEC_OUTPUT {
    int32_t rate;
    uint8_t format; // I8: rate code OR format bits
    int32_t mixformat;
    int32_t sixteen, stereo;
    int32_t halfframes, buffersize, halfsize;
};
// 0, or -12 for a mode without 8-bit mono, 8-bit stereo or 16-bit stereo.
int32_t codecoutput(int32_t mode, uint16_t caps, CODEC_OUTPUT *out);
