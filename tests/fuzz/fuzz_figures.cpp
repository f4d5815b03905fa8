// The figures on arbitrary data, one input holding the low-memory animation
// archive ("lfish.viv", its length in the first 4 bytes) and the stance
// pack behind it (written as the two low-memory packs read here: the open
// stance the load takes, the closed one swapped in after it): the
// loader's checks and registration of every animation; for figures it
// takes, every registered frame drawn once (at a match scale, mirrored or
// cut by the canvas's edge, in turn) and every firework, then another
// stance swapped in and its frames drawn again.
#include "matchpc.h"
#include "cmn/memman.h"
#include "field/loadani.h"
#include "game/pacing.h"
#include "tga/scale.h"

#include <cstdint>
#include <cstring>

namespace
{

void drawframes(int32_t first, int32_t last)
{
    setwindow(matchcanvas());
    // Each frame once, the three draws taken in turn: the field's scale,
    // the batter's mirrored, the pitcher's cut by the canvas's corner. The
    // frames' pixels are what vary; three draws of each tripled the time
    // of an input that loads (hundreds of frames) for no other path.
    for (int32_t i = first; i < last && i < MAX_FRAMES; i++) {
        const SHAPE_HEADER *s = animframes[i];
        if (!s) continue;
        switch (i % 3) {
        case 0: zoomshapehot(FIELDSCALE << 6, s, 320, 400); break;
        case 1: zoomshapehot(-(BATTERSCALE << 6), s, 320, 400); break;
        default: zoomshapehot(PITCHERSCALE << 6, s, 10, 470); break;
        }
    }
    for (auto &run : fireworkframes)
        for (const SHAPE_HEADER *s : run)
            if (s) zoomshapehot(1 << 16, s, 320, 240);
    for (int32_t a = 0; a < MAX_ANIMS; a++)
        for (int32_t d = 0; d < 8; d++)
            if (const SHAPE_HEADER *s = GetAnimFrame(a, animtable[a].frames - 1, d))
                zoomshapehot(FIELDSCALE << 6, s, 320, 400);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4 || size > (4u << 20)) return 0;
    uint32_t archive;
    std::memcpy(&archive, data, 4);
    if (archive > size - 4) archive = (uint32_t)(size - 4);
    putmatchfile("art/lfish.viv", data + 4, archive);
    for (const char *pack : {"art/l-closed.qfs", "art/l-open.qfs"})
        putmatchfile(pack, data + 4 + archive, size - 4 - archive);
    matchpclight = 1; // a refused archive or pack: FreeAnimations gives back what was loaded
    catchfatal();
    lowanims = 1;
    LoadAnimations();
    if (exitcode == 0 && animarchive) {
        drawframes(0, animframecount);
        Loadstance(0);
        if (exitcode == 0) drawframes(stanceframebase, animframecount);
    }
    FreeAnimations();
    endinput();
    return 0;
}
