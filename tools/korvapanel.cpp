// korvapanel - the match panels' viewer. Renders the panel banks of the
// sample disc as contact sheets, and the panels themselves drawn over a
// plain field by the game's own panel code for a made-up game:
//
//   korvapanel <folder> <prefix>
//   korvapanel <folder> <prefix> clubs
//   korvapanel <folder> <prefix> shade
//
// folder is a disc: its art folder holds the panel banks, its stad folder
// the home run picture's (an installed game has no stad folder). Written:
// prefix-control.png, prefix-pops.png, prefix-lpops.png, prefix-inning.png,
// prefix-vcr.png, prefix-frames.png and prefix-menulo.png (the banks),
// prefix-linescore.png, prefix-notice.png, prefix-pause.png,
// prefix-substitution.png, prefix-controllers.png, prefix-homerun.png and
// prefix-replay.png (the panels, 640 x 480; the replay viewer's remote
// with its play key held, paused at the first frame and following the
// centre fielder).
//
// With "clubs" (folder a disc: its stad and art folders), the panels that
// show the clubs' logos drawn over the pitch scene of the frame render in
// the match's own palette, for three pairs of clubs by day and at night:
// one contact sheet a resolution, prefix-clubs-640x480.png (each screen at
// half size) and prefix-clubs-320x200.png, a row a pair and lighting, a
// column a panel (batter box, half-inning summary, derby status, controller
// panel, its position sub-panel, Details, formation editor); and each
// screen of the first row whole, prefix-clubs-WxH-panel.png.
//
// With "shade", the panels that darken the field, over the pitch scene by
// day and at night at both resolutions: prefix.png, a row a resolution and
// lighting (640x480 at half size), a column a panel (batter box, half-inning
// summary, injury and substitution notices, pause menu, options, help, the
// link chat, wait and end panels, the pause menu opened during a play, the
// roster, its substitutes, the replay's menu and the pinch-hitter warning);
// and each screen whole beside it, prefix-WxH-day-panel.png and
// prefix-WxH-night-panel.png.
#include "audio/matchsnd.h"
#include "match/hooks.h"
#include "render/hookfill.h"
#include "shell/korva.h"
#include "panelart.h"
#include "toolargs.h"

#include "cmn/createw.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/shape.h"
#include "font/textman.h"
#include "host/png.h"
#include "field/input.h"
#include "match/matchloop.h"
#include "render/fieldgfx.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "viewerpc.h"
#include "scenes.h"
#include "cmn/getargb.h"
#include "game/control.h"
#include "game/derby.h"
#include "render/camdir.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/display.h"
#include "render/replay.h"
#include "render/scorepan.h"
#include "render/linkpanels.h"
#include "match/linkplay.h"
#include "game/game.h"
#include "instdat/install.h"
#include "tga/drawrect.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"
#include "match/subst.h"

#include <cstdio>
#include <iterator>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int SCREENW = 640, SCREENH = 480;
constexpr int FIELDINK = 60; // the plain field under the panels

std::vector<uint32_t> viewpalette()
{
    std::vector<uint32_t> p = panelviewpalette();
    p[FIELDINK] = 0x2E6B34;
    return p;
}

