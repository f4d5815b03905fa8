// The match's panel pictures and fonts on arbitrary data: the first byte
// picks the file the rest stands for. The picture packs ("control.qfs",
// "vcr.qfs", "inning.qfs") go through the panel loader into "Cache" and
// every picture they hold is drawn; help pages of "lpops.fsh" (the 320 x
// 200 pages: "pops.fsh" is larger than the inputs) are read by their tags
// and drawn; the fonts ("helv12.pog" packed, the others as they are) go
// through the game's font loaders and every character is drawn and
// measured.
#include "matchpc.h"
#include "cmn/bankread.h"
#include "cmn/loadcall.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "field/loadani.h"
#include "font/textman.h"
#include "game/feload.h"
#include "game/paths.h"
#include "render/overlay.h"
#include "tga/movdfl.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

struct PANEL_FILE {
    const char *name;
    int32_t tag; // a picture pack's cache tag; 0 for the others
};
const PANEL_FILE files[] = {
    {"control.qfs", PANELCACHE_CONTROL},
    {"vcr.qfs", 5},
    {"inning.qfs", PANELCACHE_INNING},
    {"lpops.fsh", 0}, // the help pages at 320 x 200: pops.fsh is past the 1 MB inputs
    {"helv12.pog", 0},
    {"genv9.ffn", 0},
    {"12.fnt", 0},
    {"trekker1.fnt", 0},
    {"20.fnt", 0},
};
constexpr int NFILES = sizeof files / sizeof files[0];

void drawbank(const SHAPE_FILE *bank)
{
    int32_t n = getshapecount(bank);
    for (int32_t i = 0; i < n; i++)
        if (const SHAPE_HEADER *s = getnthshape(bank, i)) drawshape(s, s->x, s->y);
}

void drawfont(const void *font)
{
    setfont(font);
    char text[256];
    for (int i = 1; i < 256; i++)
        text[i - 1] = (char)i;
    text[255] = 0;
    textcolour(15, 0);
    drawtextat(text, 0, 100);
    drawtextat(text + 128, 600, 460);
    drawtextboxat("0123456789 Home Runs", 20, 20);
    gettextwidth(text);
    int x, y, w, h;
    gettextextent(text, &x, &y, &w, &h);
    setfont(builtinfont);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    const PANEL_FILE &f = files[data[0] % NFILES];
    std::string name = std::string("art/") + f.name;
    putmatchfile(name, data + 1, size - 1);
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    if (!panelcache) panelcache = reservememadr("Cache", CACHESIZE, 0);
    setwindow(matchcanvas());
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeArtPath(f.name));
    if (f.tag) {
        panelcachetag = 0;
        if (LoadPanelPack(f.name, f.tag, "pack") && exitcode == 0)
            drawbank((const SHAPE_FILE *)panelcache);
    } else if (data[0] % NFILES == 3) {
        for (const char *tag : {"FKY1", "RGRV", "A4BT"})
            if (ReadBankImageByTag(path, tag, panelcache, CACHESIZE))
                drawshape((const SHAPE_HEADER *)panelcache, 0, 0);
    } else {
        void *font = data[0] % NFILES == 4 ? LoadCfsFile(path, 0)
                                           : CheckLoadedFile(loadfileadr(path, 0), path);
        if (font && exitcode == 0) drawfont(font);
        if (font) freemem(font);
    }
    panelcachetag = 0;
    endinput();
    return 0;
}
