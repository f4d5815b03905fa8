// korvastad - draws a park as the game loads it: the stadium loader reads
// the park's model, textures and palette from a disc folder, then the park
// is drawn from above and from high behind home plate, as PNG pictures.
//
//   korvastad folder park prefix
//
// folder holds the disc's stad/ and art/ folders (mkdisc's disc folder);
// park is 0..29. Written: prefix-top.png, 1024 x 1024, home plate at the
// bottom and centre field at the top: the field tiles, the stadium
// polygons flat in a colour by type (stands grey, structures dark grey,
// mound brown, scoreboard yellow, video board cyan; a dome's roof by its
// edges), the wall polygons as
// bands coloured by height (blue 4 ft and less, green to 12 ft, orange to
// 20 ft, red above) with their heights in feet, and the outline the game
// built from them in white; prefix-camera.png, 640 x 480, the park seen
// from high behind home plate over the diamond (the place of its opening
// camera), textured, far polygons first. Exit code 1 when
// the park cannot be loaded or a picture cannot be written.
#include "parkdraw.h"
#include "stadgen.h"
#include "cmn/createw.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/linpoly.h"
#include "cmn/loadshp.h"
#include "cmn/matrix.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "font/textman.h"
#include "host/png.h"
#include "field/wall.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/camera.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/paths.h"
#include "tga/drawline.h"
#include "tga/drawrect.h"
#include "tga/fillpoly.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Picture colours of the drawings, in slots no park texture uses; the
// pictures' palettes get these colours there.
enum : int {
    K_BACK = 241,
    K_STAND,
    K_STRUCTURE,
    K_MOUND,
    K_SCORE,
    K_VIDEO,
    K_OTHER,
    K_LOW,
    K_NORMAL,
    K_HIGH,
    K_TALL,
    K_OUTLINE,
    K_TEXT,
};
const uint32_t KEYCOLOURS[] = {0x101820, 0x8C8C8C, 0x505058, 0x9C6A3C, 0xF0D020, 0x30D0E0, 0xC040C0,
                               0x3060F0, 0x30C040, 0xF09020, 0xF02020, 0xFFFFFF, 0xFFFFFF};

constexpr int TOPSIZE = 1024;

std::vector<uint32_t> picturepalette()
{
    std::vector<uint32_t> rgb(256);
    for (int i = 0; i < 256; i++)
        rgb[i] = (uint32_t)gamepalette.rgb[i][0] << 18 | (uint32_t)gamepalette.rgb[i][1] << 10 |
                 (uint32_t)gamepalette.rgb[i][2] << 2;
    for (int i = 0; i < (int)(sizeof KEYCOLOURS / sizeof KEYCOLOURS[0]); i++)
        rgb[K_BACK + i] = KEYCOLOURS[i];
    return rgb;
}

int writewindow(const std::string &path, WINDOW_HEADER *w)
{
    std::vector<uint32_t> palette = picturepalette();
    const uint8_t *pixels = shapepixels((const SHAPE_HEADER *)pcptr(w->base));
    std::vector<uint32_t> rgb((size_t)w->width * w->height);
    for (size_t i = 0; i < rgb.size(); i++)
        rgb[i] = palette[pixels[i]];
    if (hostwritepng(path.c_str(), rgb.data(), w->width, w->height)) return 1;
    std::fprintf(stderr, "korvastad: cannot write %s\n", path.c_str());
    return 0;
}

// From above: home plate at the bottom, first base to the right.
constexpr int32_t TOPSCALE = 11; // units a pixel
void toppoint(int32_t x, int32_t z, int32_t *out)
{
    out[0] = TOPSIZE / 2 + (int32_t)(((int64_t)x + z) * 181 / 256 / TOPSCALE);
    out[1] = TOPSIZE - 160 - (int32_t)(((int64_t)z - x) * 181 / 256 / TOPSCALE);
}

int typecolour(uint8_t type)
{
    switch (type) {
    case SPT_STAND: return K_STAND;
    case SPT_STRUCTURE: return K_STRUCTURE;
    case SPT_MOUND: return K_MOUND;
    case SPT_LINESCORE: return K_SCORE;
    case SPT_VIDEOBOARD: return K_VIDEO;
    default: return K_OTHER;
    }
}

int heightcolour(int32_t h)
{
    return h <= 64 ? K_LOW : h <= 192 ? K_NORMAL : h <= 320 ? K_HIGH : K_TALL;
}

int32_t polytop(const STADIUM_MODEL *m, const STADIUM_POLY &p)
{
    int32_t top = INT32_MIN;
    for (int32_t v : p.vertex)
        top = std::max(top, m->vertices[v].y);
    return top;
}

