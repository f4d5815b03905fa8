// cammove.cpp - the camera's moves between records, the view it gives the
// projection and the sprite transform, and the viewing octant.
#include "cammove.h"
#include "camfiles.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/init.h"
#include "cmn/matrix.h"
#include "field/input.h"

HERMITE movecurves[NUMMOVECURVES];
int32_t movedistance;
const int32_t keeplock[3] = {};
const int32_t *camposlock;
const int32_t *camaimlock;

namespace
{

// Sectors of 2048 yaw units; -1 is a boundary sector that keeps the octant
// the camera had, so that a camera resting on a boundary does not flicker.
const int8_t OCTANTS[32] = {7, 7, -1, 0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1, 3,
                            3, 3, -1, 4, 4, 4, -1, 5, 5, 5, -1, 6, 6, 6, -1, 7};

void resetcammove()
{
    for (HERMITE &h : movecurves)
        h = HERMITE{};
    movedistance = 0;
    camposlock = camaimlock = nullptr;
}
PC_RESET cammovereset(resetcammove);

int32_t *component(CAMERA_REC &c, int32_t curve)
{
    switch (curve) {
    case MOVE_X: return &c.x;
    case MOVE_Y: return &c.y;
    case MOVE_Z: return &c.z;
    case MOVE_YAW: return &c.yaw;
    case MOVE_PITCH: return &c.pitch;
    case MOVE_VIEWX: return &c.viewx;
    default: return &c.viewy;
    }
}

// The rate word of a positional or angular curve; the view angles have none.
int32_t *rateof(CAMERA_REC &c, int32_t curve)
{
    switch (curve) {
    case MOVE_X: return &c.xrate;
    case MOVE_Y: return &c.yrate;
    case MOVE_Z: return &c.zrate;
    case MOVE_YAW: return &c.yawrate;
    case MOVE_PITCH: return &c.pitchrate;
    default: return nullptr;
    }
}

// The low 16 bits as a signed angle -32767..32768.
int32_t signedangle(int32_t a)
{
    a &= 0xFFFF;
    return a > 32768 ? a - 65536 : a;
}

void unwrapangles(int32_t *cur, int32_t *target)
{
    *cur = signedangle(*cur);
    *target = signedangle(*target);
    if (*target - *cur > 32768) *target -= 65536;
    if (*target - *cur < -32768) *target += 65536;
}

void reproject(int32_t viewx, int32_t viewy)
{
    setprojectp(viewx / 64, viewy / 64, sysconfig.screenwidth, sysconfig.screenheight);
    setprojectcentre(0, 0);
    initfastproject();
}

void evaluatemove()
{
    int32_t viewx = curcamera.viewx, viewy = curcamera.viewy;
    for (int32_t i = 0; i < NUMMOVECURVES; i++) {
        const int32_t *mask = i <= MOVE_Z ? camposlock : i <= MOVE_PITCH ? camaimlock : nullptr;
        int32_t flag = i <= MOVE_Z ? i : i - MOVE_YAW;
        if (mask && !mask[flag]) continue;
        *component(curcamera, i) = HermiteValue(movecurves[i], camtransition);
    }
    // The curve swings out along its ends' rates, by up to 4/27 of a rate
    // (some 150,000 for the largest a file may give): the camera stays
    // where the frame render can measure the stands from it.
    holdcamerainreach(&curcamera);
    if (curcamera.viewx == viewx && curcamera.viewy == viewy) return;
    if (curcamera.viewx < 1000 || curcamera.viewy < 1000)
        printdebug("Bad view 2\n");
    else
        reproject(curcamera.viewx, curcamera.viewy);
}

} // namespace

int32_t mulfix(int32_t a, int32_t b)
{
    int64_t p = (int64_t)a * b;
    return (int32_t)((p >> 16) + ((p >> 15) & 1));
}

