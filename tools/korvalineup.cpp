// korvalineup - shows the lineup editor's pictures and the screen itself.
//
//   korvalineup <folder> <prefix>
//
// Writes prefix-photos-NN.png (the 25 photos of team NN, for teams 00, 07,
// 14, 21 and 30), prefix-logos.png (the plaques and small logos on the
// editor's background colour) and the editor run headless on a PC whose
// drive C: is the folder (the banks, fonts and league it needs are written
// there first): prefix-list.png (the lineup of the home side with a place
// marked), prefix-card.png (the card open), prefix-bench.png (the bench).
// The folder is new, empty, or holds only what an earlier run wrote there.
#include "disclineup.h"
#include "discfonts.h"
#include "discmenus.h"
#include "leaguegen.h"
#include "toolargs.h"
#include "toolfile.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "font/textman.h"
#include "frontend/screens.h"
#include "host/headless.h"
#include "host/png.h"
#include "league/playerdb.h"
#include "pc/dosfs.h"
#include "pc/intr.h"
#include "pc/pc.h"
#include "viewerpc.h"
#include "fekit/fedraw.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "instdat/install.h"
#include "shell/korva.h"
#include "game/options.h"
#include "tga/readpix.h"
#include "league/gamesetup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

int writergb(const std::string &path, const std::vector<uint32_t> &rgb, int w, int h)
{
    if (hostwritepng(path.c_str(), rgb.data(), w, h)) return 1;
    std::fprintf(stderr, "korvalineup: cannot write %s\n", path.c_str());
    return 0;
}

// Pictures side by side, perrow a row, each through its own palette (or the
// given one), transparent pixels in the ground colour.
int sheet(const std::vector<SHPIMAGE> &images, const std::vector<uint32_t> *palette, int perrow,
          uint32_t ground, const std::string &path)
{
    int gap = 6, cellw = 0, cellh = 0;
    for (const SHPIMAGE &s : images) {
        cellw = std::max(cellw, (int)s.width);
        cellh = std::max(cellh, (int)s.height);
    }
    int rows = ((int)images.size() + perrow - 1) / perrow;
    int w = perrow * (cellw + gap) + gap, h = rows * (cellh + gap) + gap;
    std::vector<uint32_t> rgb((size_t)w * h, ground);
    for (size_t i = 0; i < images.size(); i++) {
        const SHPIMAGE &s = images[i];
        const std::vector<uint32_t> &pal = palette ? *palette : s.palette;
        int ox = gap + (int)(i % perrow) * (cellw + gap), oy = gap + (int)(i / perrow) * (cellh + gap);
        for (int y = 0; y < s.height; y++)
            for (int x = 0; x < s.width; x++) {
                uint8_t p = s.pixels[(size_t)y * s.width + x];
                if (p != ARTKEY && p < pal.size())
                    rgb[(size_t)(oy + y) * w + ox + x] = pal[p] & 0xFFFFFF;
            }
    }
    return writergb(path, rgb, w, h);
}

// The pictures of a bank in a sheet: the photos through their own
// palettes, the others through the menus' common colours.
int banksheet(const ARTFONTS &fonts, const std::vector<std::string> &names, int perrow,
              const std::string &path)
{
    std::vector<SHPIMAGE> images;
    std::string error;
    for (const std::string &name : names)
        if (!lineuppictures(fonts, name, images, error)) {
            std::fprintf(stderr, "korvalineup: %s\n", error.c_str());
            return 0;
        }
    if (names[0].rfind("BPICT", 0) == 0) return sheet(images, nullptr, perrow, 0x202020, path);
    ARTPALETTE common = menupalette();
    std::vector<uint32_t> palette(common.colours, common.colours + 256);
    return sheet(images, &palette, perrow, 0x0B1D3A, path);
}

// --- the screen, headless -------------------------------------------------------

std::string shotprefix;
struct SHOT {
    PC_EVENT event;
    const char *name;
};
SHOT shots[3];

void writescreen(PC_EVENT *ev)
{
    SHOT *shot = (SHOT *)ev;
    WINDOW_HEADER saved = curwindow;
    setscreenwindow();
    resetclip();
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    std::vector<uint32_t> rgb;
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++) {
            uint32_t p = readpixel(x, y) & 0xFF;
            rgb.push_back((uint32_t)pal[3 * p] << 16 | (uint32_t)pal[3 * p + 1] << 8 |
                          pal[3 * p + 2]);
        }
    curwindow = saved;
    writergb(shotprefix + "-" + shot->name + ".png", rgb, screenwindow.width, screenwindow.height);
}

// What the screen's PC reads, written into its folder.
const char *const ownbanks[] = {"defroste.fsh", "aarow.fsh",   "goldteam.fsh",
                                "slogo.fsh",    "BPICT03.fsh", "BPICT17.fsh"};
