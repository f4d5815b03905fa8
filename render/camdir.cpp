// camdir.cpp - the camera director's view choices. Until the cameras that
// follow them are in the program, a choice is only kept.
#include "render/camdir.h"
#include "pc/machine.h"

int32_t batview;
int32_t fieldview;
int32_t camowncut;

namespace
{
void resetcamdir() { batview = fieldview = camowncut = 0; }
PC_RESET camdirreset(resetcamdir);
} // namespace

void SetViewCamera(int32_t value, int32_t which)
{
    if (which == 0) batview = value;
    if (which == 1) fieldview = value;
}

void SwitchViewCamera(int32_t value, int32_t which)
{
    SetViewCamera(value, which);
}
