// scenes.cpp - the scripted scenes: the teams, the field and the camera
// posed by hand each frame, then drawn by the frame render.
#include "scenes.h"
#include "cmn/createw.h"
#include "cmn/fixmath.h"
#include "cmn/getargb.h"
#include "cmn/matrix.h"
#include "font/textman.h"
#include "host/png.h"
#include "league/playerdb.h"
#include "match/animeng.h"
#include "match/fieldpos.h"
#include "game/umpire.h"
#include "render/camera.h"
#include "render/dirty.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "render/fieldlns.h"
#include "render/frame.h"
#include "field/loadani.h"
#include "render/palette.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "render/stadium.h"
#include "game/game.h"
#include "shell/korva.h"
#include "game/options.h"
#include "pc/pcmem.h"
#include "tga/readpix.h"

#include <cstring>

// One name per scene, NUMSCENES entries in all.
const char *const scenenames[NUMSCENES] = {"pitch", "flyball", "plate"};

namespace
{

// Animation ids handed to placeplayer, which wraps the requested frame by each animation's frame
// count.
constexpr int16_t READYSTANCE = 44, CATCHERCROUCH = 5, CATCHREADY = 60, DELIVERY = 68;
constexpr int16_t FIELDERRUN = 51, RUNANIM = 9, BOXSTANCE = 111;

// One surname per player object 0..19; teamsetup names player i "Pat " plus SURNAMES[i], so there
// must be at least 20 entries.
const char *const SURNAMES[20] = {
    "Abbot", "Brandt", "Cole",   "Dunmore", "Ellery", "Fisk",   "Garrow",
    "Holm",  "Ingle",  "Jessop", "Kettle",  "Lyle",   "Marsh",  "Norcott",
    "Oakes", "Pender", "Quill",  "Royce",   "Stave",  "Tolley",
};

void setpoint(int32_t *to, int32_t x, int32_t y, int32_t z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

// Straight-line step from a at frame 0 to b at frame SCENEFRAMES-1, with the product taken in 64
// bits so long distances times the frame cannot overflow. With a=100 and b=40 (the pitched ball's
// height), frame 0 gives 100 and the last frame gives 40.
int32_t along(int32_t a, int32_t b, int frame)
{
    return a + (int32_t)((int64_t)(b - a) * frame / (SCENEFRAMES - 1));
}

// The yaw and pitch that put the target straight ahead: the view's own
// transform is searched, so the camera agrees with the frame render.
CAMERA_REC lookat(int32_t x, int32_t y, int32_t z, const int32_t *target)
{
    // Coarse-to-fine search. The 1024 pass covers the whole 16-bit yaw circle (±32768) and ±16384
    // of pitch around initialcamera's angles. The 64 pass then covers ±1024 around the best pair
    // found. If no candidate puts the target in front (v.z > 0), initialcamera's angles are kept.
    CAMERA_REC c = initialcamera;
    c.x = x;
    c.y = y;
    c.z = z;
    VECTOR3 d = {target[0] - x, target[1] - y, target[2] - z};
    int64_t best = INT64_MAX;
    for (int step : {1024, 64}) {
        int32_t yaw0 = c.yaw, pitch0 = c.pitch;
        int32_t range = step == 1024 ? 32768 : 1024;
        for (int32_t yaw = yaw0 - range; yaw < yaw0 + range; yaw += step)
            for (int32_t pitch = pitch0 - (step == 1024 ? 16384 : 1024);
                 pitch <= pitch0 + (step == 1024 ? 16384 : 1024); pitch += step) {
                MATRIX3 ry, rx, m;
                makeyrot16(&ry, yaw & 0xFFFF);
                makexrot16(&rx, pitch & 0xFFFF);
                mulmatrix(&ry, &rx, &m);
                VECTOR3 v;
                transformvector(&d, &m, &v);
                if (v.z <= 0) continue;
                // Sideways plus vertical offset after rotation; zero means the target lies on the
                // view axis. best carries over into the fine pass, so a pair replaces the coarse
                // answer only if it is strictly closer.
                int64_t miss = (int64_t)(v.x < 0 ? -v.x : v.x) + (v.y < 0 ? -v.y : v.y);
                if (miss < best) {
                    best = miss;
                    c.yaw = yaw & 0xFFFF;
                    c.pitch = pitch & 0xFFFF;
                }
            }
    }
    return c;
}

// Puts an object on the field at a copied position. The direction is kept to its low 3 bits
// (0..7), and the frame wraps, so a 12-frame animation asked for frame 30 shows frame 6. A
// non-positive frame count shows frame 0.
void placeplayer(int object, const int32_t *at, int16_t anim, int32_t direction, int frame)
{
    FIELD_PLAYER &p = game.players[object];
    std::memcpy(p.anim.pos, at, sizeof p.anim.pos);
    p.bits |= PB_ONFIELD;
    int32_t frames = GetAnimFrameCount(anim);
    p.anim.id = anim;
    p.anim.dir = (uint8_t)(direction & 7);
    p.anim.frame = (uint8_t)(frames > 0 ? frame % frames : 0);
    p.anim.mirror = 2;
}

// The origin, which pitchers, fielders and the plate runner face or run toward.
const int32_t *home()
{
    static const int32_t origin[3] = {0, 0, 0};
    return origin;
}

// Zeroes all of game first, so it must come before anything that fills game. Objects 0..9 form the
// fielding team and 10..19 the batting (away) team, and their attributes come from the index. For
// i=3, height is 68+15%12=71 and weight is 160+111%80=191. The low bits of bits hold the position,
// and PB_TEAM marks the second ten.
void teamsetup(const SCENE_CLUBS &clubs)
{
    std::memset(&game, 0, sizeof game);
    game.matchstate = MATCH_RUNNING;
    game.stadium = SCENEPARK;
    game.team[SIDE_HOME] = (uint8_t)clubs.home;
    game.team[SIDE_AWAY] = (uint8_t)clubs.away;
    game.night = (uint8_t)clubs.night;
    game.batside = SIDE_AWAY;
    game.fieldteam = &game.players[0];
    game.batteam = &game.players[10];
    for (int i = 0; i < 20; i++) {
        int team = i / 10;
        PLAYER_ATTR &a = game.attribs[team][i % 10];
        SetAttr(a, AF_HEIGHT, (uint32_t)(68 + (i * 5) % 12));
        SetAttr(a, AF_WEIGHT, (uint32_t)(160 + (i * 37) % 80));
        SetAttr(a, AF_SKIN, (uint32_t)(i % 3));
        SetAttr(a, AF_HAIR, (uint32_t)(i % 4));
        FIELD_PLAYER &p = game.players[i];
        p.attr = &a;
        p.position = (uint8_t)(i % 10);
        p.index = (uint8_t)i;
        p.bits = (uint32_t)(i % 10) | (team ? (uint32_t)PB_TEAM : 0u);
        p.anim.owner = &p;
        std::snprintf(game.names[team][i % 10], sizeof game.names[team][i % 10], "Pat %s",
                      SURNAMES[i]);
    }
}

// Undoes everything a scene sets, including GVF_FIXEDCAM and option bit 2, so a pose depends only
// on scene and frame, not on the scene posed before.
void clearfield()
{
    for (FIELD_PLAYER &p : game.players)
        p.bits &= ~PB_ONFIELD;
    for (CONTROLLER_SLOT &s : game.slots)
        s.player = nullptr;
    for (int i = 0; i < 20; i++)
        game.players[i].slot = nullptr;
    game.holder = nullptr;
    game.ball = BALL_STATE{};
    game.atbat = 0;
    gv.flags &= ~GVF_FIXEDCAM;
    gv.options &= ~2u;
}

// Positions 2..8 stand at their spots facing the origin, their stance advancing one frame per
// three scene frames.
void fielders(int frame)
{
    for (int pos = 2; pos <= 8; pos++)
        placeplayer(pos, game.fieldspots[pos], READYSTANCE,
                    GetDirection(game.fieldspots[pos], home()), frame / 3);
}

void control(int slot, int object)
{
    game.slots[slot].player = &game.players[object];
    game.players[object].slot = &game.slots[slot];
}

// The ball travels from the mound at height 100 to the origin at height 40. The camera sits on the
// far side of the origin from the mound, 3/5 of the mound's distance out and 200 up, aimed at the
// halfway point.
void pitchscene(int frame)
{
    game.atbat = 1;
    fielders(frame);
    const int32_t *mound = game.fieldspots[POS_P];
    placeplayer(POS_P, mound, DELIVERY, GetDirection(mound, home()), frame);
    placeplayer(POS_C, game.fieldspots[POS_C], CATCHERCROUCH, GetDirection(home(), mound), 0);
    placeplayer(13, game.batterspots[0], BOXSTANCE, GetDirection(game.batterspots[0], mound), 0);
    game.batter = &game.players[13];
    game.ball.state = 2;
    setpoint(game.ball.pos, along(mound[0], 0, frame), along(100, 40, frame),
             along(mound[2], 0, frame));
    control(0, POS_P);
    control(1, 13);
    int32_t target[3] = {mound[0] / 2, 60, mound[2] / 2};
    CAMERA_REC c = lookat(-mound[0] * 3 / 5, 200, -mound[2] * 3 / 5, target);
    // Only yaw, pitch and x are compared, so an unchanged frame skips SetCamera.
    if (c.yaw != curcamera.yaw || c.pitch != curcamera.pitch || c.x != curcamera.x) SetCamera(&c);
}

// The centre fielder runs from his spot toward (-3900, 0, 4500), and object 13 runs from the
// origin to runbases[1].
void flyballscene(int frame)
{
    fielders(frame);
    const int32_t wall[3] = {-4200, 0, 4200};
    int32_t cf[3];
    for (int k = 0; k < 3; k++)
        cf[k] = along(game.fieldspots[POS_CF][k], wall[k] + (k == 1 ? 0 : 300), frame);
    placeplayer(POS_CF, cf, FIELDERRUN, GetDirection(game.fieldspots[POS_CF], wall), frame);
    placeplayer(POS_P, game.fieldspots[POS_P], READYSTANCE,
                GetDirection(game.fieldspots[POS_P], home()), 0);
    int32_t runner[3];
    for (int k = 0; k < 3; k++)
        runner[k] = along(0, game.runbases[1][k], frame);
    placeplayer(13, runner, RUNANIM, GetDirection(home(), game.runbases[1]), frame);
    game.ball.state = 1;
    game.ball.flying = 1;
    game.ball.mode = 1;
    gv.options |= 2u;
    int64_t t = frame, n = SCENEFRAMES - 1;
    // A parabola: with 4t(n-t)/n², the height is 60 at t=0 and t=n and peaks at 60+2400=2460 at
    // t=n/2.
    int32_t height = (int32_t)(60 + 2400 * 4 * t * (n - t) / (n * n));
    setpoint(game.ball.pos, along(0, wall[0] + 200, frame), height, along(0, wall[2] - 200, frame));
    setpoint(game.ball.landing, wall[0] + 200, 0, wall[2] - 200);
    control(0, POS_CF);
    int32_t target[3] = {game.ball.pos[0] / 2, game.ball.pos[1] / 2, game.ball.pos[2] / 2};
    CAMERA_REC c = lookat(900, 700, -900, target);
    // Called every frame, since the aim point follows the ball.
    SetCamera(&c);
}

// The catcher holds the ball at (-40, 0, 40), facing runbases[3]. Object 15 runs from runbases[3]
// to (30, 0, 30); the factor (k != 1) keeps y at 0.
void platescene(int frame)
{
    gv.flags |= GVF_FIXEDCAM;
    fielders(frame);
    placeplayer(POS_P, game.fieldspots[POS_P], READYSTANCE,
                GetDirection(game.fieldspots[POS_P], home()), 0);
    const int32_t catcherspot[3] = {-40, 0, 40};
    placeplayer(POS_C, catcherspot, CATCHREADY, GetDirection(catcherspot, game.runbases[3]),
                frame / 4);
    int32_t runner[3];
    for (int k = 0; k < 3; k++)
        runner[k] = along(game.runbases[3][k], 30 * (k != 1), frame);
    placeplayer(15, runner, RUNANIM, GetDirection(game.runbases[3], home()), frame);
    game.holder = &game.players[POS_C];
    game.ball.state = 0;
    control(0, POS_C);
    control(1, 15);
    const int32_t target[3] = {-200, 60, 200};
    CAMERA_REC c = lookat(700, 180, 250, target);
    if (c.yaw != curcamera.yaw || c.pitch != curcamera.pitch || c.x != curcamera.x) SetCamera(&c);
}

} // namespace

// Loads everything the scene frames draw with. The view rectangle is sized from dispmode after
// SetDisplayMode has set it.
void openscenes(int32_t mode, const SCENE_CLUBS &clubs)
{
    teamsetup(clubs);
    inittextman();
    SetDisplayMode(mode);
    lowanims = 0;
    LoadAnimations();
    Loadstance(1);
    UseAnimTable();
    SetupFieldLayout();
    ScalePlayers();
    InitCamera();
    LoadStadium(SCENEPARK);
    SetCamera(&initialcamera);
    SetViewRect(0, 0, dispwidths[dispmode], dispheights[dispmode]);
    LoadFieldGraphics();
    InitDirtyRects();
    PlaceUmpires();
    SetLogoPalettes();
}

void closescenes()
{
    FreeFieldGraphics();
    FreeStadium();
    FreeFieldLines();
    FreeAnimations();
    FreeDisplayBuffers();
    ClearDirtyRects();
}

// Any scene number other than pitch or flyball poses the plate scene.
void posescene(int scene, int frame)
{
    clearfield();
    if (scene == SCENE_PITCH)
        pitchscene(frame);
    else if (scene == SCENE_FLYBALL)
        flyballscene(frame);
    else
        platescene(frame);
}

void drawsceneframe()
{
    game.step = 1;
    RenderFrame();
    PresentFrame();
}

// Returns width*height bytes, row-major, one per pixel. Unbanked 8-bit windows are copied row by
// row through the window's row offset table. Other windows are read through readpixel with
// curwindow switched, then restored, and each value is cut to a byte.
std::vector<uint8_t> windowpixels(const WINDOW_HEADER *w)
{
    std::vector<uint8_t> p((size_t)w->width * w->height);
    if (w->bpp == 8 && !w->banked) {
        // Straight from the rows: a 640x480 picture a pixel at a time is
        // slow under the sanitizers.
        const int32_t *rows = (const int32_t *)pcptr(w->rows);
        for (int y = 0; y < w->height; y++)
            std::memcpy(&p[(size_t)y * w->width], pcptr(w->base + (uint32_t)rows[y]),
                        (size_t)w->width);
        return p;
    }
    WINDOW_HEADER saved = curwindow;
    setwindow(w);
    resetclip();
    for (int y = 0; y < w->height; y++)
        for (int x = 0; x < w->width; x++)
            p[(size_t)y * w->width + x] = (uint8_t)readpixel(x, y);
    curwindow = saved;
    return p;
}

// setscreenwindow is used only to capture the screen's header, and the caller's window is put back
// before reading.
std::vector<uint8_t> screenpixels()
{
    WINDOW_HEADER saved = curwindow;
    setscreenwindow();
    WINDOW_HEADER screen = curwindow;
    curwindow = saved;
    return windowpixels(&screen);
}

// FNV-1a over the screen bytes and then the 768-byte palette, so a palette change alters the hash
// even when the indices stay the same.
uint64_t screenhash()
{
    uint64_t h = 1469598103934665603ull;
    auto add = [&](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (uint8_t b : screenpixels())
        add(b);
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    for (uint8_t b : pal)
        add(b);
    return h;
}

// Each palette index becomes 0xRRGGBB from its three palette bytes. The result is whatever
// hostwritepng returns.
int writescreenpng(const std::string &path)
{
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    std::vector<uint8_t> p = screenpixels();
    std::vector<uint32_t> rgb(p.size());
    for (size_t i = 0; i < p.size(); i++)
        rgb[i] =
            (uint32_t)pal[3 * p[i]] << 16 | (uint32_t)pal[3 * p[i] + 1] << 8 | pal[3 * p[i] + 2];
    return hostwritepng(path.c_str(), rgb.data(), screenwindow.width, screenwindow.height);
}