void drawtop(const STADIUM_MODEL *m)
{
    clearwindow(K_BACK);
    for (int32_t i = 0; i < m->nfieldpolys; i++) {
        const FIELD_POLY &f = m->fieldpolys[i];
        int32_t w[8];
        for (int k = 0; k < 4; k++)
            toppoint(m->vertices[f.vertex[k]].x, m->vertices[f.vertex[k]].z, w + 2 * k);
        if (f.texture->shape[DETAIL_SMALL]) linmapshape(f.texture->shape[DETAIL_SMALL], w, 0, 0);
    }
    // Lower polygons first, so that the higher ones lie over them.
    std::vector<const STADIUM_POLY *> order;
    for (int32_t i = 0; i < m->nstadpolys; i++)
        if (m->stadpolys[i].type != SPT_WALL) order.push_back(&m->stadpolys[i]);
    std::stable_sort(order.begin(), order.end(), [m](const STADIUM_POLY *a, const STADIUM_POLY *b) {
        return polytop(m, *a) < polytop(m, *b);
    });
    // A roof lies above every stand: drawn as its edges, so that the park
    // under it shows.
    int32_t standtop = INT32_MIN;
    for (int32_t i = 0; i < m->nstadpolys; i++)
        if (m->stadpolys[i].type == SPT_STAND)
            standtop = std::max(standtop, polytop(m, m->stadpolys[i]));
    for (const STADIUM_POLY *p : order) {
        int32_t w[8], bottom = INT32_MAX;
        for (int k = 0; k < 4; k++) {
            toppoint(m->vertices[p->vertex[k]].x, m->vertices[p->vertex[k]].z, w + 2 * k);
            bottom = std::min(bottom, m->vertices[p->vertex[k]].y);
        }
        if (bottom <= standtop)
            fillpoly((uint32_t)typecolour(p->type), 4, w);
        else
            for (int k = 0; k < 4; k++)
                drawline(w[2 * k], w[2 * k + 1], w[(2 * k + 2) % 8], w[(2 * k + 3) % 8],
                         K_STRUCTURE);
    }
    // The walls as bands in their height's colour, the heights in feet.
    setfont(builtinfont);
    for (int32_t i = 0; i < m->nwalls; i++) {
        const STADIUM_POLY &p = *m->wallpolys[i];
        const VECTOR3 &a = m->vertices[p.vertex[3]], &b = m->vertices[p.vertex[2]];
        int32_t h = polytop(m, p), pa[2], pb[2];
        toppoint(a.x, a.z, pa);
        toppoint(b.x, b.z, pb);
        for (int d = -2; d <= 2; d++)
            for (int e = -2; e <= 2; e++)
                drawline(pa[0] + d, pa[1] + e, pb[0] + d, pb[1] + e, (uint32_t)heightcolour(h));
        if (i % 3 == 0) {
            textcolour(K_TEXT, 255);
            drawtextf((pa[0] + pb[0]) / 2 + 6, (pa[1] + pb[1]) / 2 - 4, "%d", h / 16);
        }
    }
    // The outline the game built: white.
    for (int32_t i = 0; i < walloutline.count; i++) {
        const WALL_POINT &a = walloutline.points[2 * i], &b = walloutline.points[2 * i + 1];
        int32_t pa[2], pb[2];
        toppoint(a.x, a.z, pa);
        toppoint(b.x, b.z, pb);
        drawline(pa[0], pa[1], pb[0], pb[1], K_OUTLINE);
    }
    textcolour(K_TEXT, 255);
    drawtextf(8, 8, "park %d  %s  %d x %d x %d  walls %d", game.stadium,
              stadiuminfo[game.stadium].model, curstadium->xsize, curstadium->ysize,
              curstadium->zsize, actuwall);
}

} // namespace

int main(int argc, char **argv)
{
    PARK park;
    int n;
    if (!openparkviewer("korvastad", argc, argv, park, &n)) return 1;
    const SHAPE_FILE *sky = loadshapeadr(MakeArtPath("lbsky.fsh"), 0);

    int status = 0;
    WINDOW_HEADER *top = createwindowadr(TOPSIZE, TOPSIZE, 8, 0);
    setwindow(top);
    drawtop(curstadium);
    status |= !writewindow(std::string(argv[3]) + "-top.png", top);

    WINDOW_HEADER *view = createwindowadr(PARKVIEWW, PARKVIEWH, 8, 0);
    setwindow(view);
    drawcamera(curstadium, park.overview, sky, PARKVIEWW, PARKVIEWH);
    status |= !writewindow(std::string(argv[3]) + "-camera.png", view);
    pcstop();
    return status;
}
