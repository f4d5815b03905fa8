// cosmetic.cpp - the cosmetic generator: a 32-bit xorshift whose top 15
// bits are handed out.
#include "cosmetic.h"
#include "pc/machine.h"

namespace
{
constexpr uint32_t FIRSTSTATE = 0x2545F491u;
void resetcosmetic()
{
    cosmeticstate = FIRSTSTATE;
}
PC_RESET cosmeticreset(resetcosmetic);
} // namespace

uint32_t cosmeticstate = FIRSTSTATE;

void SeedCosmetic(uint32_t seed)
{
    cosmeticstate = seed ? seed : FIRSTSTATE;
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
