// linkrelay - a noisy serial cable between two PCs: each PC's COM port
// connects to one end (KORVA_COM<n>=tcp:127.0.0.1:PORT), and the relay
// passes the line's records across, damaging bytes on the way: a seeded
// share of them corrupted (one bit flipped), dropped or sent twice, and all
// of them dropped over a stretch of line time (a dropout). The damage
// depends only on the seed and the bytes, never on the host's timing, so
// the same PCs over the same relay run the same way every time.
//
//   linkrelay [-s seed] [-c corrupt%] [-d drop%] [-u duplicate%]
//             [-o dropout-start-s] [-n dropout-s]
//
// The shares are 0 to 100 per cent, the dropout's start and length 0 to
// a year of line time in seconds (fractions allowed).
//
// Prints "linkrelay: ports A B" once it listens, then waits for both PCs;
// at the end (either side gone) prints its counts for each direction.
#include "toolargs.h"
#include "host/serial.h"
#include "pc/cable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{

struct SETTINGS {
    uint32_t seed = 1;
    double corrupt = 0, drop = 0, duplicate = 0; // per cent of bytes
    uint64_t dropfrom_us = 0, dropfor_us = 0;    // line time
};

struct DIRECTION {
    const char *name;
    int from, to;
    uint32_t rng;
    long bytes = 0, corrupted = 0, dropped = 0, duplicated = 0, dropout = 0;
};

SETTINGS settings;

// A fixed generator per direction: its draws follow the bytes alone.
uint32_t next(uint32_t &state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

int chance(uint32_t &state, double percent)
{
    return (double)(next(state) % 1000000) < percent * 10000.0;
}

void pass(DIRECTION *d)
{
    HOST_LINKREC rec;
    for (;;) {
        int r = hostlinkrecv(d->from, &rec, LINKWAIT_MS * 2);
        if (r <= 0) break;
        int copies = 1;
        if (rec.kind == REC_BYTE) {
            d->bytes++;
            uint64_t t = rec.time_us;
            int corrupt = chance(d->rng, settings.corrupt);
            int drop = chance(d->rng, settings.drop);
            int dup = chance(d->rng, settings.duplicate);
            uint8_t bit = (uint8_t)(1 << (next(d->rng) & 7));
            if (settings.dropfor_us && t >= settings.dropfrom_us &&
                t < settings.dropfrom_us + settings.dropfor_us) {
                d->dropout++;
                continue;
            }
            if (drop) {
                d->dropped++;
                continue;
            }
            if (corrupt) {
                rec.value ^= bit;
                d->corrupted++;
            }
            if (dup) {
                copies = 2;
                d->duplicated++;
            }
        }
        HOST_LINKREC out[2] = {rec, rec};
        if (!hostlinksend(d->to, out, copies)) break;
    }
    // One side gone: the other sees its cable pulled, and the direction
    // back ends as well.
    hostlinkshutdown(d->to);
    hostlinkshutdown(d->from);
}

const char USAGE[] = "usage: linkrelay [-s seed] [-c corrupt%] [-d drop%] [-u duplicate%] "
                     "[-o dropout-start-s] [-n dropout-s]\n"
                     "  (shares 0 to 100, seconds 0 to a year)\n";

const TOOLFLAG flags[] = {{"-s", 1}, {"-c", 1}, {"-d", 1}, {"-u", 1},
                          {"-o", 1}, {"-n", 1}, {nullptr, 0}};

// A share of bytes (0 to 100 per cent) or a stretch of line time in seconds
// (0 to a year, which keeps it in microseconds well inside 64 bits).
constexpr double SHARE = 100, YEAR_S = 31536000;

int amount(const char *flag, const char *text, double high, double *value)
{
    char *end = nullptr;
    double v = std::strtod(text, &end);
    if (*text && !*end && v >= 0 && v <= high) {
        *value = v;
        return 1;
    }
    if (high == SHARE)
        std::fprintf(stderr, "linkrelay: %s %s: expected a share from 0 to 100 per cent\n", flag,
                     text);
    else
        std::fprintf(stderr, "linkrelay: %s %s: expected seconds from 0 to a year\n", flag, text);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 2;
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] != '-') {
            toolusage(USAGE);
            return 2;
        }
        const char *flag = argv[i], *text = argv[++i];
        double v = 0;
        long seed = 1;
        int ok = 1;
        switch (flag[1]) {
        case 's':
            ok = toolnumber(text, 0, 0xFFFFFFFFl, &seed);
            if (!ok)
                std::fprintf(stderr, "linkrelay: -s %s: expected a seed 0..4294967295\n", text);
            settings.seed = (uint32_t)seed;
            break;
        case 'c': ok = amount(flag, text, SHARE, &settings.corrupt); break;
        case 'd': ok = amount(flag, text, SHARE, &settings.drop); break;
        case 'u': ok = amount(flag, text, SHARE, &settings.duplicate); break;
        case 'o':
            ok = amount(flag, text, YEAR_S, &v);
            settings.dropfrom_us = (uint64_t)(v * 1e6);
            break;
        case 'n':
            ok = amount(flag, text, YEAR_S, &v);
            settings.dropfor_us = (uint64_t)(v * 1e6);
            break;
        }
        if (!ok) {
            toolusage(USAGE);
            return 2;
        }
    }
    int la = hostlinklisten(0, 0), lb = hostlinklisten(0, 0);
    if (la < 0 || lb < 0) return 1;
    std::printf("linkrelay: ports %d %d\n", hostlinkport(la), hostlinkport(lb));
    std::fflush(stdout);
    int a = hostlinkaccept(la, LINKWAIT_MS * 3), b = hostlinkaccept(lb, LINKWAIT_MS * 3);
    if (a < 0 || b < 0) {
        std::fprintf(stderr, "linkrelay: the PCs did not both come\n");
        return 1;
    }
    uint32_t seed = settings.seed ? settings.seed : 1;
    DIRECTION ab{"A>B", a, b, seed * 2654435761u | 1};
    DIRECTION ba{"B>A", b, a, seed * 2246822519u | 1};
    std::thread t1(pass, &ab), t2(pass, &ba);
    t1.join();
    t2.join();
    hostlinkclose(a);
    hostlinkclose(b);
    for (DIRECTION *d : {&ab, &ba})
        std::printf(
            "linkrelay: %s bytes %ld corrupted %ld dropped %ld duplicated %ld dropout %ld\n",
            d->name, d->bytes, d->corrupted, d->dropped, d->duplicated, d->dropout);
    return 0;
}