int writepixels(const std::string &path, const uint8_t *pixels, int width, int height, int stride)
{
    std::vector<uint32_t> palette = viewpalette();
    std::vector<uint32_t> rgb((size_t)width * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            rgb[(size_t)y * width + x] = palette[pixels[(size_t)y * stride + x]];
    if (hostwritepng(path.c_str(), rgb.data(), width, height)) return 1;
    std::fprintf(stderr, "korvapanel: cannot write %s\n", path.c_str());
    return 0;
}

int writewindow(const std::string &path, WINDOW_HEADER *w)
{
    return writepixels(path, shapepixels((const SHAPE_HEADER *)pcptr(w->base)), w->width, w->height,
                       w->width);
}

// Images side by side in rows, on the field colour.
int contactimages(const std::vector<SHPIMAGE> &images, int perrow, const std::string &path)
{
    int gap = 4;
    int cellw = 0, cellh = 0;
    for (const SHPIMAGE &s : images) {
        cellw = std::max(cellw, (int)s.width);
        cellh = std::max(cellh, (int)s.height);
    }
    int rows = ((int)images.size() + perrow - 1) / perrow;
    int w = perrow * (cellw + gap) + gap, h = rows * (cellh + gap) + gap;
    std::vector<uint8_t> sheet((size_t)w * h, FIELDINK);
    for (size_t i = 0; i < images.size(); i++) {
        const SHPIMAGE &s = images[i];
        int ox = gap + (int)(i % perrow) * (cellw + gap),
            oy = gap + (int)(i / perrow) * (cellh + gap);
        for (int y = 0; y < s.height; y++)
            for (int x = 0; x < s.width; x++) {
                uint8_t p = s.pixels[(size_t)y * s.width + x];
                if (p != ARTKEY) sheet[(size_t)(oy + y) * w + ox + x] = p;
            }
    }
    return writepixels(path, sheet.data(), w, h, w);
}

// A bank's images so.
int contactsheet(const ARTFONTS &fonts, const std::string &name, const std::string &path)
{
    std::vector<SHPIMAGE> images;
    std::string error;
    if (!makepanelimages(fonts, name, images, error)) {
        std::fprintf(stderr, "korvapanel: %s\n", error.c_str());
        return 0;
    }
    return contactimages(images, name == "control.qfs" ? 6 : 5, path);
}

void samplegame()
{
    std::memset(&game, 0, sizeof game);
    game.team[SIDE_HOME] = 3;
    game.team[SIDE_AWAY] = 11;
    game.inning = 7;
    game.batside = SIDE_HOME;
    const uint8_t runs[2][8] = {{0, 1, 0, 0, 2, 0, 0, 1}, {0, 0, 3, 0, 0, 1, 0, 0}};
    for (int s = 0; s < 2; s++)
        for (int i = 1; i <= 7; i++)
            game.runsbyinning[s][i] = runs[s][i];
    game.linescore[SIDE_HOME][0] = 3;
    game.linescore[SIDE_HOME][1] = 7;
    game.linescore[SIDE_AWAY][0] = 4;
    game.linescore[SIDE_AWAY][1] = 9;
    game.linescore[SIDE_AWAY][2] = 1;
    game.count[0] = 1;
    game.count[1] = 2;
    game.count[2] = 1;
    const char *names[2][12] = {
        {"Hal Ortega", "Mo Vance", "Sid Kerr", "Jo Pell", "Ty Amato", "Lou Brisk", "Ed Quill",
         "Rob Tandy", "Cal Duro", "Art Venn", "Gus Parr", "Ike Sol"},
        {"Ned Bruck", "Al Starter", "Cy Relief", "Dom Ruiz", "Eli Mott", "Fen Gray", "Gil Nash",
         "Hux Penn", "Ivo Lark", "Jem Toll", "Kip Ward", "Lon Fitz"},
    };
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < 12; i++) {
            std::snprintf(game.names[s][i], sizeof game.names[s][i], "%s", names[s][i]);
            SetAttr(game.attribs[s][i], AF_UNIFORM, (uint32_t)(4 + i * 3));
            SetAttr(game.attribs[s][i], AF_POSITION, i < 10 ? (uint32_t)i : 1u);
            if (i >= 10) continue; // the bench
            FIELD_PLAYER &p = game.players[s * 10 + i];
            p.bits = (uint32_t)i | (s ? (uint32_t)PB_TEAM : 0u);
            p.position = (uint8_t)i;
            p.attr = &game.attribs[s][i];
        }
    // Batting order: the outfielders lead off.
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < 9; i++)
            game.lineup[s][i] = (uint8_t)((i + 6) % 9);
    SetAttr(game.attribs[1][0], AF_INJURY, 14); // Hit on head, no concussion
    for (int i = 0; i < NUMSLOTS; i++) {
        game.slotside[i] = SIDE_NONE;
        game.slots[i].device = -1;
    }
    game.slotside[0] = SIDE_HOME;
    game.slots[0].device = 0;
    game.slotside[1] = SIDE_AWAY;
    game.slots[1].device = 3;
    game.slots[2].device = 1;
    game.fieldteam = &game.players[10];
    game.batteam = &game.players[0];
}

