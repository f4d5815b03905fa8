// camdir.cpp - the camera director: the mode of each frame from the play,
// and the cameras of the modes: scripted definitions, the zone cameras of
// the Lock Cam option, the fixed camera, the scoreboard and the follow
// camera of the replay and of the formation editor.
#include "camdir.h"
#include "cammove.h"
#include "camfiles.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "cmn/keyboard.h"
#include "cmn/matrix.h"
#include "link/link.h"
#include "match/ballflight.h"
#include "match/cosmetic.h"
#include "field/input.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/phases.h"
#include "field/wall.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "game/game.h"
#include "game/options.h"

#include <algorithm>
#include <cstdlib>

CAMERA_STATE camstate;
int32_t camowncut;
int32_t firstcut;
int32_t zoneoff;
CAMERA_REC zonecams[NUMZONES];

// yaw, pitch, x, y, z, viewx, viewy; rates 0
const CAMERA_REC fixedcamera = {0, 63104, -220, 416, -942, 3458, 2548, 0, 0, 0, 0, 0};

namespace
{

const CAMERA_REC ZONECAMERAS[NUMZONES] = {
    {8192, 61056, 201, 416, -201, 7098, 5460, 0, 0, 0, 0, 0},    // 0
    {8192, 58624, 291, 484, -291, 5824, 4368, 0, 0, 0, 0, 0},    // 1
    {8192, 60480, 408, 544, -408, 6006, 4550, 0, 0, 0, 0, 0},    // 2 the infield
    {5888, 62848, 298, 416, -344, 5278, 4004, 0, 0, 0, 0, 0},    // 3
    {14080, 61824, -240, 880, 80, 3822, 2912, 0, 0, 0, 0, 0},    // 4 left field
    {8192, 61824, -320, 880, 320, 3822, 2912, 0, 0, 0, 0, 0},    // 5 centre field
    {2304, 61824, -80, 880, 240, 3822, 2912, 0, 0, 0, 0, 0},     // 6 right field
    {17920, 63360, 937, 480, 6, 5096, 3822, 0, 0, 0, 0, 0},      // 7 foul, third base side
    {63232, 63360, -130, 480, -1050, 5096, 3822, 0, 0, 0, 0, 0}, // 8 foul, first base side
    {40960, 60288, -832, 672, 832, 5096, 3822, 0, 0, 0, 0, 0},   // 9 behind home: the park's
    {8192, 62336, 851, 1120, -851, 6552, 5096, 0, 0, 0, 0, 0},   // 10 the zones are off
};

constexpr int32_t FIX1 = 65536;
constexpr int32_t ZONESPEED = 50 * FIX1;
constexpr int32_t FIXEDSPEED = 7 * FIX1 + FIX1 / 2;
constexpr int32_t SCORESPEED = 5 * FIX1;
constexpr int32_t PITCHHOLDTICKS = 30;
constexpr int32_t PITCHHOLDFLOOR = -50;
// The reserved bounds and the velocity bounds that mean "no follow": the
// axis takes the wanted value at once.
constexpr int32_t FREEBOUND = 10 * FIX1;
constexpr int32_t FREEVELOCITY = 100 * FIX1;
constexpr int32_t FREEANGLE = 10000 * FIX1;
constexpr int32_t FOLLOWPITCH = 59264;
constexpr int32_t FOLLOWVIEWX = 5256, FOLLOWVIEWY = 3982;
// How far behind the formation editor's fielder its camera stands.
constexpr int32_t EDITORCAMDIST = 1280;

uint8_t SC_ESC = 0x01, SC_ENTER = 0x1C, SC_SPACE = 0x39;

CAMERA_REC work;      // the scripted camera's working record
CAMERA_REC followcam; // the follow camera's
const int32_t *frameobjects[2];
const int32_t NOLOCK3[3] = {}, NOLOCK2[2] = {};
int32_t cutchosen; // a cut-away has been chosen since the start
const CAMERA_DEF *cutdef;
int32_t scoreending; // the scoreboard view was asked to end
int32_t followkey;   // the follow camera's last key
int32_t followcycle; // its place in the batting team's cycle
int32_t trackpoint[3];

void resetcamdir()
{
    camstate = CAMERA_STATE{};
    camstate.mode = -1;
    camstate.pitchwas = NOPITCHVIEW;
    camstate.hitcam = 1;
    camowncut = firstcut = zoneoff = 0;
    for (int32_t i = 0; i < NUMZONES; i++)
        zonecams[i] = ZONECAMERAS[i];
    work = followcam = CAMERA_REC{};
    frameobjects[0] = frameobjects[1] = nullptr;
    cutchosen = 0;
    cutdef = nullptr;
    scoreending = followkey = followcycle = 0;
    for (int32_t &v : trackpoint)
        v = 0;
}
PC_RESET camdirreset(resetcamdir);

int lockcam()
{
    return (gv.flags & GVF_FIXEDCAM) != 0;
}

void redrawbackground()
{
    bgcached = 0;
    bgdelay = 2;
}

// Stadium numbers past the table are park 0, as the stadium loader has it.
int32_t stadiumnumber()
{
    return game.stadium < 30 ? game.stadium : 0;
}

int32_t clampi(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

int64_t clamp64(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

int32_t sat(int64_t v)
{
    return (int32_t)clamp64(v, INT32_MIN, INT32_MAX);
}

int32_t angle16(int64_t y, int64_t x)
{
    return getangle16(sat(y), sat(x));
}

int32_t length2(int64_t x, int64_t y)
{
    // The library's length wants magnitudes below 65536; halved until they
    // fit, the length doubled back.
    int shift = 0;
    while (std::llabs(x) >= 65536 || std::llabs(y) >= 65536) {
        x /= 2;
        y /= 2;
        shift++;
    }
    return sat((int64_t)getlength2((int32_t)x, (int32_t)y) << shift);
}

int32_t signed16(int32_t a)
{
    return (int16_t)(uint16_t)(a & 0xFFFF);
}

// The wanted angle by whole turns to within half a turn of the current.
int32_t UnwrapAngleNear(int32_t wanted, int32_t current)
{
    int64_t d = (int64_t)wanted - current;
    int64_t turns = (d + (d >= 0 ? 32768 : -32768)) / 65536;
    return sat(wanted - turns * 65536);
}

// Within the range (which may wrap through 0) the angle stays; outside it
// goes to the nearer end, the outside arc split at its middle.
int32_t ClampCameraAngle(int32_t angle, int32_t minimum, int32_t maximum)
{
    int32_t a = angle & 0xFFFF, lo = minimum & 0xFFFF, hi = maximum & 0xFFFF;
    int32_t span = (hi - lo) & 0xFFFF;
    int32_t from = (a - lo) & 0xFFFF;
    if (from <= span) return a;
    int32_t past = from - span; // outside arc walked from the maximum
    int32_t outside = 65536 - span;
    return past <= outside / 2 ? hi : lo;
}

// The range lead of angle mode 6: the nearer the angle is to an end of its
// range, the more it is pushed back by the value.
int32_t RangeLead(int32_t angle, int32_t minimum, int32_t maximum, int32_t value)
{
    int64_t a = angle & 0xFFFF, lo = minimum, hi = maximum;
    if (lo > hi) {
        a += 65536;
        hi += 65536;
        if (a > hi) a -= 65536;
    }
    int64_t half = (hi - lo) >> 1;
    if (half == 0) return angle; // refused in the files; kept safe here
    int64_t centre = lo + half;
    int64_t k = clamp64(2 * (a - centre) * 65536 / half, -65536, 65536);
    return sat(a - (((k * value) >> 16) + (((k * value) >> 15) & 1)));
}

// The axis's wanted value by its position mode.
struct AXISCONTEXT {
    const int32_t *T, *B, *P;
    int32_t am, an, S;
};

int32_t wantedaxis(const CAMERA_DEF &d, int32_t axis, const AXISCONTEXT &c)
{
    // Positions from a damaged file or replay may lie anywhere in 32 bits:
    // the sums are worked out wide and held there.
    int64_t o = signed16(d.value[axis]);
    int32_t s = d.value[axis] >> 12;
    int32_t f = 65536 - s;
    const int32_t *T = c.T, *B = c.B;
    int32_t sa = getsin16(c.am), ca = getcos16(c.am), sn = getsin16(c.an);
    int32_t fS = mulfix(f, c.S);
    int32_t ow = (int32_t)o;
    switch (d.posmode[axis]) {
    case 0: return ow;
    case 1: return sat(B[axis] + o);
    case 2: return sat(B[axis] + (int64_t)mulfix(ow, axis == 0 ? sa : axis == 1 ? sn : ca));
    case 3: return sat(o + mulfix(f, B[axis]));
    case 4:
        if (axis == 0) return sat(T[0] - (int64_t)mulfix(sa, sat(fS - o)));
        if (axis == 1) return sat(T[1] + o + mulfix(f, sat((int64_t)B[1] - T[1])));
        return sat(T[2] + (int64_t)mulfix(ca, sat(fS - o)));
    case 5:
        if (axis == 0) return sat(T[0] + (int64_t)mulfix(ow, sa));
        if (axis == 1) return sat(T[1] - (int64_t)mulfix(ow, sn));
        return sat(T[2] - (int64_t)mulfix(ow, ca));
    case 6: return sat(T[axis] + o);
    case 7: {
        int32_t a7 = angle16(-((int64_t)T[0] - c.P[0]), (int64_t)T[2] - c.P[2]);
        if (axis == 0) return sat(T[0] + (int64_t)mulfix(ow, getsin16(a7)));
        if (axis == 1) return sat(T[1] + o);
        return sat(T[2] + (int64_t)mulfix(ow, getcos16(a7)));
    }
    default: {
        if (axis == 1) return sat(T[1] + o + mulfix(f, sat((int64_t)B[1] - T[1])));
        int32_t c1 =
            axis == 0 ? sat(B[0] + (int64_t)mulfix(ow, sa)) : sat(B[2] - (int64_t)mulfix(ow, ca));
        int32_t c2 =
            axis == 0 ? sat(B[0] + (int64_t)mulfix(sa, fS)) : sat(B[2] - (int64_t)mulfix(ca, fS));
        int64_t d1 = std::llabs((int64_t)c1 - T[axis]), d2 = std::llabs((int64_t)c2 - T[axis]);
        return d1 > d2 ? c1 : c2;
    }
    }
}

int32_t *posof(CAMERA_REC &w, int32_t axis)
{
    return axis == 0 ? &w.x : axis == 1 ? &w.y : &w.z;
}
int32_t *rateof(CAMERA_REC &w, int32_t axis)
{
    return axis == 0 ? &w.xrate : axis == 1 ? &w.yrate : &w.zrate;
}

void placeposition(const CAMERA_DEF &d, const AXISCONTEXT &c, int32_t ticks)
{
    int32_t wanted[3];
    for (int32_t i = 0; i < 3; i++)
        wanted[i] = wantedaxis(d, i, c);
    for (int32_t i = 0; i < 3; i++) {
        int32_t *v = posof(work, i), *rate = rateof(work, i);
        if (d.posjump) {
            *v = wanted[i];
            continue;
        }
        int direct = (i != 1 && (d.posmode[2] == 2 || d.posmode[2] == 4)) ||
                     (d.boundlow[i] == -FREEBOUND && d.boundhigh[i] == FREEBOUND &&
                      d.vellow[i] == -FREEVELOCITY && d.velhigh[i] == FREEVELOCITY);
        if (direct) {
            *v = wanted[i];
            *rate = 0;
        } else {
            *rate = sat((int64_t)*rate +
                        FollowValue(*v, wanted[i], *rate, d.vellow[i], d.velhigh[i], ticks));
            *v = sat((int64_t)*v + *rate);
        }
    }
}

// The limits of the definition: a box, with its corner toward the field
// rounded so that the camera slides round it.
void limitposition(const CAMERA_DEF &d)
{
    int64_t x = std::max<int64_t>(work.x, d.minimum[0]);
    int64_t z = std::min<int64_t>(work.z, d.maximum[2]);
    int64_t a = x - d.maximum[0], b = z - d.minimum[2];
    if (a < 0) b = std::max<int64_t>(b, 10000 / (2 * a));
    if (b > 0) a = std::min<int64_t>(a, 10000 / (2 * b));
    int64_t p = mulfix(46340, sat(b - a)), q = mulfix(46340, sat(a + b));
    if (p <= 0) {
        q = clamp64(q, -100, 100);
        p = std::max<int64_t>(p, -900);
        a = mulfix(46340, sat(q - p));
        b = mulfix(46340, sat(p + q));
    }
    work.x = sat(a + d.maximum[0]);
    work.z = sat(b + d.minimum[2]);
    int32_t y = std::max(work.y, d.minimum[1]);
    work.y = std::min(y, d.maximum[1]);
}

void aimat(CAMERA_REC *w, const int32_t *p)
{
    int64_t dx = (int64_t)p[0] - w->x, dy = (int64_t)p[1] - w->y, dz = (int64_t)p[2] - w->z;
    w->yaw = angle16(-dx, dz) & 0xFFFF;
    w->pitch = angle16(dy, length2(dx, dz)) & 0xFFFF;
}

void aimangles(const CAMERA_DEF &d, const int32_t *O, const int32_t *O2, int32_t *yaw,
               int32_t *pitch)
{
    int64_t D[3], R[3] = {0, 0, 0};
    const int32_t pos[3] = {work.x, work.y, work.z};
    for (int i = 0; i < 3; i++) {
        D[i] = (int64_t)d.aimpoint[i] - pos[i];
        if (O) R[i] = (int64_t)O[i] - pos[i];
    }
    switch (d.yawmode) {
    case 0: *yaw = d.yawvalue; break;
    case 1: *yaw = angle16(-D[0], D[2]); break;
    case 2:
    case 6: *yaw = angle16(-R[0], R[2]); break;
    case 3:
        FrameTwoObjects(&work, O, O2);
        *yaw = work.yaw;
        break;
    case 4: *yaw = angle16(-R[0], R[2]) + d.yawvalue; break;
    default: *yaw = angle16(-R[0] - d.aimpoint[0], R[2] + d.aimpoint[2]); break;
    }
    switch (d.pitchmode) {
    case 0: *pitch = d.pitchvalue; break;
    case 1: *pitch = angle16(D[1], length2(D[0], D[2])); break;
    case 2:
    case 6: *pitch = angle16(R[1], length2(R[0], R[2])); break;
    case 3: *pitch = work.pitch; break;
    case 4: *pitch = angle16(R[1], length2(R[0], R[2])) + d.pitchvalue; break;
    default:
        *pitch = angle16(R[1] + d.aimpoint[1], length2(R[0] + d.aimpoint[0], R[2] + d.aimpoint[2]));
        break;
    }
    const int32_t modes[2] = {d.yawmode, d.pitchmode}, values[2] = {d.yawvalue, d.pitchvalue};
    int32_t *angles[2] = {yaw, pitch};
    for (int i = 0; i < 2; i++) {
        int32_t lo = d.angleminimum[i], hi = d.anglemaximum[i];
        if (lo == hi) continue;
        if (modes[i] == 6) *angles[i] = RangeLead(*angles[i], lo, hi, values[i]);
        *angles[i] = ClampCameraAngle(*angles[i], lo, hi);
    }
}

void followangles(const CAMERA_DEF &d, int32_t yaw, int32_t pitch, int32_t ticks)
{
    if (d.aimjump) {
        work.yaw = yaw;
        work.pitch = pitch;
        return;
    }
    work.yaw &= 0xFFFF;
    work.pitch &= 0xFFFF;
    int32_t *angles[2] = {&work.yaw, &work.pitch}, *rates[2] = {&work.yawrate, &work.pitchrate};
    const int32_t wanted[2] = {yaw, pitch};
    for (int i = 0; i < 2; i++) {
        if (d.anglebound[0][i] == -FREEANGLE && d.anglebound[1][i] == FREEANGLE &&
            d.anglevellow[i] == -FREEANGLE && d.anglevelhigh[i] == FREEANGLE) {
            *angles[i] = wanted[i];
            *rates[i] = 0;
            continue;
        }
        int32_t w = UnwrapAngleNear(wanted[i], *angles[i]);
        *rates[i] = sat((int64_t)*rates[i] + FollowValue(*angles[i], w, *rates[i], d.anglevellow[i],
                                                         d.anglevelhigh[i], ticks));
        *angles[i] = sat((int64_t)*angles[i] + *rates[i]);
    }
}

void applyscripted(const CAMERA_DEF &d, const int32_t *O, const int32_t *O2)
{
    int cut = (!d.posjump && !d.aimjump) || camstate.keycut || lockcam();
    if (camstate.redraw) {
        work.viewx = mulfix(d.viewfactor, DEFAULTVIEWX);
        work.viewy = mulfix(d.viewfactor, DEFAULTVIEWY);
        if (d.posjump) work.xrate = work.yrate = work.zrate = 0;
        if (d.aimjump) work.yawrate = work.pitchrate = 0;
        if (d.yawmode == 3) {
            frameobjects[0] = O;
            frameobjects[1] = O2;
        }
        SetCameraMoveLocks(d.posjump ? nullptr : NOLOCK3, d.aimjump ? nullptr : NOLOCK2);
        if (cut) {
            SetCamera(&work);
        } else {
            MoveCamera(&work);
            camstate.started = 1;
        }
        camstate.redraw = 0;
        camstate.keycut = 0;
        if (d.speed != KEEPSPEED) camstate.speed = d.speed;
        return;
    }
    if (cut) {
        work.viewx = mulfix(d.viewfactor, DEFAULTVIEWX);
        work.viewy = mulfix(d.viewfactor, DEFAULTVIEWY);
        SetCamera(&work);
    }
}

void setmode(int32_t mode)
{
    SetCameraMode(mode);
}

// ---- the zone cameras ----

void RunZoneCamera()
{
    if (!camballflying) UpdateZoneCamera(0);
    int32_t zone = camstate.zone;
    if (zone >= NUMZONES) return;
    if (zone == 9) {
        // Parks 28 and 29 would read past the 56 records: they keep the
        // built-in camera of the slot.
        int32_t s = stadiumnumber();
        zonecams[9] = s + 28 < NUMSCORECAMS ? scorecams[s + 28] : ZONECAMERAS[9];
    }
    if (!camstate.redraw) return;
    SetCameraMoveLocks(nullptr, nullptr);
    camstate.speed = ZONESPEED;
    camstate.redraw = 0;
    MoveCamera(&zonecams[zone]);
    camstate.started = 1;
}

void RunFixedCamera()
{
    if (!camstate.redraw) return;
    SetCameraMoveLocks(nullptr, nullptr);
    camstate.speed = FIXEDSPEED;
    camstate.redraw = 0;
    if (lockcam()) {
        SetCamera(&fixedcamera);
    } else {
        MoveCamera(&fixedcamera);
        camstate.started = 1;
    }
}

// ---- between plays ----

void RunRandomCut(int32_t ticks)
{
    if (!game.deadball || game.atbat || game.replaying) {
        setmode(CAM_HOLD);
        return;
    }
    if (!cutchosen) camstate.redraw = 1;
    if (camstate.redraw) {
        const CAMERA_PHASE_ROW &row = camphases.row[PHASEROW_CUTS];
        int32_t count = clampi(row.count, 1, MAXCUTS), entry;
        if (firstcut) {
            firstcut = 0;
            // The chosen first cut is the third of the row, or the last
            // one of a shorter row.
            entry = game.derbymode ? 0 : std::min(2, count - 1);
        } else {
            entry = (int32_t)(NextCosmetic() % (uint32_t)count);
        }
        int32_t n = row.camera[entry];
        cutdef = n >= 0 && n < numcamdefs ? camdefs[n] : nullptr;
        cutchosen = 1;
    }
    RunScriptedCamera(cutdef, ticks);
}

// ---- the scoreboard ----

int keysheld()
{
    return keyboard.keydown[SC_ENTER] || keyboard.keydown[SC_ESC] || keyboard.keydown[SC_SPACE];
}

// The view ends as a view: the camera holds where it is. The suspension it
// was shown under, and the game's clocks, are the match loop's: ended here
// they would end when the camera arrived, and a slower move, a cut or no
// director at all would hand the game back at another tick.
void endscoreboard()
{
    scoreending = 0;
    setmode(CAM_HOLD);
    camstate.scorewait = 0;
}

void RunScoreboardCamera()
{
    int moved = GetCameraTransition() == -1;
    int onemachine = CountLinkMachines() != 2;
    if (camstate.scorewait == SCOREASKED && moved) camstate.scorewait = SCORERUNNING;
    if (camstate.scorewait >= SCORERUNNING) {
        uint32_t buttons = 0;
        for (int i = 0; i < NUMSLOTS; i++)
            if (game.slotside[i] != SIDE_NONE) buttons |= game.slots[i].pressed;
        if (onemachine && keysheld()) buttons |= INPUT_BUTTON1;
        if ((buttons & (INPUT_BUTTON1 | INPUT_BUTTON2 | INPUT_BUTTON3)) ||
            camstate.scorewait > SCOREVIEWTICKS)
            scoreending = 1;
        // The keys that ended the view must not reach the match: it ends on
        // the first frame they are all up, a frame at a time, never in a
        // wait of its own.
        if (scoreending && !(onemachine && keysheld())) {
            endscoreboard();
            return;
        }
    }
    if (!camstate.scorecopied) {
        camstate.scorecamera = scorecams[stadiumnumber()];
        camstate.scorecopied = 1;
    }
    if (!camstate.redraw) return;
    SetCameraMoveLocks(nullptr, nullptr);
    camstate.speed = SCORESPEED;
    camstate.redraw = 0;
    if (lockcam()) {
        SetCamera(&camstate.scorecamera);
        redrawbackground();
    } else {
        MoveCamera(&camstate.scorecamera);
        camstate.started = 1;
    }
}

// ---- the replay's follow camera ----

// '1'..'9' a fielder, '0' the next batting player on the field, '-' the
// ball; a key acts once until another is read.
const int32_t *readfollowkeys()
{
    static const uint8_t DIGITS[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
    int32_t key = 0;
    for (int32_t i = 0; i < 10; i++)
        if (keyboard.keydown[DIGITS[i]]) key = '0' + i;
    if (keyboard.keydown[0x0C]) key = '-';
    if (key == followkey || !key) {
        followkey = key;
        return camstate.track;
    }
    followkey = key;
    if (key == '-') return game.ball.pos;
    if (key >= '1') {
        int32_t n = key - '1';
        FIELD_PLAYER *p = n == 0 ? game.pitcher : game.fielder[n - 1];
        return p ? p->anim.pos : camstate.track;
    }
    for (int32_t tries = 0; tries < 10; tries++) {
        followcycle = (followcycle + 1) % 10;
        FIELD_PLAYER *p = game.batteam ? game.batteam + followcycle : nullptr;
        if (p && (p->bits & PB_ONFIELD)) return p->anim.pos;
    }
    return camstate.track;
}

// The formation editor's fielder walks by the stick of the slot that opened
// it, the camera behind him: the editor is open outside any replay, so it
// is looked for first.
int editorcamera()
{
    if (curoverlay != OVL_FORMATION) return 0;
    int32_t walks = 0;
    FIELD_PLAYER *f = FormationEditorFielder(&walks);
    if (!f) return 0;
    // The walk goes by the frame's game ticks, as the figures do.
    if (walks) MoveEditedFielder(f, FormationEditorInput(), game.step, followcam.yaw);
    EditorCameraPlace(&followcam, f->anim.pos, followcam.yaw);
    SetCamera(&followcam);
    camstate.redraw = 0;
    // The batter stands in his box, where the frame would keep the field
    // composed for the pitch view: this camera moves with the fielder, so
    // the field is composed anew each frame.
    redrawbackground();
    return 1;
}

void RunFollowCamera()
{
    if (editorcamera()) return;
    if (!game.replaying) {
        setmode(CAM_HOLD);
        return;
    }
    if (camstate.freecam) return;
    if (camstate.redraw) {
        followcam.viewx = FOLLOWVIEWX;
        followcam.viewy = FOLLOWVIEWY;
        SetCamera(&followcam);
        camstate.redraw = 0;
    }
    uint8_t steer = 0;
    for (int i = 0; i < EFFECTIVE_SIZE; i++)
        steer |= inputbytes.effective[i];
    const int32_t *tracked = readfollowkeys();
    if (tracked != camstate.track) {
        // A point across the outfield wall from the field is not looked at.
        VECTOR3 from = {-1440, 0, 1440}, to = {tracked[0], 0, tracked[2]}, out;
        if (TestWallCrossing(&from, &to, &out)) tracked = camstate.track;
        camstate.track = tracked;
    }
    if (camstate.track)
        for (int i = 0; i < 3; i++)
            camstate.lookpoint[i] = camstate.track[i];
    if (steer & INPUT_UP) camstate.followdist = std::max(960, camstate.followdist - 80);
    if (steer & INPUT_DOWN) camstate.followdist = std::min(1600, camstate.followdist + 80);
    if (steer & INPUT_LEFT) followcam.yaw = std::max(7167, (followcam.yaw & 0xFFFF) - 512);
    if (steer & INPUT_RIGHT) followcam.yaw = std::min(9215, (followcam.yaw & 0xFFFF) + 512);
    followcam.pitch = FOLLOWPITCH;
    followcam.x = camstate.lookpoint[0] + mulfix(getsin16(followcam.yaw), camstate.followdist);
    int32_t c = getcos16(FOLLOWPITCH);
    followcam.y = c ? (int32_t)(-(int64_t)camstate.followdist * getsin16(FOLLOWPITCH) / c) : 0;
    followcam.z = camstate.lookpoint[2] - mulfix(getcos16(followcam.yaw), camstate.followdist);
    followcam.x = clampi(followcam.x, -3200, 1024);
    followcam.z = clampi(followcam.z, -1024, 3200);
    followcam.viewx = FOLLOWVIEWX;
    followcam.viewy = FOLLOWVIEWY;
    if (steer || camstate.track) SetCamera(&followcam);
}

// The keyboard camera nothing in the game turns on: it hands back to the
// static hold as soon as freecam is clear.
void RunFreeCamera()
{
    if (!camstate.freecam) setmode(CAM_HOLD);
}

} // namespace

// ---- the framing of two objects ----

namespace
{
// Angular distance of p from m as seen from w, the yaw part scaled by the
// view's shape so that both axes count alike.
int32_t angulardistance(const CAMERA_REC &w, const int64_t *p, const int64_t *m, int64_t vx,
                        int64_t vy)
{
    int64_t dp[3], dm[3];
    for (int i = 0; i < 3; i++) {
        dp[i] = p[i] - (i == 0 ? w.x : i == 1 ? w.y : w.z);
        dm[i] = m[i] - (i == 0 ? w.x : i == 1 ? w.y : w.z);
    }
    int32_t dyaw = signed16(angle16(-dp[0], dp[2]) - angle16(-dm[0], dm[2]));
    int32_t dpitch =
        signed16(angle16(dp[1], length2(dp[0], dp[2])) - angle16(dm[1], length2(dm[0], dm[2])));
    int64_t scaled = vx ? (int64_t)dyaw * vy / vx : dyaw;
    return length2(scaled, dpitch);
}
} // namespace

void FrameTwoObjects(CAMERA_REC *w, const int32_t *a, const int32_t *b)
{
    if (!a && !b) {
        w->yaw = w->pitch = 0;
        return;
    }
    if (!a || !b) {
        aimat(w, a ? a : b);
        return;
    }
    // The record's half-angles are already in angle units: read as degrees
    // and turned again, they made limits wider than any angle, and a pair
    // too wide for the view was framed by its middle, the ball outside.
    int64_t vx = w->viewx, vy = w->viewy;
    int64_t lim1 = vy * 9 / 10, lim2 = vy * 85 / 100;
    int64_t A[3] = {a[0], a[1], a[2]}, B[3] = {b[0], b[1], b[2]}, M[3];
    auto midpoint = [&]() {
        for (int i = 0; i < 3; i++)
            M[i] = (A[i] + B[i]) >> 1;
    };
    CAMERA_REC ya = *w, yb = *w;
    aimat(&ya, a);
    aimat(&yb, b);
    int near =
        std::abs(signed16(ya.yaw - yb.yaw)) < 512 && std::abs(signed16(ya.pitch - yb.pitch)) < 512;
    // Each turn halves the gap between the ends; 32 turns close any gap of
    // the field to nothing.
    for (int turn = 0; !near && turn < 32; turn++) {
        midpoint();
        int64_t la = angulardistance(*w, A, M, vx, vy), lb = angulardistance(*w, B, M, vx, vy);
        if (la < lim1 && lb < lim1) {
            if (std::llabs(la - lb) < 256) break;
            int64_t *end = la < lb ? A : B;
            for (int i = 0; i < 3; i++)
                end[i] = M[i];
        } else if (la < lim1) {
            if (la >= lim2) break;
            for (int i = 0; i < 3; i++)
                A[i] = M[i];
        } else {
            for (int i = 0; i < 3; i++)
                B[i] = M[i];
        }
        if (std::llabs(A[0] - B[0]) <= 4 && std::llabs(A[1] - B[1]) <= 4 &&
            std::llabs(A[2] - B[2]) <= 4)
            break;
    }
    midpoint();
    const int32_t m[3] = {sat(M[0]), sat(M[1]), sat(M[2])};
    aimat(w, m);
}

const int32_t *GetCameraObject(int32_t selector)
{
    FIELD_PLAYER *p = nullptr;
    switch (selector) {
    case 1: return game.ball.pos;
    case 2: return game.ball.landing;
    case 3: return game.ball.marker;
    case 22: return game.ball.launch;
    case 21: return camstate.groundball;
    case 4: p = game.holder; break;
    case 5: p = game.pitcher; break;
    case 6: p = game.batter; break;
    case 7:
    case 8:
    case 9:
    case 10: p = game.fielder[selector - 7]; break;
    case 11:
    case 12:
    case 13: p = game.fielder[selector - 6]; break;
    case 14: p = game.thrower; break;
    case 15: p = game.throwto; break;
    case 16: p = game.lastholder; break;
    case 17:
    case 18:
    case 19: p = game.runners[selector - 16]; break;
    case 20: p = game.runners[0]; break;
    default: return nullptr;
    }
    return p ? p->anim.pos : nullptr;
}

int32_t FollowValue(int32_t current, int32_t wanted, int32_t rate, int32_t low, int32_t high,
                    int32_t ticks)
{
    int64_t e = (int64_t)current - wanted, v = rate;
    int32_t turns = 10 * std::min(std::max(ticks, 0), 6);
    for (int32_t i = 0; i < turns; i++) {
        int64_t acc = (int64_t)mulfix(180000, sat(v)) + mulfix(35000, sat(e));
        int64_t next = v - mulfix(6553, sat(acc));
        e += mulfix(6553, sat(v));
        v = clamp64(next, low, high);
    }
    return sat(v - rate);
}

void RunScriptedCamera(const CAMERA_DEF *def, int32_t ticks)
{
    if (!def) return;
    if (def != camstate.curdef) camstate.redraw = 1;
    camstate.curdef = def;
    const CAMERA_DEF &d = *def;
    int fresh = GetCameraTransition() == -1 || camstate.redraw;

    static const int32_t ORIGIN[3] = {0, 0, 0};
    const int32_t *T = d.subject ? GetCameraObject(d.subject) : d.ownpoint;
    if (!T) T = ORIGIN;
    const int32_t *O = GetCameraObject(d.aimobject), *O2 = GetCameraObject(d.secondobject);
    const int32_t *B = game.ball.pos;
    AXISCONTEXT c{T, B, d.ownpoint, 0, 0, 0};
    c.am = angle16(-((int64_t)B[0] - T[0]), (int64_t)B[2] - T[2]);
    c.S = length2((int64_t)B[0] - T[0], (int64_t)B[2] - T[2]);
    c.an = angle16((int64_t)B[1] - T[1], c.S);

    if (!fresh) {
        work = curcamera;
    } else {
        if (!d.posjump) {
            work.x = curcamera.x, work.y = curcamera.y, work.z = curcamera.z;
            work.xrate = curcamera.xrate, work.yrate = curcamera.yrate,
            work.zrate = curcamera.zrate;
        }
        if (!d.aimjump) {
            work.yaw = curcamera.yaw, work.pitch = curcamera.pitch;
            work.yawrate = curcamera.yawrate, work.pitchrate = curcamera.pitchrate;
            work.viewx = curcamera.viewx, work.viewy = curcamera.viewy;
        }
    }
    if (fresh || !d.posjump) placeposition(d, c, ticks);
    limitposition(d);
    if (fresh || !d.aimjump) {
        int32_t yaw, pitch;
        aimangles(d, O, O2, &yaw, &pitch);
        followangles(d, yaw, pitch, ticks);
    }
    applyscripted(d, O, O2);
}

const CAMERA_DEF *GetFieldingCameraDef(int32_t mode, int32_t column)
{
    int32_t a = angle16(160 - (int64_t)game.ball.pos[0], (int64_t)game.ball.pos[2] + 160);
    // Masked, not C's remainder: a ball behind home has a negative angle.
    if (((a + 7168) & 0xFFFF) > 30720) column = 2;
    if (mode < 1 || mode > 3 || column < 0 || column > 2) return nullptr;
    int32_t n = camphases.row[mode].camera[column];
    return n >= 0 && n < numcamdefs ? camdefs[n] : nullptr;
}

int32_t GetCameraZone(int32_t x, int32_t z, int32_t current)
{
    int32_t c = 64, e = -112, g = 112, h = 1176, l = 80, m = 80;
    switch (current) {
    case 2: c += 32, e -= 32, g += 32, h += 32; break;
    case 4: e -= 32, h -= 32, l += 5; break;
    case 5: h -= 32, l -= 5, m -= 5; break;
    case 6: g += 32, h -= 32, m += 5; break;
    case 7: c += 32, e += 32; break;
    case 8: c += 32, g -= 32; break;
    case 9: c -= 32; break;
    default: break;
    }
    int32_t o = getangle(-x, z);
    int32_t r = (getangle(-(x - c), z + c) + 128) & 1023;
    if (x > g || z < e || r > 512) return r > 512 ? 9 : x > g ? 8 : 7;
    if (length2((int64_t)x + 848, (int64_t)z - 848) <= h || length2(x, z) <= 960) return 2;
    int32_t o2 = o > 896 ? o - 1024 : o;
    if (o2 < m) return 6;
    if (o2 > 256 - l) return 4;
    return 5;
}

void UpdateZoneCamera(int32_t usetarget)
{
    int32_t zone;
    if (zoneoff) {
        zone = ZONEOFF;
    } else {
        const int32_t *p = usetarget ? game.ball.landing : game.ball.pos;
        zone = GetCameraZone(p[0], p[2], camstate.zone);
    }
    if (zone == camstate.zone) return;
    camstate.zone = (uint8_t)zone;
    camstate.redraw = 1;
}

int32_t UpdateCameraMode()
{
    for (int i = 0; i < 3; i++)
        camstate.groundball[i] = i == 1 ? 0 : game.ball.pos[i];
    int32_t mode = camstate.mode;
    if (mode == 5 || mode == 6 || mode == 7 || mode == 8 || mode == 10) {
        camstate.pitchwas = NOPITCHVIEW;
        return 0;
    }
    if (game.replaying) {
        camstate.pitchwanted = 0;
    } else {
        if (!game.atbat && game.deadball && !game.derbymode) {
            camstate.pitchwas = camstate.pitchwanted = 0;
            if (camstate.mode != CAM_CUTAWAY) setmode(CAM_CUTAWAY);
            return 0;
        }
        int32_t hold = game.atbat ? PITCHHOLDTICKS : camstate.pitchhold - game.step;
        camstate.pitchhold = (int8_t)std::max(hold, PITCHHOLDFLOOR);
        camstate.pitchwanted = camstate.pitchhold >= 0 || camstate.sparehold ? 1 : 0;
    }
    if (camstate.pitchwanted != camstate.pitchwas) {
        camstate.pitchwas = camstate.pitchwanted;
        if (camstate.pitchwanted) {
            setmode(CAM_PITCH);
            camstate.fieldstage = 0;
            return 1;
        }
        if (lockcam()) {
            camstate.zone = 255;
            UpdateZoneCamera(1);
        }
        setmode(CAM_FIELD1);
        camstate.fieldstage = 1;
        return 0;
    }
    if (!camstate.pitchwanted && game.phaseid == PH_GOTBALL) {
        if (camstate.fieldstage < 2) {
            camstate.fieldstage = 2;
            setmode(CAM_FIELD2);
        } else if (game.ball.ticksleft != 0) {
            camstate.fieldstage = 3;
            setmode(CAM_FIELD3);
        }
    }
    return (int8_t)camstate.pitchwanted;
}

void StepCamera(int32_t ticks)
{
    if (ticks < 0) ticks = 1;
    AdvanceCameraMove(mulfix(camstate.speed, ticks));
    if (camstate.freecam && camstate.mode != CAM_FREE) setmode(CAM_FREE);
    RunCameraDirector(ticks);
}

void RunCameraDirector(int32_t ticks)
{
    if (ticks > 29) ticks = 30;
    if (camstate.fixedcam) {
        RunFixedCamera();
        return;
    }
    switch (camstate.mode) {
    case CAM_PITCH: {
        int32_t column = clampi(camstate.batview, 0, 2);
        int32_t n = camphases.row[PHASEROW_PITCH].camera[column];
        RunScriptedCamera(n >= 0 && n < numcamdefs ? camdefs[n] : nullptr, ticks);
        break;
    }
    case CAM_FIELD1:
    case CAM_FIELD2:
    case CAM_FIELD3:
        if (lockcam())
            RunZoneCamera();
        else
            RunScriptedCamera(GetFieldingCameraDef(camstate.mode, camstate.fieldview == 3
                                                                      ? camstate.hitcam
                                                                      : camstate.fieldview),
                              ticks);
        break;
    case CAM_CUTAWAY: RunRandomCut(ticks); break;
    case CAM_SCOREBOARD: RunScoreboardCamera(); break;
    case CAM_FREE: RunFreeCamera(); break;
    case CAM_FOLLOW: RunFollowCamera(); break;
    default: break;
    }
}

void SetCameraMode(int32_t mode)
{
    if (mode > 9) mode = 0;
    if (mode == camstate.mode) return;
    camstate.mode = mode;
    camstate.redraw = 1;
    RunCameraDirector(0);
    if (lockcam()) redrawbackground();
}

void SetViewCamera(int32_t value, int32_t which)
{
    if (which > 1 || which < 0) return;
    int32_t &view = which == 0 ? camstate.batview : camstate.fieldview;
    int changed = view != value;
    view = value;
    if (which == camstate.mode && changed) {
        camstate.redraw = 1;
        redrawbackground();
    }
}

void SwitchViewCamera(int32_t value, int32_t which)
{
    if (which > 1 || which < 0) return;
    int32_t &view = which == 0 ? camstate.batview : camstate.fieldview;
    if (which == camstate.mode && view != value) camstate.redraw = 1;
    view = value;
    camstate.keycut = 1;
    camstate.pitchwas = NOPITCHVIEW;
}

void SetHitCamera(int32_t column)
{
    camstate.hitcam = clampi(column, 0, 2);
}

void SetFixedCamera(int32_t n)
{
    camstate.fixedcam = (uint8_t)n;
    camstate.redraw = 1;
    redrawbackground();
}

void EndScoreboardView()
{
    if (camstate.mode == CAM_SCOREBOARD) setmode(CAM_HOLD);
    camstate.scorewait = 0;
    scoreending = 0;
}

int32_t IsFreeCameraMode()
{
    return camstate.mode == CAM_FREE;
}

void InitCameraSystem()
{
    followcycle = 0;
    camstate.filesloaded = 0;
    camstate.scorecopied = 0;
    LoadCameraPhases();
    camstate.freecam = 0;
    camstate.scorewait = 0;
    camstate.fixedcam = 0;
    camstate.zone = 0;
    camstate.lookpoint[0] = -1440, camstate.lookpoint[1] = 0, camstate.lookpoint[2] = 1440;
    camstate.track = nullptr;
    camstate.followdist = 800;
    camstate.pitchwanted = 0;
    camstate.sparehold = 0;
    camstate.pitchwas = NOPITCHVIEW;
    camstate.fieldstage = 0;
    camstate.pitchhold = 0;
    camstate.mode = -1;
    camstate.hitcam = 1;
    if (game.demo) {
        SetViewCamera(1, 1);
        SetViewCamera(0, 0);
    } else {
        SetViewCamera(gv.fieldcam & 3, 1);
        SetViewCamera(gv.batcam > 2 ? 0 : gv.batcam, 0);
    }
    SetCamera(&scorecams[stadiumnumber()]);
    SetCameraMode(game.derbymode ? CAM_PITCH : CAM_CUTAWAY);
}

// The director has no scoreboard sequence, no score animation and no
// catcher view yet: the sequence never runs, the video board shows the
// logo, and the pitch view stays behind the pitcher.
int32_t scorecamstep;
int32_t videoboardstate;
int32_t videoboardlive;

namespace
{
void resetboard()
{
    scorecamstep = videoboardstate = videoboardlive = 0;
}
PC_RESET boardreset(resetboard);
} // namespace

int32_t CameraDirectorMode()
{
    return camstate.mode;
}
int32_t CatcherViewOn()
{
    return 0;
}

void EditorCameraPlace(CAMERA_REC *c, const int32_t *pos, int32_t yaw)
{
    c->yaw = yaw & 0xFFFF;
    c->pitch = FOLLOWPITCH;
    c->x = pos[0] + mulfix(getsin16(c->yaw), EDITORCAMDIST);
    int32_t cosine = getcos16(FOLLOWPITCH);
    c->y = cosine ? (int32_t)(-(int64_t)EDITORCAMDIST * getsin16(FOLLOWPITCH) / cosine) : 0;
    c->z = pos[2] - mulfix(getcos16(c->yaw), EDITORCAMDIST);
    c->viewx = FOLLOWVIEWX;
    c->viewy = FOLLOWVIEWY;
}

void FollowEditedFielder(const FIELD_PLAYER *fielder)
{
    if (!fielder) return;
    // Facing him from home plate's side, so that up on the stick walks him
    // away from the plate.
    int32_t x = fielder->anim.pos[0], z = fielder->anim.pos[2];
    followcam.yaw = x || z ? angle16(-(int64_t)x, z) & 0xFFFF : 0;
    SetCameraMode(CAM_FOLLOW);
}
