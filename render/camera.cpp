// camera.cpp - the current camera and the cut to a camera record.
#include "camera.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/fastproj.h"
#include "cmn/init.h"
#include "shell/game.h"

const CAMERA_REC initialcamera = {0, 0, 0, 0, 0, DEFAULTVIEWX, DEFAULTVIEWY, 0, 0, 0, 0, 0};

CAMERA_REC curcamera;
CAMERA_REC targetcamera;
int32_t camtransition = -1;
int32_t cameraready;

namespace
{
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
    if (r->viewx != curcamera.viewx) {
        // A half-angle this small has no usable focal length; the record is
        // still taken, the projection stays as it was.
        if (r->viewx < 1000 || r->viewy < 1000) {
            printdebug("Bad view   stad:%d\n", game.stadium);
        } else {
            setprojectp(r->viewx / 64, r->viewy / 64, sysconfig.screenwidth,
                        sysconfig.screenheight);
            setprojectcentre(0, 0);
            initfastproject();
        }
    }
    targetcamera = *r;
    curcamera = targetcamera;
    camtransition = -1;
}

void InitCamera()
{
    curcamera = initialcamera;
    targetcamera = initialcamera;
    camtransition = -1;
    cameraready = 1;
}
