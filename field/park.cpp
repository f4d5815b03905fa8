// park.cpp - the stadium table, the loaded park and the wind.
#include "park.h"
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "pc/machine.h"

#include <cmath>

// clang-format off
const STADIUM_INFO stadiuminfo[NUMSTADIUMROWS] = {
    // model      shapes      wind  day min, max  night min, max  dome
    {"ori.std", "orib.fsh", 6, 5, 15, 5, 15, 0},   // 0
    {"fen.std", "fenb.fsh", 9, 5, 15, 5, 15, 0},   // 1
    {"tig.std", "tigb.fsh", 2, 5, 15, 5, 15, 0},   // 2
    {"yan.std", "yanb.fsh", 2, 5, 15, 5, 15, 0},   // 3
    {"sky.std", "skyb.fsh", 0, 0, 0, 0, 0, 0},     // 4
    {"com.std", "comb.fsh", 9, 10, 25, 10, 25, 0}, // 5
    {"jac.std", "jacb.fsh", 9, 5, 15, 5, 15, 0},   // 6
    {"roy.std", "royb.fsh", 2, 5, 15, 5, 15, 0},   // 7
    {"cou.std", "coub.fsh", 2, 5, 15, 5, 15, 0},   // 8
    {"met.std", "metb.fsh", 0, 0, 0, 0, 0, 1},     // 9
    {"ana.std", "anab.fsh", 2, 5, 15, 5, 15, 0},   // 10
    {"oak.std", "oakb.fsh", 2, 5, 15, 5, 15, 0},   // 11
    {"kin.std", "kinb.fsh", 0, 0, 0, 0, 0, 1},     // 12
    {"arl.std", "arlb.fsh", 2, 5, 15, 5, 15, 0},   // 13
    {"flt.std", "fltb.fsh", 2, 5, 15, 5, 15, 0},   // 14
    {"joe.std", "joeb.fsh", 2, 5, 15, 5, 15, 0},   // 15
    {"oly.std", "olyb.fsh", 0, 0, 0, 0, 0, 1},     // 16
    {"she.std", "sheb.fsh", 2, 5, 15, 5, 15, 0},   // 17
    {"vet.std", "vetb.fsh", 2, 5, 15, 5, 15, 0},   // 18
    {"wri.std", "wrib.fsh", 9, 5, 15, 5, 15, 0},   // 19
    {"riv.std", "rivb.fsh", 2, 5, 15, 5, 15, 0},   // 20
    {"ast.std", "astb.fsh", 0, 0, 0, 0, 0, 1},     // 21
    {"3ri.std", "3rib.fsh", 2, 5, 15, 5, 15, 0},   // 22
    {"bus.std", "busb.fsh", 2, 5, 15, 5, 15, 0},   // 23
    {"coo.std", "coob.fsh", 2, 5, 15, 5, 15, 0},   // 24
    {"dod.std", "dodb.fsh", 2, 5, 15, 5, 15, 0},   // 25
    {"jkm.std", "jkmb.fsh", 2, 5, 15, 5, 15, 0},   // 26
    {"cnd.std", "cndb.fsh", 9, 10, 25, 15, 30, 0}, // 27
    {"crn.std", "crnb.fsh", 0, 0, 0, 0, 0, 0},     // 28
    {"mys.std", "mysb.fsh", 9, 10, 25, 15, 30, 0}, // 29
};
// clang-format on

STADIUM_MODEL *curstadium;
int32_t actuwall;
int32_t stadiumdome;

namespace
{

// The park lives in one run's memory.
void resetpark()
{
    curstadium = nullptr;
    actuwall = stadiumdome = 0;
}
PC_RESET parkreset(resetpark);

// R(v): v shifted right by 16 and rounded up when bit 15 is set.
int64_t round16(int64_t v)
{
    return (v >> 16) + ((v >> 15) & 1);
}

// A bell-shaped 16.16 fraction of about 0..1: four draws of 14 bits.
int64_t bellfraction()
{
    int64_t r = 0;
    for (int i = 0; i < 4; i++)
        r += NextRandom() & 0x3FFF;
    return r;
}

} // namespace

void SetWind()
{
    game.wind[0] = game.wind[1] = 0;
    if (!(gv.flags & GVF_WIND)) return;
    int32_t n = game.stadium < NUMSTADIUMROWS ? game.stadium : 0;
    const STADIUM_INFO &row = stadiuminfo[n];
    int64_t lo = game.night ? row.nightmin : row.daymin;
    int64_t hi = game.night ? row.nightmax : row.daymax;
    int64_t a = 2 * hi - lo, b = 4 * lo - hi;
    // 64-bit products: (R(a r) + b) r reaches 2^31 for the strongest
    // winds, and times 167563 would wrap in 32 bits.
    int64_t r = bellfraction();
    int64_t speed = round16((round16(a * r) + b) * r * 167563);
    int64_t direction;
    if (row.windtype == 9)
        direction = NextRandom() & 0x7FFF;
    else
        direction = ((6 - row.windtype) * 8192 + bellfraction()) & 0xFFFF;
    game.wind[0] = (int32_t)direction;
    game.wind[1] = (int32_t)speed;
}

int32_t GetDistanceFeet(const int32_t *a, const int32_t *b)
{
    int64_t dx = (int64_t)(b[0] >> 4) - (a[0] >> 4);
    int64_t dz = (int64_t)(b[2] >> 4) - (a[2] >> 4);
    uint64_t sq = (uint64_t)(dx * dx + dz * dz);
    uint64_t d = (uint64_t)std::sqrt((double)sq);
    while (d * d > sq)
        d--;
    while ((d + 1) * (d + 1) <= sq)
        d++;
    uint64_t feet = (d * 72089 + 32768) >> 16;
    return feet > 65535 ? 65535 : (int32_t)feet;
}