void field(WINDOW_HEADER *w)
{
    setwindow(w);
    clearwindow(FIELDINK);
}

// ---- the clubs' contact sheets ----

const SCENE_CLUBS SHEETCLUBS[] = {
    {3, 11, 0}, {3, 11, 1}, {17, 5, 0}, {17, 5, 1}, {24, 8, 0}, {24, 8, 1},
};
// The formation editor last: its camera leaves the pitch view.
const char *const SHEETPANELS[] = {"batterbox", "inning",  "derby",    "controllers",
                                   "positions", "details", "formation"};
constexpr int NUMSHEETPANELS = 7;

DERBY_STATE sheetderby;

// Slot 0 the keyboard on the home side, slot 1 a joystick with the
// visitors, slot 2 the second key set with no side; slot 0 owns first base.
void sheetslots()
{
    for (int i = 0; i < NUMSLOTS; i++) {
        game.slotside[i] = SIDE_NONE;
        game.slots[i].device = -1;
    }
    for (int8_t &d : devslot)
        d = -1;
    const int devices[3] = {0, 3, 1}, sides[3] = {SIDE_HOME, SIDE_AWAY, SIDE_NONE};
    for (int s = 0; s < 3; s++) {
        game.slotside[s] = (uint8_t)sides[s];
        game.slots[s].device = (int8_t)devices[s];
        devslot[devices[s]] = (int8_t)s;
    }
    SetControlOwner(SIDE_HOME, 0, POS_1B);
}

// A button held on the keyboard's byte for a few frames of the panel.
void sheetpress(uint8_t byte)
{
    for (int i = 0; i < 6; i++) {
        inputbytes.effective[0] = i < 3 ? byte : 0;
        game.frames += 2;
        panel.ticks = 2;
        RunOverlay();
    }
}

// The panel of column n opened over the scene.
void sheetpanel(int n)
{
    ClearOverlay();
    CloseToGame();
    game.derbymode = 0;
    std::memset(inputbytes.effective, 0, sizeof inputbytes.effective);
    betweenpitches = 1;
    switch (n) {
    case 0: OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr); break;
    case 1: OpenOverlay(OVL_INNING, 0, nullptr, nullptr); break;
    case 2:
        sheetderby = DERBY_STATE{};
        sheetderby.batter = 2;
        sheetderby.round = 7;
        for (int r = 0; r < 3; r++) {
            sheetderby.homeruns[2][r] = 1;
            sheetderby.distances[2][r] = (int16_t)(381 + 17 * r);
        }
        derbystate = &sheetderby;
        OpenOverlay(OVL_DERBYVALUE, 1, nullptr, nullptr);
        OpenOverlay(OVL_DERBYSTATUS, 0, nullptr, nullptr);
        break;
    case 3:
    case 4:
        OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
        for (int i = 0; i < 12; i++)
            RunOverlay();
        if (n == 4) {
            ctrlpanel.chosen = 0;
            ctrlpanel.sub = 1;
            ctrlpanel.subside = SIDE_HOME;
            ctrlpanel.cursor = 3;
        }
        break;
    case 6:
        // Infielders, 2-Edit Position, First Baseman: the camera behind him.
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        panel.slot = 0;
        ChoosePauseEntry(OVL_FORMATION);
        sheetpress(0);
        sheetpress(INPUT_BUTTON1);
        sheetpress(INPUT_BUTTON2);
        sheetpress(INPUT_BUTTON1);
        break;
    default:
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        ChoosePauseEntry(OVL_DETAILS);
        break;
    }
}

// The viewer's PC with the scenes open in a mode for two clubs.
void sheetscenes(const char *folder, int mode, const SCENE_CLUBS &clubs)
{
    startviewerpc(folder);
    RegisterMatchHooks(FillRenderHooks);
    RegisterMatchHooks(FillAudioHooks);
    openscenes(mode, clubs); // LoadAnimations reserves the panel cache
    // The panels in the game's own fonts, as a match shows them.
    LoadGameFonts();
    InitCameraSystem();
}

