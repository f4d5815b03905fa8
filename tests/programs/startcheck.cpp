// startcheck - checks what a normal start of the game left behind.
//
//   startcheck screens FOLDER   the screen pictures in FOLDER (korva-NNNN.png,
//                               written as the screen changed) show the legal,
//                               licence, association and title pictures, in
//                               that order, each exactly as its bank holds it:
//                               the raw picture each file records (the mode's
//                               own pixels, before the stretch to 4:3) is the
//                               expected screen's
//   startcheck master FILE      FILE is the master save a first start makes
//
// The banks are read from the disc (KORVA_CDROM) with the front end's own
// loader; the picture is then laid out here by hand on the black screen and
// coloured through its palette as the video card's DAC does, so the check
// also covers the blitter, the palette and the mode that showed it. The
// master save is compared with the defaults worked out by hand from the
// record's description, not with the program's tables.
// Exit code 0 when everything matches, else 1 with each fault on stdout.
#include "leaguedefaults.h"
#include "readpng.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "pc/pc.h"
#include "game/feload.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace
{

int faults = 0;

void fault(const char *format, ...) __attribute__((format(printf, 1, 2)));
void fault(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    faults++;
}

// ---- screens ----

constexpr int SCREENW = 640, SCREENH = 480;

struct SCREEN {
    const char *path; // on the disc; the loader takes its packed form
    const char *tag;
};

// In the order a normal start shows them.
const SCREEN screens[] = {
    {"D:\\FEGFX\\LEGAL.FSH", "legl"},
    {"D:\\FEGFX\\LGXLEGAL.FSH", "lgxl"},
    {"D:\\FEGFX\\YDQLEGAL.FSH", "mydq"},
    {"D:\\FEGFX\\KORVAN.FSH", "krvn"},
};

// A 6-bit DAC value as the card puts it out at 8 bits: 63 is full white.
uint32_t dac8(uint8_t v)
{
    return (uint32_t)(v << 2 | v >> 4);
}

// The screen as the picture's screen should look: black, the 8-bit picture
// at its stored position, every pixel coloured by the picture's own palette.
// Empty when the bank does not hold such a picture.
std::vector<uint32_t> expectedscreen(const SCREEN &s)
{
    std::vector<uint32_t> out;
    const SHAPE_FILE *file = (const SHAPE_FILE *)LoadFileTryCfs(s.path, 0);
    const char *bad = checkshapefile(file, getmemsize(file));
    if (bad) {
        fault("%s: not an image bank (%s)\n", s.path, bad);
        return out;
    }
    const SHAPE_HEADER *shape = locateshapequiet(file, s.tag);
    const SHAPE_HEADER *palette = shape ? findshapepalette(shape) : nullptr;
    if (!shape || shape->type != SHAPE_8 || !palette || palette->type != SHAPE_PAL6) {
        fault("%s: no 8-bit picture \"%s\" with a 6-bit palette\n", s.path, s.tag);
        freemem((void *)file);
        return out;
    }
    const uint8_t *entries = (const uint8_t *)palette + SHAPERECORDHEADER;
    uint32_t colour[256];
    for (int i = 0; i < 256; i++)
        colour[i] =
            dac8(entries[i * 3]) << 16 | dac8(entries[i * 3 + 1]) << 8 | dac8(entries[i * 3 + 2]);
    std::vector<uint8_t> screen((size_t)SCREENW * SCREENH, 0);
    const uint8_t *rows = shapepixels(shape);
    for (int y = 0; y < shape->height; y++)
        for (int x = 0; x < shape->width; x++) {
            int sx = shape->x + x, sy = shape->y + y;
            if (sx >= 0 && sx < SCREENW && sy >= 0 && sy < SCREENH)
                screen[(size_t)sy * SCREENW + sx] = rows[(size_t)y * shape->width + x];
        }
    for (uint8_t index : screen)
        out.push_back(colour[index]);
    freemem((void *)file);
    // A picture of one colour would equal any blank frame and prove nothing.
    if (std::count(out.begin(), out.end(), out[0]) == (long)out.size()) {
        fault("%s: picture \"%s\" is a single colour\n", s.path, s.tag);
        out.clear();
    }
    return out;
}

std::vector<std::string> snapshots(const char *folder)
{
    std::vector<std::string> names;
    DIR *dir = opendir(folder);
    if (!dir) return names;
    while (dirent *e = readdir(dir))
        if (std::strncmp(e->d_name, "korva-", 6) == 0) names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

int checkscreens(const char *folder)
{
    pcstartdefault();
    initmemmandefault(200);
    std::vector<std::string> names = snapshots(folder);
    std::vector<std::string> records; // each file's raw picture
    // The pixels of the files whose raw picture is a 640 x 480 one, which
    // are written as they are: they tell what differs when nothing matches.
    std::vector<std::vector<uint32_t>> pictures;
    for (const std::string &name : names) {
        std::string path = std::string(folder) + "/" + name;
        records.push_back(readpngraw(path));
        int w = 0, h = 0;
        std::vector<uint32_t> p = readpng(path, &w, &h);
        if (w != SCREENW || h != SCREENH || records.back().rfind("640x480 ", 0) != 0) p.clear();
        pictures.push_back(std::move(p));
    }
    size_t from = 0; // each screen is looked for after the one before it
    for (const SCREEN &s : screens) {
        std::vector<uint32_t> want = expectedscreen(s);
        if (want.empty()) continue;
        std::string wantraw = rawrecord(want.data(), SCREENW, SCREENH);
        size_t found = from;
        while (found < records.size() && records[found] != wantraw)
            found++;
        if (found < records.size()) {
            std::printf("%s: %s\n", s.tag, names[found].c_str());
            from = found + 1;
            continue;
        }
        size_t early = 0;
        while (early < from && records[early] != wantraw)
            early++;
        if (early < from) {
            fault("%s: shown only before the screen before it (%s)\n", s.tag, names[early].c_str());
            continue;
        }
        // The nearest picture tells what went wrong.
        size_t best = 0, bestsame = 0;
        for (size_t i = 0; i < pictures.size(); i++) {
            size_t same = 0;
            for (size_t k = 0; k < pictures[i].size(); k++)
                same += pictures[i][k] == want[k];
            if (same > bestsame) best = i, bestsame = same;
        }
        if (bestsame == 0) {
            fault("%s: no picture of the screen shows it (%zu pictures)\n", s.tag, pictures.size());
            continue;
        }
        size_t k = 0;
        while (k + 1 < want.size() && pictures[best][k] == want[k])
            k++;
        fault("%s: no picture shows it; nearest %s, %zu pixels differ, "
              "the first at (%zu, %zu): %06X for %06X\n",
              s.tag, names[best].c_str(), want.size() - bestsame, k % SCREENW, k / SCREENW,
              pictures[best][k], want[k]);
    }
    pcstop();
    return faults ? 1 : 0;
}

// ---- master save ----

constexpr size_t MASTERSIZE = 78719;

// The options record of a first start: the defaults, with the master save
// in use (flags bit 5) and wind (bit 8) set.
const uint8_t defaultoptions[45] = {
    0,                        // mode: single games
    4,    4,                  // innings index (9 innings), injury level
    3,    1,                  // fielding camera by the kind of hit, batting camera 1
    127,  127,  127, 127,     // music, crowd, effects, play-by-play volumes
    4,    6,    14,           // last innings index, home team, visiting team
    3,    4,    4,   6,   14, // series: 7 games, 9 innings, injuries, teams 6 and 14
    2,    3,    3,   4,   4,  // playoffs: 5-game first series, 7-game league and final series
    3,    4,    4,            // season: 162 games
    0,    0,    0,   0,       // home run derby set-up and result
    0x0B, 0,    0,   0,       // game options: bits 0, 1 and 3
    0,    0,    0,   0,       // no DH with a league-1 team at home
    1,    0,    0,   0,       // DH with a league-0 team at home
    0x20, 0x01, 0,   0,       // flags: master in use, wind
};

// Where the blocks lie in the master save.
enum : size_t {
    CREATEDIDS = 1470,
    DERBY = 1570,
    ROSTERS = 1610,
    ROSTERSIZE = 72,
    ROSTERIDS = 22, // after the roster's header
    STATS = 3842,   // tables A and B, batting and pitching: up to the stamina
    STAMINA = 37814,
    LASTPITCHED = 38142,
    UNIFORMS = 39454,
    INJUREDUNTIL = 40179,
    INJURY = 41629,
    LINEUPS = 42354,
    SLOTNUMBERS = 78614,
    SLOTNAMES = 78626,
};

int32_t le16(const std::vector<uint8_t> &m, size_t at)
{
    return (int16_t)(m[at] | m[at + 1] << 8);
}

uint32_t le32(const std::vector<uint8_t> &m, size_t at)
{
    return (uint32_t)m[at] | (uint32_t)m[at + 1] << 8 | (uint32_t)m[at + 2] << 16 |
           (uint32_t)m[at + 3] << 24;
}

// Every byte of [from, to) is value.
void expectbytes(const std::vector<uint8_t> &m, size_t from, size_t to, uint8_t value,
                 const char *what)
{
    for (size_t i = from; i < to; i++)
        if (m[i] != value) {
            fault("%s: byte %zu is %u, expected %u\n", what, i, m[i], value);
            return;
        }
}

void expectroster(const std::vector<uint8_t> &m, int team, const std::vector<int> &ids)
{
    size_t at = ROSTERS + (size_t)team * ROSTERSIZE;
    if (team < 30 && m[at] != 0) fault("team %d: roster header byte 0 is %u\n", team, m[at]);
    for (size_t place = 0; place < 25; place++) {
        int want = place < ids.size() ? ids[place] : -1;
        int got = le16(m, at + ROSTERIDS + place * 2);
        if (got != want) {
            fault("team %d: roster place %zu holds %d, expected %d\n", team, place, got, want);
            return;
        }
    }
}

int checkmaster(const char *path)
{
    std::vector<uint8_t> m;
    if (FILE *f = std::fopen(path, "rb")) {
        uint8_t buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            m.insert(m.end(), buffer, buffer + n);
        std::fclose(f);
    } else {
        std::printf("%s: cannot be read\n", path);
        return 1;
    }
    if (m.size() != MASTERSIZE) {
        std::printf("%s: %zu bytes, expected %zu\n", path, m.size(), MASTERSIZE);
        return 1;
    }
    for (size_t i = 0; i < sizeof defaultoptions; i++)
        if (m[i] != defaultoptions[i])
            fault("options byte %zu is %u, expected %u\n", i, m[i], defaultoptions[i]);
    expectbytes(m, CREATEDIDS, DERBY, 0xFF, "created players' ids (-1)");
    for (int e = 0; e < 10; e++) {
        size_t at = DERBY + (size_t)e * 4;
        if (le16(m, at) != -1 || le16(m, at + 2) != 0)
            fault("derby record %d: player %d distance %d, expected -1 and 0\n", e, le16(m, at),
                  le16(m, at + 2));
    }
    for (int team = 0; team < 30; team++)
        expectroster(m, team, defaultrosterids(team));
    expectroster(m, 30, {}); // the pool of free agents is empty
    expectbytes(m, STATS, STAMINA, 0, "statistics tables");
    // Fresh stamina is the rating x 32 + 31, and every data-base pitcher is
    // on a roster.
    for (size_t p = 0; p < 303; p++)
        if (m[STAMINA + p] % 32 != 31)
            fault("pitcher %zu: stamina %u is not fresh\n", p, m[STAMINA + p]);
    expectbytes(m, LASTPITCHED, UNIFORMS, 0, "days last pitched");
    expectbytes(m, UNIFORMS, INJUREDUNTIL, 0xFF, "uniform overrides");
    expectbytes(m, INJUREDUNTIL, LINEUPS, 0, "injuries");
    for (int team = 0; team < 30; team++)
        for (int i = 0; i < 9; i++) {
            const LINEUPPLACE &b = defaultlineups[team][i];
            uint32_t want = (uint32_t)b.id | (uint32_t)b.position << 10;
            uint32_t got = le32(m, LINEUPS + ((size_t)team * 9 + (size_t)i) * 4);
            if (got != want)
                fault("team %d: lineup entry %d is %08X, expected %08X\n", team, i, got, want);
        }
    expectbytes(m, SLOTNUMBERS, SLOTNAMES, 0xFF, "open slot numbers (-1)");
    expectbytes(m, SLOTNAMES, MASTERSIZE, 0, "slot names");
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "screens") == 0) return checkscreens(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "master") == 0) return checkmaster(argv[2]);
    std::fprintf(stderr, "usage: startcheck screens FOLDER | startcheck master FILE\n");
    return 2;
}
