// row.cpp - the pool of row and column tables, and the fast memory fill.
//
// The pool is a run of chunks laid end to end: {count, refs, count values}.
// refs 0 marks a free chunk; adjacent free chunks are merged on release.
#include "row.h"
#include "init.h"
#include "memman.h"
#include "window.h"
#include "pc/machine.h"

#include <cstring>

namespace
{
constexpr int32_t ROWSPACESTART = 14336;
}

int32_t *rowpool = nullptr;
int32_t rowspace = ROWSPACESTART;

namespace
{

constexpr int32_t MINROWSPACE = 204;
MEM_BLOCK *rowblock = nullptr; // "rowtbl", when the pool is ours

// The pool of a stopped PC went with its memory.
void resetrow()
{
    rowpool = nullptr;
    rowspace = ROWSPACESTART;
    rowblock = nullptr;
}
PC_RESET rowreset(resetrow);

// The chunk at offset i ends at i + 2 + count; a count that leaves the pool
// means the pool was overwritten.
int32_t chunk_end(int32_t i)
{
    int32_t count = rowpool[i];
    if (count < 0 || count > rowspace - i - 2) return -1;
    return i + 2 + count;
}

void corrupted()
{
    FATALERROR("cmn\\row", "removewindow - ROW SPACE CORRUPTED\n");
}

} // namespace

void setrowspace(int32_t *pool, int32_t entries)
{
    rowpool = pool;
    rowspace = entries;
}

void initrow()
{
    if (rowspace < MINROWSPACE) {
        FATALERROR("cmn\\row",
                   "initrow - INSUFFICIENT ROW TABLE SPACE (%d)\nMUST BE AT LEAST 204.\n",
                   rowspace);
        return;
    }
    if (!rowpool) {
        rowblock = reservememfatal("rowtbl", rowspace * 4, sysconfig.defaultmemflags);
        if (!rowblock) return;
        rowpool = (int32_t *)getmemaddress(rowblock);
    }
    rowpool[0] = rowspace - 2;
    rowpool[1] = 0;
}

void restorerow()
{
    if (rowblock) freememblock(rowblock);
    rowblock = nullptr;
    rowpool = nullptr;
    // The screen's tables went with the pool: a later mode set must not give
    // them back to the next one.
    screenwindow.rows = screenwindow.columns = 0;
}

ROW_TABLE *getrowtable(int32_t start, int32_t step, int32_t count)
{
    if (!rowpool || count < 0) return nullptr;
    int32_t chosen = -1;
    for (int32_t i = 0, next; i + 2 <= rowspace; i = next) {
        next = chunk_end(i);
        if (next < 0) break; // an overwritten pool: nothing past here is trusted
        int32_t have = rowpool[i], refs = rowpool[i + 1];
        if (have < count) continue;
        int32_t *values = rowpool + i + 2;
        if (refs > 0 && have > 0) {
            // Start and step decide every value, so two values tell a match.
            uint32_t second = (uint32_t)start + (uint32_t)step;
            if (values[0] == start && (have < 2 || (uint32_t)values[1] == second)) {
                rowpool[i + 1] = refs + 1;
                return values;
            }
        } else if (refs == 0 && chosen < 0) {
            // (A chunk whose reference count is below zero is corrupt: never taken.)
            chosen = i;
        }
    }
    if (chosen < 0) return nullptr;
    int32_t have = rowpool[chosen];
    if (have >= count + 8) {
        rowpool[chosen] = count;
        int32_t rest = chosen + 2 + count;
        rowpool[rest] = have - count - 2;
        rowpool[rest + 1] = 0;
        have = count;
    }
    rowpool[chosen + 1] = 1;
    int32_t *values = rowpool + chosen + 2;
    for (int32_t k = 0; k < have; k++)
        values[k] = (int32_t)((uint32_t)start + (uint32_t)k * (uint32_t)step);
    return values;
}