void closesheetscenes()
{
    FreeGameFonts();
    closescenes();
}

// The pitch scene's game under the sheets' panels: the top of the 3rd,
// 2-1 to the visitors, whose batting order's first due up has a name too
// long for the summary's room.
void sheetgame()
{
    posescene(SCENE_PITCH, 0);
    game.pitcher = &game.players[POS_P];
    game.fieldteam = &game.players[0];
    game.batteam = &game.players[10];
    game.inning = 3;
    game.batside = SIDE_AWAY;
    game.linescore[SIDE_AWAY][0] = 2;
    game.linescore[SIDE_AWAY][1] = 5;
    game.linescore[SIDE_HOME][0] = 1;
    game.linescore[SIDE_HOME][1] = 4;
    game.runsbyinning[SIDE_AWAY][1] = 2;
    game.count[0] = 1;
    game.count[1] = 1;
    const uint8_t order[9] = {POS_SS, POS_CF, POS_1B, POS_2B, POS_3B, POS_LF, POS_RF, POS_C, POS_P};
    std::memcpy(game.lineup[SIDE_AWAY], order, sizeof order);
    game.ctl.battingorder[SIDE_AWAY] = 0;
    std::snprintf(game.names[SIDE_AWAY][POS_SS], sizeof game.names[0][0], "%s", "Al Garvenbystead");
    // The home side's lineup and bench as the roster shows them: uniform
    // numbers, a season's figures, the bench's longest name the sample
    // disc has.
    const uint8_t homeorder[9] = {POS_CF, POS_2B, POS_1B, POS_LF, POS_3B,
                                  POS_RF, POS_C,  POS_SS, POS_P};
    std::memcpy(game.lineup[SIDE_HOME], homeorder, sizeof homeorder);
    const char *bench[6] = {"Pedro Garvenbysteadenby",
                            "Vic Harvander",
                            "Lou Amsel",
                            "Ray Odden",
                            "Tim Quarles",
                            "Moe Birk"};
    for (int i = 0; i < 16; i++) {
        PLAYER_ATTR &a = game.attribs[SIDE_HOME][i];
        SetAttr(a, AF_UNIFORM, (uint32_t)(2 + (i * 7) % 57));
        SetAttr(a, AF_BATS, (uint32_t)(i % 3));
        if (i >= 10) {
            std::snprintf(game.names[SIDE_HOME][i], sizeof game.names[0][0], "%s", bench[i - 10]);
            SetAttr(a, AF_POSITION, i < 13 ? (uint32_t)(POS_C + 2 * (i - 10)) : (uint32_t)POS_P);
        }
        BATTING_STATS &season = game.batbox[SIDE_HOME][i].stats[BOX_SEASON];
        uint32_t atbats = 180 + (uint32_t)i * 23;
        SetBattingCounter(season, BC_ATBATS, atbats);
        SetBattingCounter(season, BC_SINGLES, atbats / 5);
        SetBattingCounter(season, BC_DOUBLES, atbats / 22);
        SetBattingCounter(season, BC_TRIPLES, (uint32_t)(i % 4));
        SetBattingCounter(season, BC_HOMERUNS, (uint32_t)(3 + (i * 5) % 28));
    }
}

// One screen through the palette, at full size or halved.
std::vector<uint32_t> sheetscreen(int half, int *w, int *h)
{
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    std::vector<uint8_t> p = screenpixels();
    int sw = dispwidths[dispmode], sh = dispheights[dispmode];
    int step = half ? 2 : 1;
    *w = sw / step;
    *h = sh / step;
    std::vector<uint32_t> rgb((size_t)*w * *h);
    for (int y = 0; y < *h; y++)
        for (int x = 0; x < *w; x++) {
            uint8_t i = p[(size_t)(y * step) * sw + x * step];
            rgb[(size_t)y * *w + x] =
                (uint32_t)pal[3 * i] << 16 | (uint32_t)pal[3 * i + 1] << 8 | pal[3 * i + 2];
        }
    return rgb;
}

