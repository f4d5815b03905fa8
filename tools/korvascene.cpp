// korvascene - draws the scripted match scenes through the game's frame
// render on a headless PC, as PNG pictures of the screen.
//
//   korvascene folder prefix [frames]
//
// folder holds the disc's stad/ and art/ folders (mkdisc's disc folder).
// For each scene (pitch, flyball, plate) and each display mode (320x200,
// 640x480) the scene is played frame by frame; the frames listed (default
// 0, 12 and 23) are written as prefix-scene-WxH-NN.png, and each frame's
// screen hash is printed. Then the play at the plate is recorded and its
// middle frame shown again as the replay viewer shows it, under the VCR
// remote with the forward key held (prefix-replay-WxH.png; the disc folder's
// art/vcr.qfs). Exit code 1 when a picture cannot be written.
#include "scenes.h"
#include "toolargs.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "viewerpc.h"
#include "field/input.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/replay.h"
#include "game/game.h"
#include "instdat/install.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

int main(int argc, char **argv)
{
    const char *usage = "usage: korvascene folder prefix [frames]\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc < 3) {
        toolusage(usage);
        return 1;
    }
    std::set<int> wanted;
    for (int i = 3; i < argc; i++) {
        long frame;
        if (!toolnumber(argv[i], 0, SCENEFRAMES - 1, &frame)) {
            std::fprintf(stderr, "korvascene: %s: expected a frame from 0 to %d\n", argv[i],
                         SCENEFRAMES - 1);
            return 1;
        }
        wanted.insert((int)frame);
    }
    if (!toolfolder(argv[1])) return 1;
    if (wanted.empty()) wanted = {0, SCENEFRAMES / 2, SCENEFRAMES - 1};

    int status = 0;
    for (int mode = 0; mode < 2; mode++) {
        startviewerpc(argv[1]);
        openscenes(mode);
        for (int scene = 0; scene < NUMSCENES; scene++) {
            for (int frame = 0; frame < SCENEFRAMES; frame++) {
                posescene(scene, frame);
                drawsceneframe();
                uint64_t hash = screenhash();
                std::printf("%s %dx%d frame %2d  %016" PRIx64 "\n", scenenames[scene],
                            dispwidths[mode], dispheights[mode], frame, hash);
                if (!wanted.count(frame)) continue;
                char name[64];
                std::snprintf(name, sizeof name, "-%s-%dx%d-%02d.png", scenenames[scene],
                              dispwidths[mode], dispheights[mode], frame);
                if (!writescreenpng(argv[2] + std::string(name))) status = 1;
            }
        }
        StartReplayRecording();
        for (int frame = 0; frame < SCENEFRAMES; frame++) {
            posescene(SCENE_PLATE, frame);
            RecordReplayFrame(0);
        }
        game.replaying = 2;
        game.inreplay = 1;
        ChooseFollowObject(POS_C);
        RestoreReplayFrame(SCENEFRAMES / 2);
        inputbytes.effective[0] = INPUT_BUTTON1;
        RenderFrame();
        DrawVcrPanel();
        PresentFrame();
        char name[64];
        std::snprintf(name, sizeof name, "-replay-%dx%d.png", dispwidths[mode], dispheights[mode]);
        if (!writescreenpng(argv[2] + std::string(name))) status = 1;
        closescenes();
        pcstop();
    }
    return status;
}