HERMITE HermiteCoefficients(int32_t p0, int32_t p1, int32_t m0, int32_t m1)
{
    // The ends lie within the cameras' reach (the files are checked); the
    // rates the follow gives are held where three times the cubic's terms
    // fit 32 bits.
    m0 = m0 < -MAXCAMRATE ? -MAXCAMRATE : m0 > MAXCAMRATE ? MAXCAMRATE : m0;
    m1 = m1 < -MAXCAMRATE ? -MAXCAMRATE : m1 > MAXCAMRATE ? MAXCAMRATE : m1;
    HERMITE h;
    h.c3 = 2 * p0 - 2 * p1 + m0 + m1;
    h.c2 = -3 * p0 + 3 * p1 - 2 * m0 - m1;
    h.c1 = m0;
    h.c0 = p0;
    return h;
}

int32_t HermiteValue(const HERMITE &h, int32_t t)
{
    return mulfix(mulfix(mulfix(h.c3, t) + h.c2, t) + h.c1, t) + h.c0;
}

int32_t HermiteSlope(const HERMITE &h, int32_t t)
{
    return mulfix(mulfix(3 * h.c3, t) + 2 * h.c2, t) + h.c1;
}

int32_t MoveCamera(const CAMERA_REC *r)
{
    // The first seven words say where the camera goes; the rates alone do
    // not restart a move. The angles are compared as angles: a target
    // above 32768 is held unwrapped below 0 once the move has started.
    if (((r->yaw ^ targetcamera.yaw) & 0xFFFF) == 0 &&
        ((r->pitch ^ targetcamera.pitch) & 0xFFFF) == 0 && r->x == targetcamera.x &&
        r->y == targetcamera.y && r->z == targetcamera.z && r->viewx == targetcamera.viewx &&
        r->viewy == targetcamera.viewy)
        return movedistance;
    targetcamera = *r;
    int32_t start[NUMMOVECURVES] = {};
    for (int32_t i = 0; i < NUMMOVECURVES; i++) {
        int32_t *rate = rateof(curcamera, i);
        if (camtransition == -1) {
            start[i] = rate ? *rate : 0;
        } else {
            start[i] = HermiteSlope(movecurves[i], camtransition);
            if (rate) *rate = start[i];
        }
    }
    unwrapangles(&curcamera.yaw, &targetcamera.yaw);
    unwrapangles(&curcamera.pitch, &targetcamera.pitch);
    for (int32_t i = 0; i < NUMMOVECURVES; i++) {
        const int32_t *end = rateof(targetcamera, i);
        movecurves[i] = HermiteCoefficients(*component(curcamera, i), *component(targetcamera, i),
                                            start[i], end ? *end : 0);
    }
    camtransition = 0;
    VECTOR3 d = {targetcamera.x - curcamera.x, targetcamera.y - curcamera.y,
                 targetcamera.z - curcamera.z};
    movedistance = (int32_t)getlength3(&d);
    return movedistance;
}

void AdvanceCameraMove(int32_t n)
{
    if (camtransition == -1) return;
    int64_t t = (int64_t)camtransition + (int64_t)n * 256;
    if (t >= 65536) {
        CAMERA_REC landing = targetcamera;
        SetCamera(&landing);
        return;
    }
    // A negative step would run the curve backwards; the move only goes on.
    camtransition = t < 0 ? 0 : (int32_t)t;
    evaluatemove();
}

int32_t GetCameraTransition()
{
    return camtransition;
}

void SetCameraMoveLocks(const int32_t *position, const int32_t *aim)
{
    if (position != keeplock) camposlock = position;
    if (aim != keeplock) camaimlock = aim;
}

int32_t UpdateCameraOctant()
{
    int32_t sector = ((curcamera.yaw & 0xFFFE) & 0xFFFF) / 2048;
    int32_t value = OCTANTS[sector];
    if (value == -1) value = camoctant != -1 ? camoctant : OCTANTS[sector == 0 ? 31 : sector - 1];
    camoctant = value;
    return camoctant;
}
