// The camera files on arbitrary data, one input holding the choice table
// (".pha", its 220 bytes), the parks' cameras ("scorecam.def", 2,688
// bytes) and the definitions (".def", the rest): each file's check; when
// all pass, every park camera cut to and then moved to in turn, the move
// stepped to its end, the view matrix taken at each step.
#include "matchpc.h"
#include "render/camera.h"
#include "render/camfiles.h"
#include "render/cammove.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t PHA = sizeof(CAMERA_PHASES), SCORE = SCORECAMBYTES;
    if (size > (1 << 20) || size < PHA + SCORE) return 0;
    startmatchpc();
    std::vector<uint8_t> in(data, data + size);
    const uint8_t *pha = in.data(), *score = pha + PHA, *defs = score + SCORE;
    int32_t defsize = (int32_t)(size - PHA - SCORE);
    int bad = checkcamdefs(defs, defsize) != nullptr;
    bad |= checkscorecams(score, SCORE) != nullptr;
    if (!bad) bad |= checkcamphases(pha, PHA, defsize / (int32_t)sizeof(CAMERA_DEF)) != nullptr;
    if (bad) return 0;
    CAMERA_REC cams[NUMSCORECAMS];
    std::memcpy(cams, score, sizeof cams);
    SetCamera(&cams[0]);
    MATRIX3 rotation;
    int32_t translation[3];
    for (int32_t i = 1; i < NUMSCORECAMS; i++) {
        MoveCamera(&cams[i]);
        for (int step = 0; step < 8; step++) {
            AdvanceCameraMove(64);
            GetViewMatrix(&rotation, translation);
        }
    }
    return 0;
}
