// util.cpp - the library's random generator, processor probe, descending
// sort, overlap-safe copy and date stamp.
#include "debug.h"
#include "init.h"
#include "pc/pc.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr uint32_t RANDOMSTART[6] = {
    0xF22D0E56u,
    0xF22D0E56u + 0x96041893u,
    0xF22D0E56u + 0x96041893u + 0x3DF3B646u,
    0xF22D0E56u + 0x96041893u + 0x3DF3B646u + 0x40DDE76Du,
    0xF22D0E56u + 0x96041893u + 0x3DF3B646u + 0x40DDE76Du + 0x97327AE1u,
    0xF22D0E56u + 0x96041893u + 0x3DF3B646u + 0x40DDE76Du + 0x97327AE1u + 0xD1A9FBE7u,
};
} // namespace

uint32_t randomstate[6] = {RANDOMSTART[0], RANDOMSTART[1], RANDOMSTART[2],
                           RANDOMSTART[3], RANDOMSTART[4], RANDOMSTART[5]};

namespace {

// Each run draws the same sequence until it seeds the generator.
void resetutil() { std::memcpy(randomstate, RANDOMSTART, sizeof randomstate); }
PC_RESET utilreset(resetutil);

// a + b + carry in 32 bits; carry becomes the carry out.
uint32_t addcarry(uint32_t a, uint32_t b, uint32_t &carry)
{
    uint64_t sum = (uint64_t)a + b + carry;
    carry = (uint32_t)(sum >> 32);
    return (uint32_t)sum;
}

} // namespace

uint32_t getrandom()
{
    uint32_t *s = randomstate;
    uint32_t carry = 0;
    s[4] = addcarry(s[4], s[5], carry);
    s[3] = addcarry(s[3], s[4], carry);
    s[2] = addcarry(s[2], s[3], carry);
    s[1] = addcarry(s[1], s[2], carry);
    uint32_t r = addcarry(s[0], s[1], carry);
    // The counter word s5 ripples its wrap up through s4 .. s1 into r.
    if (++s[5] == 0 && ++s[4] == 0 && ++s[3] == 0 && ++s[2] == 0 && ++s[1] == 0) r++;
    s[0] = r;
    return r;
}

void setrandomseed(uint32_t seed)
{
    uint32_t *s = randomstate;
    s[0] = seed + 0xF22D0E56u;
    s[1] = s[0] + 0x96041893u;
    s[2] = s[1] + 0x3DF3B646u;
    s[3] = s[2] + 0x40DDE76Du;
    s[4] = s[3] + 0x97327AE1u;
    s[5] = s[4] + 0xD1A9FBE7u;
}

// The PC reports a protected-mode Pentium with MMX: the flags the probe can
// reach are all set, as on any machine this runs on today.
void detectcpu()
{
    PC_CPU cpu = pccpu();
    sysconfig.cpu386 = 1;
    sysconfig.cpu32bit = 1;
    sysconfig.cpuprotected = cpu.protectedmode;
    if (!cpu.acflag) return;
    sysconfig.cpu486 = 1;
    if (!cpu.idflag) return;
    uint32_t family = (cpu.cpuid1_eax >> 8) & 15;
    sysconfig.cpummx = (cpu.cpuid1_edx >> 23) & 1;
    sysconfig.cpufamily5 = family >= 5;
    sysconfig.cpufamily6 = family >= 6;
}

void sortdescending(int count, int32_t *keys, int32_t *values)
{
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < count; i++) {
            for (int j = i - gap; j >= 0 && keys[j] < keys[j + gap]; j -= gap) {
                int32_t k = keys[j];
                keys[j] = keys[j + gap];
                keys[j + gap] = k;
                int32_t v = values[j];
                values[j] = values[j + gap];
                values[j + gap] = v;
            }
        }
    }
}

void blockmove(const void *source, void *destination, int32_t length)
{
    if (length <= 0) return;
    // Blocks that do not overlap (a shape to the screen, a buffer to
    // another) take the plain copy; memmove, which gives the result of the
    // dword copy in either direction, only where they do. Under the address
    // checker memmove goes a byte at a time, and the screens move whole
    // backgrounds a frame.
    if (blocksapart(source, (size_t)length, destination, (size_t)length))
        std::memcpy(destination, source, (size_t)length);
    else
        std::memmove(destination, source, (size_t)length);
}

void getdatestamp(char *datebuf, char *timebuf)
{
    static const char *const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    REGS r{};
    r.h.ah = 0x2A;
    int386(0x21, &r, &r);
    int year = r.w.cx, month = r.h.dh, day = r.h.dl;
    r = REGS{};
    r.h.ah = 0x2C;
    int386(0x21, &r, &r);
    if (month < 1 || month > 12) month = 1;
    std::sprintf(datebuf, "%02d-%3s-%02d", day, months[month - 1], year % 100);
    std::sprintf(timebuf, "%2d:%02d:%02d", r.h.ch, r.h.cl, r.h.dh);
}
