// spans.cpp - the span writers of the six blit families and their tables.
//
// Every writer works on whole pixels of the window's depth and touches no
// byte outside the span: 4-bit spans keep the neighbouring nibble of a
// half-covered byte.
#include "movdfl.h"
#include "pixio.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/row.h"
#include "pc/machine.h"

#include <cstring>

uint32_t fillvalue = 0;
uint32_t xorvalue = 0;
uint16_t pal16table[256];

namespace
{
void resetspans()
{
    fillvalue = xorvalue = 0;
    std::memset(pal16table, 0, sizeof pal16table);
    spantrans.override = nullptr;
}
PC_RESET spansreset(resetspans);
} // namespace

namespace
{

// ---- keyed ----

void spantrans4(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (uint8_t v = getnibble(s, srcnibble + i)) setnibble(d, dstnibble + i, v);
}

// Every byte is stored, the key's with the pixel already there: a loop
// without branches. Eight pixels go at a time as one word, where the key's
// bytes are found by the carry trick (a byte of ~s is zero exactly where s
// holds the key), so a checked build tests each word once, not each byte.
// Spans that overlap their source go a byte at a time, as stored.
void spantrans8(const uint8_t *s, uint8_t *d, int32_t n)
{
    int32_t i = 0;
    size_t bytes = n > 0 ? (size_t)n : 0;
    if (blocksapart(s, bytes, d, bytes)) {
        const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full, high = 0x8080808080808080ull;
        for (; i + 8 <= n; i += 8) {
            uint64_t sv, dv;
            std::memcpy(&sv, s + i, 8);
            std::memcpy(&dv, d + i, 8);
            uint64_t x = ~sv;
            uint64_t nonzero = ((x & low7) + low7) | x; // top bit set where x's byte is not 0
            uint64_t key = ((~nonzero & high) >> 7) * 0xFF;
            uint64_t out = (sv & ~key) | (dv & key);
            std::memcpy(d + i, &out, 8);
        }
    }
    for (; i < n; i++)
        d[i] = s[i] == 255 ? d[i] : s[i];
}

void spantrans16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (uint16_t v = load16(s + 2 * i)) store16(d + 2 * i, v);
}

void spantrans24(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (uint32_t v = load24(s + 3 * i)) store24(d + 3 * i, v);
}

void spantrans32(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (s[4 * i + 3] != 0) blockmove(s + 4 * i, d + 4 * i, 4);
}

// ---- opaque ----

void spanopaque8(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, n);
}
void spanopaque16(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, 2 * n);
}
void spanopaque24(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, 3 * n);
}
void spanopaque32(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, 4 * n);
}

// ---- fast copy: 32 bytes a step as four 8-byte loads, then four stores ----

// Spans apart from their source (nearly all) are one plain copy, which
// gives the same bytes and is checked once as a whole in a checked build;
// a span that overlaps its source keeps the steps' order of loads and
// stores.
void copyblocks(const uint8_t *s, uint8_t *d, int32_t bytes)
{
    size_t n = bytes > 0 ? (size_t)bytes : 0;
    if (blocksapart(s, n, d, n)) {
        if (n) std::memcpy(d, s, n);
        return;
    }
    for (; bytes >= 32; s += 32, d += 32, bytes -= 32) {
        uint64_t a, b, c, e;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + 8, 8);
        std::memcpy(&c, s + 16, 8);
        std::memcpy(&e, s + 24, 8);
        std::memcpy(d, &a, 8);
        std::memcpy(d + 8, &b, 8);
        std::memcpy(d + 16, &c, 8);
        std::memcpy(d + 24, &e, 8);
    }
    // The tail stops at the span's end.
    blockmove(s, d, bytes);
}

void spancopy8(const uint8_t *s, uint8_t *d, int32_t n)
{
    copyblocks(s, d, n);
}
void spancopy16(const uint8_t *s, uint8_t *d, int32_t n)
{
    copyblocks(s, d, 2 * n);
}
void spancopy24(const uint8_t *s, uint8_t *d, int32_t n)
{
    copyblocks(s, d, 3 * n);
}
void spancopy32(const uint8_t *s, uint8_t *d, int32_t n)
{
    copyblocks(s, d, 4 * n);
}

// ---- fill ----

// fastfill lays its pattern by the address's place in an aligned word; a
// pixel row that starts elsewhere gets the pattern turned to match.
uint32_t patternat(const uint8_t *d, uint32_t pattern)
{
    int turn = (int)((uintptr_t)d & 3) * 8;
    return turn ? pattern << turn | pattern >> (32 - turn) : pattern;
}

