// feinput.cpp - the front end's per-screen input record, its countdowns and
// the polls outside the screen loops.
#include "feinput.h"

#include "audio/sndpxp.h"
#include "cmn/debug.h"
#include "cmn/keyboard.h"
#include "field/input.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "instdat/install.h"

int32_t fewaitkeys;
constexpr uint64_t FEWAIT_US = 60000000; // a minute
int32_t femusicstart;
int32_t anykeylatch;
int32_t fehelpread;
uint32_t feframepress;

namespace
{

uint32_t loggedheld; // the held word the debug console was last told

void resetfeinput()
{
    fewaitkeys = femusicstart = anykeylatch = fehelpread = 0;
    feframepress = loggedheld = 0;
}
PC_RESET feinputreset(resetfeinput);

// 65536 x (k / 32)^1.5, k = 0..32, rounded.
const int32_t easetable[33] = {
    0,     362,   1024,  1881,  2896,  4048,  5321,  6705,  8192,  9775,  11449,
    13208, 15050, 16970, 18965, 21033, 23170, 25376, 27648, 29984, 32382, 34840,
    37358, 39934, 42567, 45255, 47997, 50793, 53640, 56539, 59489, 62488, 65536,
};

// Channels 7 and 15 read the system bytes as key flags; the others their
// byte unchanged.
uint32_t channelinput(int c)
{
    if (c == 7 || c == 15) return GetInputFlags(c);
    return InputByte(c);
}

void updatechannel(FE_CHANNEL *ch, int c, uint32_t elapsed)
{
    uint32_t raw = channelinput(c);
    ch->raw = raw;
    ch->repeating &= raw;
    uint32_t fresh = raw & ~ch->reported;
    uint32_t press = fresh & (~fresh + 1); // lowest bit
    if (press != 0) {
        // Only the stick repeats: a button held a moment too long would
        // repeat its press and close the panel or leave the screen its
        // first press opened, whatever the screen's mask says.
        if (press & ch->repeatmask & FE_REPEATABLE) {
            ch->repeating = press;
            ch->repeatcount = FE_REPEATDELAY;
        } else {
            ch->repeating = 0;
        }
    } else if (ch->repeating != 0) {
        ch->repeatcount -= (int32_t)elapsed;
        if (ch->repeatcount <= 0) {
            ch->repeatcount += FE_REPEATRATE;
            press = ch->repeating;
        }
    }
    ch->press = press;
    ch->reported = (ch->reported & raw) | press;
}

// The channel update for channel 15 down to 0: the lowest channel with a
// press gives the record's press, which is kept to the bits of mask after
// each channel; held collects every channel's raw bits.
void readchannels(FE_INPUT *input, uint32_t elapsed, uint32_t mask)
{
    input->press = 0;
    input->held = 0;
    for (int c = FE_CHANNELS - 1; c >= 0; c--) {
        FE_CHANNEL *ch = &input->channel[c];
        updatechannel(ch, c, elapsed);
        if (ch->press != 0) input->press = ch->press;
        input->press &= mask;
        input->held |= ch->raw;
    }
}

uint32_t polledbits()
{
    PollMenuInput();
    uint32_t bits = 0;
    for (int i = 0; i < 7; i++)
        bits |= InputByte(i);
    return bits | GetInputFlags(7);
}

} // namespace

uint32_t FE_ClampElapsed(uint32_t ticks)
{
    if (ticks <= 2) return ticks;
    if (ticks <= 7) return 3;
    return 6;
}

void FE_InitInput(FE_INPUT *input, uint32_t repeatmask)
{
    fehelpread = 0;
    feframepress = 0;
    input->elapsedtotal = 0;
    input->elapsed = 0;
    input->press = 0;
    input->held = 0;
    input->lasttick = tickcount;
    input->spare = -1;
    for (FE_CHANNEL &ch : input->channel) {
        ch.reported = 0;
        ch.repeatmask = repeatmask;
        ch.repeatcount = 0;
        ch.repeating = 0;
        ch.press = 0;
        ch.raw = 0;
    }
    if (!fewaitkeys) return;
    while (getkey() != 0) {
    }
    if (femusicstart) {
        StartMusic();
        femusicstart = 0;
    }
    // Left alone, the page gives way after as long as the main menu waits
    // before the attract mode: nobody is there to press a button.
    uint64_t since = pcclock_us();
    for (;;) {
        PollMenuInput();
        UpdateMusic();
        readchannels(input, 0, FEKEY_BUTTONS);
        if (input->press != 0 || pcclock_us() - since >= FEWAIT_US) break;
        pcidle();
    }
    fewaitkeys = 0;
}

void FE_ReadInput(FE_INPUT *input)
{
    framecount++;
    UpdateMusic();
    uint32_t now = tickcount;
    uint32_t elapsed = FE_ClampElapsed(now - input->lasttick);
    input->elapsed = elapsed;
    input->elapsedtotal += elapsed;
    input->lasttick = now;
    PollMenuInput();
    readchannels(input, elapsed, ~0u);
    input->spare = -1;
    feframepress = input->press;
    // The keys held, told as they change: a test typing through a window
    // holds each key until a frame has read it down, and types the next
    // once one has read it up, however far apart a loaded machine's frames
    // fall.
    if (input->held != loggedheld) {
        loggedheld = input->held;
        printdebug("FE_ReadInput: held 0x%X\n", (unsigned)loggedheld);
    }
}

int32_t FE_Countdown(FE_INPUT *input, int32_t *done, int32_t *countdown)
{
    if (noanims) {
        if (*countdown > 0) {
            *done = 1;
            *countdown = 0;
        }
        return 0;
    }
    int64_t open = feopenticks > 0 ? feopenticks : 1;
    if (input->elapsedtotal < (uint32_t)open)
        return (int32_t)((open - input->elapsedtotal) * 65536 / open);
    if (*countdown == -1) return 0;
    *countdown -= (int32_t)input->elapsed;
    if (*countdown <= 0) {
        *countdown = 0;
        *done = 1;
    }
    return (int32_t)((open - *countdown) * 65536 / open);
}

int32_t FE_Ease(int32_t t)
{
    // A countdown set longer than the opening gives a fraction below 0, and
    // the end of the table has no point after it: both are held at the ends.
    if (t <= 0) return 0;
    if (t >= 65536) return easetable[32];
    int i = t >> 11;
    int32_t f = t - i * 2048;
    int32_t step = easetable[i + 1] - easetable[i];
    return easetable[i] + (step * f + 1024) / 2048;
}

int32_t FE_EaseCountdown(FE_INPUT *input, int32_t *done, int32_t *countdown)
{
    return FE_Ease(FE_Countdown(input, done, countdown));
}

int FE_AnyKeyPressed()
{
    uint32_t bits = polledbits();
    if (anykeylatch == 0 && bits != 0) {
        anykeylatch = 1;
        return 1;
    }
    if (bits == 0) anykeylatch = 0;
    return 0;
}

int FE_KeysHeld(uint32_t mask)
{
    return (polledbits() & mask) == mask ? 1 : 0;
}
