// radix.h - the depth sort of the renderer.
#pragma once
#include <cstdint>

// Sorts n keys in place by their low 16 bits, largest first; keys with
// equal low halves keep their order. scratch holds n keys.
void radixsort(int n, uint32_t *keys, uint32_t *scratch);