void spanfill4(const uint8_t *, uint8_t *d, int32_t n)
{
    int32_t i = 0;
    if (dstnibble && n > 0) {
        setnibble(d, 1, fillvalue);
        d++, i = 1;
    }
    int32_t whole = (n - i) / 2;
    fastfill(d, whole, fillvalue);
    if ((n - i) & 1) setnibble(d + whole, 0, fillvalue);
}

void spanfill8(const uint8_t *, uint8_t *d, int32_t n)
{
    fastfill(d, n, patternat(d, fillvalue));
}
// The installer's build writes solid 16-, 24- and 32-bit spans with direct
// stores instead of fastfill: 16-bit pixels in 32-bit pairs once the span
// is on a 4-byte boundary (one by one for fewer than 4), 24-bit pixels as a
// 16-bit and an 8-bit store, 32-bit pixels one store each.
void installerfill16(uint8_t *d, int32_t n)
{
    uint16_t pixel = (uint16_t)fillvalue;
    if (n < 4) {
        for (int32_t i = 0; i < n; i++)
            store16(d + 2 * i, pixel);
        return;
    }
    if ((uintptr_t)d & 2) {
        store16(d, pixel);
        d += 2, n--;
    }
    uint32_t pair = pixel | (uint32_t)pixel << 16;
    for (; n >= 2; d += 4, n -= 2)
        store32(d, pair);
    if (n) store16(d, pixel);
}

void spanfill16(const uint8_t *, uint8_t *d, int32_t n)
{
    if (installerlibrary) return installerfill16(d, n);
    fastfill(d, 2 * n, patternat(d, fillvalue));
}
void spanfill32(const uint8_t *, uint8_t *d, int32_t n)
{
    if (installerlibrary) {
        for (int32_t i = 0; i < n; i++)
            store32(d + 4 * i, fillvalue);
        return;
    }
    fastfill(d, 4 * n, patternat(d, fillvalue));
}

void spanfill24(const uint8_t *, uint8_t *d, int32_t n)
{
    if (installerlibrary) {
        for (int32_t i = 0; i < n; i++) {
            store16(d + 3 * i, (uint16_t)fillvalue);
            d[3 * i + 2] = (uint8_t)(fillvalue >> 16);
        }
        return;
    }
    for (int32_t i = 0; i < n; i++)
        store24(d + 3 * i, fillvalue);
}

// ---- exclusive or ----

void spanxor4(const uint8_t *, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        setnibble(d, dstnibble + i, getnibble(d, dstnibble + i) ^ (xorvalue & 15));
}

void spanxor8(const uint8_t *, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        d[i] ^= (uint8_t)xorvalue;
}

void spanxor16(const uint8_t *, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store16(d + 2 * i, load16(d + 2 * i) ^ xorvalue);
}

void spanxor24(const uint8_t *, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store24(d + 3 * i, load24(d + 3 * i) ^ xorvalue);
}

void spanxor32(const uint8_t *, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store32(d + 4 * i, load32(d + 4 * i) ^ xorvalue);
}

// ---- grab: the window into the shape's row ----

void spanmove4(const uint8_t *s, uint8_t *d, int32_t n)
{
    int saved = srcnibble;
    srcnibble = dstnibble;
    dstnibble = saved;
    copy4(d, (uint8_t *)s, n);
    dstnibble = srcnibble;
    srcnibble = saved;
}

void spanmove8(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(d, (uint8_t *)s, n);
}
void spanmove16(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(d, (uint8_t *)s, 2 * n);
}
void spanmove24(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(d, (uint8_t *)s, 3 * n);
}
void spanmove32(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(d, (uint8_t *)s, 4 * n);
}

} // namespace

void transspan8to16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (s[i] != 255) store16(d + 2 * i, pal16table[s[i]]);
}

// clang-format off
//                      4 bpp        8 bpp        16 bpp        24 bpp        32 bpp    override mode type
SPAN_TABLE spantrans =  {spantrans4, spantrans8,  spantrans16,  spantrans24,  spantrans32,  nullptr, 0, 0};
const SPAN_TABLE spanopaque = {copy4, spanopaque8, spanopaque16, spanopaque24, spanopaque32, nullptr, 2, 0};
const SPAN_TABLE spancopy = {copy4,   spancopy8,   spancopy16,   spancopy24,   spancopy32,   nullptr, 2, 0};
const SPAN_TABLE spanfill = {spanfill4, spanfill8, spanfill16,   spanfill24,   spanfill32,   nullptr, 0, 0};
const SPAN_TABLE spanxor = {spanxor4,  spanxor8,   spanxor16,    spanxor24,    spanxor32,    nullptr, 0, 0};
const SPAN_TABLE spanmove = {spanmove4, spanmove8, spanmove16,   spanmove24,   spanmove32,   nullptr, 0, 0};
// clang-format on
