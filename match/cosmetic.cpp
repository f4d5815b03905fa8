// cosmetic.cpp - the cosmetic generator: a 32-bit xorshift whose top 15
// bits are handed out.
#include "cosmetic.h"

uint32_t cosmeticstate = 0x2545F491u;

void SeedCosmetic(uint32_t seed)
{
    cosmeticstate = seed ? seed : 0x2545F491u;
}

uint32_t NextCosmetic()
{
    uint32_t x = cosmeticstate;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    cosmeticstate = x;
    return x >> 17;
}