// The screen, halved at 640x480, into a sheet sheetw wide at (ox, oy).
void pastescreen(std::vector<uint32_t> &sheet, int sheetw, int ox, int oy)
{
    int w, h;
    std::vector<uint32_t> screen = sheetscreen(dispmode, &w, &h);
    for (int y = 0; y < h; y++)
        std::memcpy(&sheet[(size_t)(oy + y) * sheetw + ox], &screen[(size_t)y * w],
                    (size_t)w * sizeof(uint32_t));
}

int clubsheets(const char *folder, const std::string &prefix)
{
    int status = 0;
    for (int mode = 1; mode >= 0; mode--) {
        int cellw = 320, cellh = mode ? 240 : 200, gap = 4;
        int rows = (int)std::size(SHEETCLUBS);
        int sheetw = NUMSHEETPANELS * (cellw + gap) + gap, sheeth = rows * (cellh + gap) + gap;
        std::vector<uint32_t> sheet((size_t)sheetw * sheeth, 0x202020);
        for (int row = 0; row < rows; row++) {
            sheetscenes(folder, mode, SHEETCLUBS[row]);
            for (int n = 0; n < NUMSHEETPANELS; n++) {
                sheetgame();
                sheetslots();
                sheetpanel(n);
                MarkScorePanel();
                drawsceneframe();
                pastescreen(sheet, sheetw, gap + n * (cellw + gap), gap + row * (cellh + gap));
                if (row == 0) {
                    char name[96];
                    std::snprintf(name, sizeof name, "-clubs-%dx%d-%s.png", dispwidths[mode],
                                  dispheights[mode], SHEETPANELS[n]);
                    if (!writescreenpng(prefix + name)) status = 1;
                }
            }
            ClearOverlay();
            CloseToGame();
            closesheetscenes();
            pcstop();
        }
        char name[64];
        std::snprintf(name, sizeof name, "-clubs-%dx%d.png", dispwidths[mode], dispheights[mode]);
        if (!hostwritepng((prefix + name).c_str(), sheet.data(), sheetw, sheeth)) {
            std::fprintf(stderr, "korvapanel: cannot write %s%s\n", prefix.c_str(), name);
            status = 1;
        }
    }
    return status;
}

// ---- the shaded panels' contact sheet ----

// The panels and notices that darken the field, each over the pitch scene:
// a row a resolution and lighting, a column a panel.
const char *const SHADEPANELS[] = {
    "batterbox", "inning", "injury",      "substitution", "pause",
    "options",   "help",   "chat",        "wait",         "terminate",
    "pauseplay", "roster", "substitutes", "replaymenu",   "pinchwarning",
};
constexpr int NUMSHADEPANELS = (int)std::size(SHADEPANELS);

