// The stadium model on arbitrary data: the check; for a model it passes,
// the parse, the wall outline built from it and moves tested against it,
// and the frame render's distances of its stand polygons from a camera at
// the park's far corner.
#include "matchpc.h"
#include "cmn/matrix.h"
#include "cmn/memman.h"
#include "field/stadfile.h"
#include "field/wall.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

void release(void *p)
{
    if (p) freemem(p);
}

// The mean of each stand polygon's corners seen from a camera at the
// farthest corner a camera may stand on: within 16 bits, as the frame
// render's sort needs.
void distances(const STADIUM_MODEL &m)
{
    for (int32_t i = 0; i < m.nstadpolys; i++) {
        int64_t s[3] = {0, 0, 0};
        for (int32_t v : m.stadpolys[i].vertex) {
            const VECTOR3 &p = m.vertices[v];
            s[0] += (int64_t)p.x + 32767;
            s[1] += (int64_t)p.y + 32767;
            s[2] += (int64_t)p.z + 32767;
        }
        for (int64_t &c : s)
            if ((c >> 2) > 65535 * 2 || (c >> 2) < -65535 * 2) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1 << 20)) return 0;
    startmatchpc();
    std::vector<uint8_t> file(data, data + size);
    if (checkstadium(file.data(), (int32_t)size)) return 0;
    STADIUM_MODEL m{};
    ParseStadium(&m, file.data());
    BuildWallOutline(&m);
    distances(m);
    const int32_t moves[][6] = {
        {0, 0, 0, -6000, 100, 6000}, {-2000, 50, 2000, -9000, 400, 9000}, {0, 0, 0, 30000, 0, -30000}};
    for (const auto &mv : moves) {
        VECTOR3 from{mv[0], mv[1], mv[2]}, to{mv[3], mv[4], mv[5]}, at{};
        TestWallCrossing(&from, &to, &at);
    }
    release(m.vertices);
    release(m.stadpolys);
    release(m.fieldpolys);
    release(m.moundpolys);
    release(m.wallpolys);
    release(m.textures);
    actuwall = class4polys = class3polys = 0;
    return 0;
}
