// camera.cpp - the current camera and the cut to a camera record.
#include "camera.h"
#include "camfiles.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/fastproj.h"
#include "cmn/init.h"
#include "cmn/matrix.h"
#include "game/game.h"

#include <initializer_list>

const CAMERA_REC initialcamera = {0, 0, 0, 0, 0, DEFAULTVIEWX, DEFAULTVIEWY, 0, 0, 0, 0, 0};

CAMERA_REC curcamera;
CAMERA_REC targetcamera;
int32_t camtransition = -1;
int32_t cameraready;

namespace
{
// Clears both records to all zeros, so viewx is 0 and the first SetCamera with a real view always
// sets the projection. cameraready stays 0 until InitCamera runs.
void resetcamera()
{
    curcamera = targetcamera = CAMERA_REC{};
    camtransition = -1;
    cameraready = 0;
}
PC_RESET camerareset(resetcamera);
} // namespace

void SetCamera(const CAMERA_REC *r)
{
    // The projection is rebuilt only when viewx changes. A record that changes viewy alone keeps
    // the old projection.
    if (r->viewx != curcamera.viewx) {
        // A half-angle this small has no usable focal length; the record is
        // still taken, the projection stays as it was.
        if (r->viewx < 1000 || r->viewy < 1000) {
            printdebug("Bad view   stad:%d\n", game.stadium);
        } else {
            // Half-angles reach setprojectp divided by 64; for example, the default 6007 by 4551
            // becomes 93 by 71.
            setprojectp(r->viewx / 64, r->viewy / 64, sysconfig.screenwidth,
                        sysconfig.screenheight);
            setprojectcentre(0, 0);
            initfastproject();
        }
    }
    targetcamera = *r;
    // The position is held in reach before curcamera takes it, so both records agree. Setting
    // camtransition to -1 drops any running move's curves.
    holdcamerainreach(&targetcamera);
    curcamera = targetcamera;
    camtransition = -1;
}

void holdcamerainreach(CAMERA_REC *c)
{
    for (int32_t *v : {&c->x, &c->y, &c->z})
        *v = *v < -MAXCAMREACH ? -MAXCAMREACH : *v > MAXCAMREACH ? MAXCAMREACH : *v;
}

void InitCamera()
{
    curcamera = initialcamera;
    targetcamera = initialcamera;
    camtransition = -1;
    cameraready = 1;
}

int32_t IsCameraReady()
{
    return cameraready;
}

void SetCameraProjection(int32_t viewx, int32_t viewy, int32_t width, int32_t height)
{
    setprojectp(viewx / 64, viewy / 64, width, height);
}

void GetViewMatrix(MATRIX3 *rotation, int32_t *translation)
{
    MATRIX3 yaw, pitch;
    // Only the low 16 bits of each angle are used, so an angle a move left unwrapped below 0 gives
    // the same turn; for example, -1 becomes 65535.
    makeyrot16(&yaw, curcamera.yaw & 0xFFFF);
    makexrot16(&pitch, curcamera.pitch & 0xFFFF);
    mulmatrix(&yaw, &pitch, rotation);
    translation[0] = -curcamera.x;
    translation[1] = -curcamera.y;
    translation[2] = -curcamera.z;
}