void removewindow(ROW_TABLE *values)
{
    if (!values || !rowpool) return;
    // A table must be one of the pool's and still in use: releasing it more
    // often than it was taken would let its count run below zero and keep
    // the chunk from ever being freed, so that is a corrupted pool too.
    uintptr_t v = (uintptr_t)values, first = (uintptr_t)(rowpool + 2),
              last = (uintptr_t)(rowpool + rowspace);
    if (v < first || v > last || (v - first) % sizeof(int32_t) != 0) {
        corrupted();
        return;
    }
    int32_t at = (int32_t)(values - rowpool) - 2;
    if (rowpool[at + 1] <= 0) {
        corrupted();
        return;
    }
    if (--rowpool[at + 1] != 0) return;
    int32_t prev = -1, i = 0;
    while (i < at) {
        int32_t next = chunk_end(i);
        if (next < 0) break;
        prev = i;
        i = next;
    }
    if (i != at || chunk_end(at) < 0) {
        corrupted();
        return;
    }
    int32_t next = chunk_end(at);
    if (next + 2 <= rowspace && chunk_end(next) >= 0 && rowpool[next + 1] == 0)
        rowpool[at] += rowpool[next] + 2;
    if (prev >= 0 && rowpool[prev + 1] == 0) rowpool[prev] += rowpool[at] + 2;
}

// ---- fill ----

namespace
{

// The pattern as it lies at an address: byte k of a store at address a is
// pattern byte (a + k) mod 4.
uint32_t pattern_at(uintptr_t address, uint32_t pattern)
{
    unsigned shift = (unsigned)(address & 3) * 8;
    return shift ? pattern >> shift | pattern << (32 - shift) : pattern;
}

} // namespace

void fastfill(void *address, int32_t n, uint32_t pattern)
{
    uint8_t *p = (uint8_t *)address;
    if (n <= 0) return;
    // Up to an 8-byte boundary: 1, 2, then 4 bytes as n allows.
    if (((uintptr_t)p & 1) && n >= 1) {
        *p = (uint8_t)pattern_at((uintptr_t)p, pattern);
        p++, n--;
    }
    if (((uintptr_t)p & 2) && n >= 2) {
        uint16_t v = (uint16_t)pattern_at((uintptr_t)p, pattern);
        std::memcpy(p, &v, 2);
        p += 2, n -= 2;
    }
    if (((uintptr_t)p & 4) && n >= 4) {
        std::memcpy(p, &pattern, 4); // 4-aligned here: the pattern as it is
        p += 4, n -= 4;
    }
    if (((uintptr_t)p & 7) == 0) {
        uint64_t wide = (uint64_t)pattern << 32 | pattern;
        for (; n >= 32; p += 32, n -= 32) {
            std::memcpy(p, &wide, 8);
            std::memcpy(p + 8, &wide, 8);
            std::memcpy(p + 16, &wide, 8);
            std::memcpy(p + 24, &wide, 8);
        }
        for (; n >= 8; p += 8, n -= 8)
            std::memcpy(p, &wide, 8);
    }
    // The tail (and a start n was too short to align): 4, 2 and 1 bytes.
    while (n > 0) {
        uint32_t v = pattern_at((uintptr_t)p, pattern);
        if (n >= 4 && ((uintptr_t)p & 3) == 0) {
            std::memcpy(p, &v, 4);
            p += 4, n -= 4;
        } else if (n >= 2 && ((uintptr_t)p & 1) == 0) {
            uint16_t h = (uint16_t)v;
            std::memcpy(p, &h, 2);
            p += 2, n -= 2;
        } else {
            *p++ = (uint8_t)v;
            n--;
        }
    }
}

uint32_t fastsetbyte(uint8_t byte)
{
    return byte * 0x01010101u;
}

namespace
{

// The installer's build of fastset and fastzero: bytes up to an 8-byte
// boundary, then the byte replicated to 8-byte stores, then a 4-byte and
// single-byte tail; no 32-byte blocks and no pattern.
void fillbytes(uint8_t *p, int32_t n, uint8_t byte)
{
    for (; n > 0 && ((uintptr_t)p & 7); n--)
        *p++ = byte;
    uint64_t wide = byte * 0x0101010101010101ull;
    for (; n >= 8; p += 8, n -= 8)
        std::memcpy(p, &wide, 8);
    if (n >= 4) {
        std::memcpy(p, &wide, 4);
        p += 4, n -= 4;
    }
    for (; n > 0; n--)
        *p++ = byte;
}

} // namespace

void fastset(void *address, int32_t n, uint8_t byte)
{
    if (installerlibrary) return fillbytes((uint8_t *)address, n, byte);
    fastfill(address, n, fastsetbyte(byte));
}

void fastzero(void *address, int32_t n)
{
    if (installerlibrary) return fillbytes((uint8_t *)address, n, 0);
    fastfill(address, n, 0);
}
