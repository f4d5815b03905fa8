// korvapos - draws the fielding spots of a "position.def" as a PNG picture,
// seen from above with home plate at the bottom and centre field at the top.
//
//   korvapos position.def picture.png
//
// White: the foul lines and the four bases. The infield formations of hold
// set 0 as 5-pixel squares, one colour each (normal white, in red, out
// blue, left yellow, right cyan, prep bunt magenta, guard lines orange,
// double play green); hold set 1 (holding a runner) as hollow squares in
// the same colours. The outfielders' nine settings as 3-pixel dots, deep
// rows dark to shallow rows light. A file shorter than the table draws the
// records it holds. Exit code 1 when the file cannot be read or the picture
// cannot be written.
#include "toolargs.h"
#include "toolfile.h"
#include "host/png.h"
#include "match/positions.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr int SIZE = 800;

const uint32_t formationcolours[8] = {
    0xFFFFFF, 0xFF4040, 0x4080FF, 0xFFFF40, 0x40FFFF, 0xFF40FF, 0xFFA040, 0x40FF40,
};

struct PICTURE {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(SIZE * SIZE, 0x206020);
    void plot(int x, int y, uint32_t c)
    {
        if (x >= 0 && x < SIZE && y >= 0 && y < SIZE) pixels[(size_t)y * SIZE + x] = c;
    }
    void square(int x, int y, int half, uint32_t c, bool hollow)
    {
        for (int dy = -half; dy <= half; dy++)
            for (int dx = -half; dx <= half; dx++)
                if (!hollow || dx == -half || dx == half || dy == -half || dy == half)
                    plot(x + dx, y + dy, c);
    }
};

// A field point (1/16 ft; +z along the first-base line, -x along the
// third-base line) on the picture: home plate at the bottom centre.
void toscreen(int32_t x, int32_t z, int *sx, int *sy)
{
    // Rotated by 45 degrees; 8000 units up the picture fill it.
    *sx = SIZE / 2 + (int)((int64_t)(z + x) * 95 / 1000);
    *sy = SIZE - 20 - (int)((int64_t)(z - x) * 95 / 1000);
}

void drawfield(PICTURE &p)
{
    for (int32_t d = 0; d < 5600; d += 4) {
        int sx, sy;
        toscreen(0, d, &sx, &sy);
        p.plot(sx, sy, 0xFFFFFF);
        toscreen(-d, 0, &sx, &sy);
        p.plot(sx, sy, 0xFFFFFF);
    }
    const int32_t bases[4][2] = {{0, 0}, {-32, 1424}, {-1424, 1424}, {-1424, 16}};
    for (const auto &b : bases) {
        int sx, sy;
        toscreen(b[0], b[1], &sx, &sy);
        p.square(sx, sy, 3, 0xFFFFFF, false);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const char *usage = "usage: korvapos position.def picture.png\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc != 3) {
        toolusage(usage);
        return 1;
    }
    std::vector<uint8_t> file;
    if (!toolinputfile(argv[1]) || !readhostfile(argv[1], file)) return 1;
    POSITION_DEF spots[NUMPOSITIONDEFS] = {};
    size_t records = file.size() / sizeof(POSITION_DEF);
    if (records > (size_t)NUMPOSITIONDEFS) records = NUMPOSITIONDEFS;
    std::memcpy(spots, file.data(), records * sizeof(POSITION_DEF));

    PICTURE p;
    drawfield(p);
    for (size_t i = 0; i < records; i++) {
        int sx, sy;
        toscreen(spots[i].x, spots[i].z, &sx, &sy);
        if (i < 64) {
            size_t formation = (i % 32) / 4;
            p.square(sx, sy, 2, formationcolours[formation], i >= 32);
        } else {
            size_t row = ((i - 64) % 9) / 3; // 0 deep .. 2 in
            uint32_t shade = 0x606060 + 0x303030 * (uint32_t)row;
            p.square(sx, sy, 1, shade, false);
        }
    }
    if (!hostwritepng(argv[2], p.pixels.data(), SIZE, SIZE)) {
        std::fprintf(stderr, "korvapos: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu spots drawn into %s\n", argv[1], records, argv[2]);
    return 0;
}