// The panel of column n opened and drawn over the scene's frame.
void shadepanel(int n)
{
    ClearOverlay();
    CloseToGame();
    ClearMatchNotices();
    std::memset(inputbytes.effective, 0, sizeof inputbytes.effective);
    betweenpitches = 1;
    game.noticetime = 0;
    game.inreplay = 0;
    radargun = 0;
    switch (n) {
    case 0: OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr); break;
    case 1: OpenOverlay(OVL_INNING, 0, nullptr, nullptr); break;
    case 2:
    case 3:
        // The queued notice opens as the overlays run.
        game.noticetime = 1;
        if (n == 2) {
            SetAttr(game.attribs[SIDE_AWAY][POS_SS], AF_INJURY, 14); // hit on the head
            AddInjuryNotice(SIDE_AWAY, POS_SS);
        } else {
            // Called in as the last pitch's speed stands on the radar gun.
            std::snprintf(game.names[SIDE_HOME][11], sizeof game.names[0][0], "%s",
                          "Vic Harvander");
            AddSubstitutionNotice(SIDE_HOME, 11, 6, POS_LF);
            radargun = 1;
        }
        break;
    case 4: OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr); break;
    case 5:
    case 6:
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        panel.slot = 0;
        ChoosePauseEntry(n == 5 ? OVL_OPTIONS : OVL_HELP);
        break;
    case 10:
        // Opened during a play, the pitch's count turning the radar gun on
        // under it.
        betweenpitches = 0;
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        radargun = 1;
        break;
    case 11:
    case 12:
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        panel.slot = 0;
        ChoosePauseEntry(OVL_ROSTER);
        sheetpress(0);
        if (n == 12) {
            // The seventh line (the catcher) chosen: his substitutes.
            for (int i = 0; i < 6; i++) {
                sheetpress(INPUT_DOWN);
                sheetpress(0);
            }
            sheetpress(INPUT_BUTTON1);
            sheetpress(0);
        }
        break;
    case 13:
        // The replay's menu after a home run, the play watched again: the
        // home run picture's colours have come and gone.
        OpenOverlay(OVL_HOMERUN, 0, nullptr, nullptr);
        drawsceneframe();
        ClearOverlay();
        game.inreplay = 1;
        curoverlay = OVL_AFTERREPLAY;
        panel.built = 0;
        panel.line = 0;
        panel.lines = 13;
        break;
    case 14: OpenOverlay(OVL_PINCHWARNING, 0, nullptr, nullptr); break;
    }
    drawsceneframe();
    if (n == 7) {
        std::snprintf(chatlines[CHAT_OWNLAST], sizeof chatlines[0], "%s", "nice catch!");
        std::snprintf(chatlines[CHAT_OWNTYPED], sizeof chatlines[0], "%s", "your pitch");
        std::snprintf(chatlines[CHAT_REMOTELAST], sizeof chatlines[0], "%s", "thanks, 2 outs");
        chatlines[CHAT_REMOTETYPED][0] = 0;
        DrawChatWindow();
        PresentFrame();
    }
    if (n == 8) DrawWaitPanel();
    if (n == 9) {
        linkendreason = "Other PC ended game.";
        DrawTerminatePanel();
        linkendreason = nullptr;
    }
}

