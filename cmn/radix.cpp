// radix.cpp - a two-pass radix sort on the low 16 bits of 32-bit keys, in
// descending order: far polygons first.
#include "radix.h"

namespace
{

// Stable scatter of n keys by one byte into descending buckets.
void scatter(int n, const uint32_t *from, uint32_t *to, const int32_t *count, int shift)
{
    int32_t start[256];
    int32_t at = 0;
    for (int b = 255; b >= 0; b--) {
        start[b] = at;
        at += count[b];
    }
    for (int i = 0; i < n; i++)
        to[start[from[i] >> shift & 0xFF]++] = from[i];
}

} // namespace

void radixsort(int n, uint32_t *keys, uint32_t *scratch)
{
    int32_t low[256] = {}, high[256] = {};
    for (int i = 0; i < n; i++) {
        low[keys[i] & 0xFF]++;
        high[keys[i] >> 8 & 0xFF]++;
    }
    scatter(n, keys, scratch, low, 0);
    scatter(n, scratch, keys, high, 8);
}
