// codec.cpp - the codec's register access and waits, and the output
// formats of the Windows Sound System and SoundScape drivers.
#include "codec.h"
#include "mixer.h"
#include "sound.h"
#include "sounddrv.h"
#include "pc/machine.h"
#include "pc/ports.h"

CODEC_PORTS codec;

namespace
{

void resetcodec()
{
    // Zeroes the ports and the mode-change bit, so no stale 0x40 is ORed into a later index write.
    codec = CODEC_PORTS{};
}
PC_RESET codecreset(resetcodec);

// Rate codes of I8.
struct CODEC_RATE {
    int32_t hz;
    uint8_t code;
    int32_t divisor; // of the buffer's 1024 frames a half
};
const CODEC_RATE codecrates[] = {
    {8000, 0x00, 4},  {11025, 0x03, 4}, {16000, 0x02, 2},
    {22050, 0x07, 2}, {32000, 0x06, 1}, {44100, 0x0B, 1},
};

// By mode bit: I8's format bits, the mixer's format, and k.
struct CODEC_FORMAT {
    uint16_t modebit;
    uint8_t bits;
    int32_t mixformat;
    // k is 4 divided by the bytes in one frame (1, 2 or 4), so buffersize always holds exactly two
    // halves of halfframes frames.
    int32_t k;
};
const CODEC_FORMAT codecformats[] = {
    {SMODE_8MONO, 0x00, MIXOUT_8MONO, 4},
    {SMODE_8STEREO, 0x10, MIXOUT_8STEREO, 2},
    {SMODE_16STEREO, 0x50, MIXOUT_16STEREO, 1},
};

} // namespace

void codecwrite(uint8_t reg, uint8_t value)
{
    // Each access ORs in the bit that codecmodechange set, so the flag stays in the index port for
    // as long as mode change lasts.
    outp(codec.index, (uint8_t)(reg | codec.modechange));
    outp(codec.data, value);
}

uint8_t codecread(uint8_t reg)
{
    outp(codec.index, (uint8_t)(reg | codec.modechange));
    return inp(codec.data);
}

void codecmodechange(int on)
{
    codec.modechange = on ? 0x40 : 0;
    outp(codec.index, codec.modechange);
    outp(codec.data, 0);
}

int32_t waitcodec()
{
    // The index port reads 0x80 while the codec initialises, and any other value ends the wait.
    for (int32_t i = 0; i < 500000; i++)
        if (inp(codec.index) != 0x80) return 0;
    return -302;
}

void waitautocal()
{
    // Waits up to 30,000 reads for bit 0x20 of register 11 to rise, then up to 500,000 for it to
    // fall. A time-out just ends the wait, and the caller gets no result.
    for (int32_t i = 0; i < 30000 && !(codecread(11) & 0x20); i++) {
    }
    for (int32_t i = 0; i < 500000 && (codecread(11) & 0x20); i++) {
    }
}

int32_t codecoutput(int32_t mode, uint16_t caps, CODEC_OUTPUT *out)
{
    const CODEC_FORMAT *f = nullptr;
    // The first entry whose bit the mode has wins, so 8-bit mono beats 8-bit stereo, which beats
    // 16-bit stereo.
    for (const CODEC_FORMAT &c : codecformats)
        if (mode & c.modebit) {
            f = &c;
            break;
        }
    if (!f) return SOUND_MODE;
    out->rate = ratebithz(mode & 0xFF00 & caps);
    // A rate not in the table falls back to the 22050 Hz entry.
    const CODEC_RATE *r = &codecrates[3];
    for (const CODEC_RATE &c : codecrates)
        if (c.hz == out->rate) r = &c;
    out->format = (uint8_t)(r->code | f->bits);
    out->mixformat = f->mixformat;
    out->sixteen = f->modebit == SMODE_16STEREO;
    out->stereo = f->modebit != SMODE_8MONO;
    // Example: 16-bit stereo at 22050 Hz has divisor 2 and k 1, which gives 512 frames a half and
    // 4096 bytes. 8-bit mono at 8000 Hz gives 256 frames and 512 bytes.
    out->halfframes = 1024 / r->divisor;
    out->buffersize = 8192 / (r->divisor * f->k);
    out->halfsize = out->buffersize / 2;
    return 0;
}