// prefix.png: rows 640x480 by day and at night (each screen at half size),
// then 320x200 by day and at night; each screen whole beside it as
// prefix-WxH-day-panel.png and so on.
int shadesheet(const char *folder, const std::string &prefix)
{
    int status = 0, cellw = 320, gap = 4;
    const int cellh[2] = {200, 240};
    int sheetw = NUMSHADEPANELS * (cellw + gap) + gap;
    int sheeth = 2 * (cellh[0] + gap) + 2 * (cellh[1] + gap) + gap;
    std::vector<uint32_t> sheet((size_t)sheetw * sheeth, 0x202020);
    int oy = gap;
    for (int mode = 1; mode >= 0; mode--)
        for (int night = 0; night < 2; night++) {
            sheetscenes(folder, mode, SCENE_CLUBS{3, 11, night});
            for (int n = 0; n < NUMSHADEPANELS; n++) {
                sheetgame();
                DrawLineScore();
                sheetslots();
                shadepanel(n);
                MarkScorePanel();
                pastescreen(sheet, sheetw, gap + n * (cellw + gap), oy);
                char name[96];
                std::snprintf(name, sizeof name, "-%dx%d-%s-%s.png", dispwidths[mode],
                              dispheights[mode], night ? "night" : "day", SHADEPANELS[n]);
                if (!writescreenpng(prefix + name)) status = 1;
            }
            ClearOverlay();
            CloseToGame();
            closesheetscenes();
            pcstop();
            oy += cellh[mode] + gap;
        }
    if (!hostwritepng((prefix + ".png").c_str(), sheet.data(), sheetw, sheeth)) {
        std::fprintf(stderr, "korvapanel: cannot write %s.png\n", prefix.c_str());
        status = 1;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    const char *usage = "usage: korvapanel <folder> <prefix> [clubs|shade]\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 2;
    if (argc != 3 && !(argc == 4 && (!std::strcmp(argv[3], "clubs") ||
                                     !std::strcmp(argv[3], "shade")))) {
        toolusage(usage);
        return 2;
    }
    // The disc folder first: the contact sheets are written before the PC
    // reads it.
    if (!toolfolder(argv[1])) return 2;
    if (argc == 4 && std::strcmp(argv[3], "clubs") == 0) return clubsheets(argv[1], argv[2]);
    if (argc == 4 && std::strcmp(argv[3], "shade") == 0) return shadesheet(argv[1], argv[2]);
    std::string prefix = argv[2];
    ARTFONTS fonts;
    std::string error;
    if (!artfonts(fonts, error)) {
        std::fprintf(stderr, "korvapanel: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    status |= !contactsheet(fonts, "control.qfs", prefix + "-control.png");
    status |= !contactsheet(fonts, "pops.fsh", prefix + "-pops.png");
    status |= !contactsheet(fonts, "lpops.fsh", prefix + "-lpops.png");
    status |= !contactsheet(fonts, "inning.qfs", prefix + "-inning.png");
    status |= !contactsheet(fonts, "vcr.qfs", prefix + "-vcr.png");
    // The panels' frames and backgrounds: "pause.fsh"'s at 640x480 (the
    // shade shown dark blue), then "menulo.fsh"'s at 320x200.
    std::vector<SHPIMAGE> frames;
    panelframeimages(0, frames);
    status |= !contactimages(frames, 4, prefix + "-frames.png");
    status |= !contactsheet(fonts, "menulo.fsh", prefix + "-menulo.png");

    startviewerpc(argv[1]);
    RegisterMatchHooks(FillRenderHooks);
    RegisterMatchHooks(FillAudioHooks);
    initgraphics(SCREENW, SCREENH, 8);
    inittextman();
    panelcache = reservememadr("Cache", CACHESIZE, 0);
    samplegame();

    WINDOW_HEADER *view = createwindowadr(SCREENW, SCREENH, 8, 0);
    DrawLineScore();
    field(view);
    if (linescorewindow) copyshape(windowshape(linescorewindow), 40, 40);
    status |= !writewindow(prefix + "-linescore.png", view);

    // One injury on each side and a substitution: the first notice.
    field(view);
    game.noticetime = 1;
    AddInjuryNotice(1, 0);
    AddSubstitutionNotice(1, 2, 1, 1);
    RunOverlay();
    status |= !writewindow(prefix + "-notice.png", view);
    ClearMatchNotices();
    ClearOverlay();
    game.noticetime = 0;

    field(view);
    betweenpitches = 1;
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    panel.line = 4;
    RunOverlay();
    status |= !writewindow(prefix + "-pause.png", view);

    // The roster from slot 0, line 3 chosen with button 1: the list of
    // substitutes for that position.
    CloseToGame();
    panel.slot = 0;
    OpenRosterPanel();
    panel.line = 2;
    std::memset(inputbytes.effective, 0, sizeof inputbytes.effective);
    RunOverlay();
    inputbytes.effective[0] = INPUT_BUTTON1;
    RunOverlay();
    inputbytes.effective[0] = 0;
    field(view);
    RunOverlay();
    status |= !writewindow(prefix + "-substitution.png", view);

    field(view);
    CloseToGame();
    OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
    for (int i = 0; i < 12; i++)
        RunOverlay();
    status |= !writewindow(prefix + "-controllers.png", view);

    // The home run picture over the field, its colours in the palette's
    // picture slots.
    CloseToGame();
    field(view);
    LoadAnimations();
    LoadFieldGraphics();
    OpenOverlay(OVL_HOMERUN, 0, nullptr, nullptr);
    RunOverlay();
    status |= !writewindow(prefix + "-homerun.png", view);
    CloseToGame();

    field(view);
    viewrect.ph = SCREENH;
    replaycount = 180;
    replayslot = -1;
    ChooseFollowObject(7);
    std::memset(inputbytes.effective, 0, sizeof inputbytes.effective);
    inputbytes.effective[0] = INPUT_BUTTON3;
    DrawVcrPanel();
    status |= !writewindow(prefix + "-replay.png", view);
    pcstop();
    return status;
}
