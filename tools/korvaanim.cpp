// korvaanim - draws the match's animations as PNG contact sheets, one per
// animation and view, through the program's own loader and GetAnimFrame.
//
//   korvaanim <install folder> <sheet folder> [animation ...] [-low] [-stance N] [-zoom N]
//
// The install folder holds art/fish.viv (art/lfish.viv with -low) and the
// stance packs. Each sheet anim<NNN>-view<D>.png shows the frames in order,
// eight to a row, each standing with its hot spot on a ground line, drawn
// mirrored where the view or the animation is, in a sample team's colours.
// A bar under a frame shows its event bits: red release, yellow contact,
// green catch, blue tag, grey a foot or the swing driving, white a held
// pose. -zoom draws every pixel N times as wide and high. Without
// animation numbers every animation is drawn. Exit code 1
// when the files cannot be loaded or a sheet cannot be written.
#include "figwrite.h"
#include "toolargs.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/shape.h"
#include "host/png.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "field/loadani.h"
#include "shell/korva.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t BACKGROUND = 0x6E8C5A, GROUND = 0x4A3A26, HOTSPOT = 0xFFFFFF;
constexpr int MARGIN = 8, BAR = 6, COLUMNS = 8;

int zoom = 1;

const char USAGE[] = "usage: korvaanim <install folder> <sheet folder> [animation ...] [-low] "
                     "[-stance 0-2] [-zoom 1-8]\n";
const TOOLFLAG flags[] = {{"-low", 0}, {"-stance", 1}, {"-zoom", 1}, {nullptr, 0}};

struct SHEET {
    int width, height; // before the zoom
    std::vector<uint32_t> pixels;
    void put(int x, int y, uint32_t c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        for (int dy = 0; dy < zoom; dy++)
            for (int dx = 0; dx < zoom; dx++)
                pixels[((size_t)y * zoom + dy) * width * zoom + (size_t)x * zoom + dx] = c;
    }
};

void drawframe(SHEET &s, const SHAPE_HEADER *frame, int flip, int x, int ground,
               const std::vector<uint32_t> &palette)
{
    const uint8_t *p = shapepixels(frame);
    for (int y = 0; y < frame->height; y++)
        for (int i = 0; i < frame->width; i++) {
            uint8_t c = p[y * frame->width + i];
            if (c == 255) continue;
            int dx = flip ? frame->cx - i : i - frame->cx;
            s.put(x + dx, ground - frame->cy + y, palette[c]);
        }
    s.put(x, ground + 1, HOTSPOT);
    s.put(x, ground + 2, HOTSPOT);
}

void drawevents(SHEET &s, uint32_t bits, int x, int y)
{
    static const uint32_t colours[7] = {0xE03030, 0xF0D020, 0x30C040, 0x3060F0,
                                        0x909090, 0xB0B0B0, 0xFFFFFF};
    int n = 0;
    for (int b = 0; b < 7; b++)
        if (bits & (1u << b))
            for (int dy = 0; dy < BAR; dy++)
                for (int dx = 0; dx < 5; dx++)
                    s.put(x - 8 + n * 6 + dx, y + dy, colours[b]);
    for (int b = 0; b < 7; b++)
        if (bits & (1u << b)) n++;
}

// One sheet: the animation's frames seen from one direction.
int drawsheet(int animation, int direction, const char *folder,
              const std::vector<uint32_t> &palette)
{
    const ANIM_DESC &desc = animtable[animation];
    int cell = 0, above = 0, below = 0;
    for (int f = 0; f < desc.frames; f++) {
        const SHAPE_HEADER *frame = GetAnimFrame(animation, f, direction);
        if (!frame) return 0;
        cell = std::max(cell, 2 * std::max<int>(frame->cx, frame->width - frame->cx) + MARGIN);
        above = std::max(above, (int)frame->cy);
        below = std::max(below, frame->height - frame->cy);
    }
    SHEET s;
    int columns = std::min(desc.frames, COLUMNS), rows = (desc.frames + COLUMNS - 1) / COLUMNS;
    int rowheight = MARGIN + above + below + 4 + BAR + MARGIN;
    s.width = cell * columns;
    s.height = rowheight * rows;
    s.pixels.assign((size_t)s.width * s.height * zoom * zoom, BACKGROUND);
    for (int f = 0; f < desc.frames; f++) {
        const SHAPE_HEADER *frame = GetAnimFrame(animation, f, direction);
        int flip = animmirror ^ ((desc.flags & ANIMF_MIRROR) ? 1 : 0);
        int x = f % COLUMNS * cell + cell / 2, ground = f / COLUMNS * rowheight + MARGIN + above;
        for (int dx = -cell / 2 + 2; dx < cell / 2 - 2; dx++)
            s.put(x + dx, ground + 1, GROUND);
        drawframe(s, frame, flip, x, ground, palette);
        drawevents(s, GetAnimEvents(animation, f), x, ground + 4);
    }
    char path[1024];
    std::snprintf(path, sizeof path, "%s/anim%03d-view%d.png", folder, animation, direction);
    if (!hostwritepng(path, s.pixels.data(), s.width * zoom, s.height * zoom)) {
        std::fprintf(stderr, "korvaanim: %s: cannot write\n", path);
        return 0;
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 1;
    if (argc < 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        toolusage(USAGE);
        return 1;
    }
    std::vector<int> wanted;
    int low = 0, stance = -1;
    for (int i = 3; i < argc; i++) {
        long v;
        if (std::strcmp(argv[i], "-low") == 0) {
            low = 1;
        } else if (std::strcmp(argv[i], "-stance") == 0) {
            if (!toolnumber(argv[++i], 0, 2, &v)) {
                std::fprintf(stderr, "korvaanim: -stance %s: expected 0, 1 or 2\n", argv[i]);
                return 1;
            }
            stance = (int)v;
        } else if (std::strcmp(argv[i], "-zoom") == 0) {
            if (!toolnumber(argv[++i], 1, 8, &v)) {
                std::fprintf(stderr, "korvaanim: -zoom %s: expected 1 to 8\n", argv[i]);
                return 1;
            }
            zoom = (int)v;
        } else {
            if (!toolnumber(argv[i], 0, MAX_ANIMS - 1, &v)) {
                std::fprintf(stderr, "korvaanim: no animation %s (0 to %d)\n", argv[i],
                             MAX_ANIMS - 1);
                return 1;
            }
            wanted.push_back((int)v);
        }
    }
    if (!toolfolder(argv[1]) || !toolfolder(argv[2])) return 1;
    if (wanted.empty())
        for (int a = 0; a < MAX_ANIMS; a++)
            wanted.push_back(a);

    PC_CONFIG config;
    config.extended_bytes = 64u << 20;
    pcstart(config);
    pcsetdrive('C', argv[1]);
    pcsetcurrent("C:\\");
    initmemmandefault(200);
    lowanims = low;
    LoadAnimations();
    if (stance >= 0) Loadstance(stance);
    PrepareMotionTables();

    std::vector<uint32_t> palette = figpreviewpalette();
    int status = 0;
    for (int a : wanted) {
        int views = animtable[a].views == 1 ? 1 : 8;
        for (int d = 0; d < views; d++)
            if (!drawsheet(a, d, argv[2], palette)) status = 1;
    }
    FreeAnimations();
    pcstop();
    return status;
}