const char *const ownfonts[] = {"stand.ffn", "med.ffn", "big.ffn"};
const char OWNLEAGUE[] = "DATA/PLAYERS.ATT";

int ownfile(const std::string &relative)
{
    if (relative == OWNLEAGUE) return 1;
    for (const char *name : ownbanks)
        if (relative == std::string("fegfx/") + name) return 1;
    for (const char *name : ownfonts)
        if (relative == std::string("fegfx/") + name) return 1;
    return 0;
}

// The folder is the screen's PC's drive C:, which finds names in any case:
// a file there that the viewer did not write (an install folder named by
// mistake) would be read beside the viewer's own, or written over.
int ownfolder(const std::string &folder)
{
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return 1;
    if (!toolfolder(folder.c_str())) return 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        std::string relative = std::filesystem::relative(it->path(), folder, ec).generic_string();
        if (!ownfile(relative)) {
            std::fprintf(stderr,
                         "korvalineup: %s holds %s, which the viewer does not write: name a new "
                         "or empty folder\n",
                         folder.c_str(), relative.c_str());
            return 0;
        }
    }
    if (ec) std::fprintf(stderr, "korvalineup: %s: %s\n", folder.c_str(), ec.message().c_str());
    return !ec;
}

int writefiles(const ARTFONTS &fonts, const std::string &folder)
{
    std::string error;
    std::filesystem::create_directories(folder + "/fegfx");
    std::filesystem::create_directories(folder + "/DATA");
    for (const char *name : ownbanks) {
        BYTES b;
        if (!makelineupbank(fonts, name, b, error) ||
            !writehostfile(folder + "/fegfx/" + name, b)) {
            std::fprintf(stderr, "korvalineup: %s %s\n", name, error.c_str());
            return 0;
        }
    }
    for (const char *name : ownfonts) {
        BYTES b;
        if (!makefontfile(name, b, error) || !writehostfile(folder + "/fegfx/" + name, b)) {
            std::fprintf(stderr, "korvalineup: %s %s\n", name, error.c_str());
            return 0;
        }
    }
    return writehostfile(folder + "/" + OWNLEAGUE, playerdbbytes(makeleague()));
}

int runscreen(const std::string &folder)
{
    startviewerpc(folder.c_str());
    FE_SetVideoMode();
    addtimer(TimerTick);
    SetDefaultOptions();
    LoadPlayerDatabase();
    InitGame(0, 3, 17, -1, -1, -1, -1, -1, -1);
    gv.flags |= GVF_DH;
    SetScreenHandlers(screenhandlers);
    feparam.word[0] = 0;
    prevscreen = SCREEN_PREGAME;
    curscreen = SCREEN_LINEUP;
    // Down twice, a place marked; down once more; later the card, then the
    // bench of that place.
    std::string error;
    if (!headlessscript("1500 tap down\n1700 tap down\n1900 tap slash\n2100 tap down\n"
                        "3000 tap enter\n4500 tap enter\n5200 tap period\n6500 tap down\n"
                        "6700 tap down\n8000 tap esc\n9500 tap esc\n11000 tap esc\n",
                        &error)) {
        std::fprintf(stderr, "korvalineup: %s\n", error.c_str());
        return 0;
    }
    shots[0] = {{}, "list"};
    shots[1] = {{}, "card"};
    shots[2] = {{}, "bench"};
    const uint64_t at_ms[3] = {2800, 4300, 7800};
    for (int i = 0; i < 3; i++) {
        shots[i].event.fire = writescreen;
        pcarm(&shots[i].event, at_ms[i] * 1000);
    }
    // The screen leaves at the last Esc; should it not, the tool stops.
    static PC_EVENT deadline;
    deadline.fire = [](PC_EVENT *) {
        std::fprintf(stderr, "korvalineup: the editor did not leave\n");
        std::_Exit(1);
    };
    pcarm(&deadline, 30000000);
    FE_RunLineupEditor();
    pcdisarm(&deadline);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const char *usage = "usage: korvalineup <folder> <prefix>\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 2;
    if (argc != 3) {
        toolusage(usage);
        return 2;
    }
    std::string folder = argv[1], prefix = argv[2];
    if (!ownfolder(folder)) return 2;
    ARTFONTS fonts;
    std::string error;
    if (!artfonts(fonts, error)) {
        std::fprintf(stderr, "korvalineup: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    for (int team : {0, 7, 14, 21, 30}) {
        char name[16], path[16];
        std::snprintf(name, sizeof name, "BPICT%02d.fsh", team);
        std::snprintf(path, sizeof path, "-photos-%02d.png", team);
        status |= !banksheet(fonts, {name}, 5, prefix + path);
    }
    status |= !banksheet(fonts, {"goldteam.fsh", "slogo.fsh", "aarow.fsh"}, 10,
                         prefix + "-logos.png");
    shotprefix = prefix;
    if (!writefiles(fonts, folder) || !runscreen(folder)) status = 1;
    return status;
}
