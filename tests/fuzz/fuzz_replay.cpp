// A replay file "temp0.rep" on arbitrary data, read as the viewer's L key
// reads it: a file is taken whole or refused with a message and the
// recording left as it was; one taken holds 1 to 360 frames whose figures
// stand inside their animations, and written back it makes a file of the
// same length and header (the frames' ticks clamped as they were read).
#include "matchpc.h"
#include "field/loadani.h"
#include "render/replay.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > sizeof(REPLAY_HEADER) + (REPLAYFRAMES + 1) * sizeof(REPLAY_FRAME)) return 0;
    const std::string &root = matchdrive(); // boots the PC the first time
    // Animations of 0 to 6 frames, so a frame number is checked against
    // something; the loader reads nothing else of the match.
    for (int i = 0; i < MAX_ANIMS; i++)
        animtable[i].frames = i % 7;
    putmatchfile("temp0.rep", data, size);
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    replaycount = 5;
    replaybatside = 0;
    int taken = ReadReplayFile(0);
    if (!taken) {
        if (replaycount != 5 || !replaymessage[0]) std::abort();
    } else {
        if (replaycount < 1 || replaycount > REPLAYFRAMES || replaybatside > 1) std::abort();
        for (int32_t i = 0; i < replaycount; i++) {
            const REPLAY_FRAME &f = replayframes[i];
            if (f.ticks < 1 || f.ticks > 10) std::abort();
            for (int p = 0; p < 20; p++)
                if ((f.px[p] & 1) &&
                    (f.panim[p] >= MAX_ANIMS || f.pframe[p] >= animtable[f.panim[p]].frames))
                    std::abort();
        }
        if (WriteReplayFile(1) != REPLAY_WRITTEN) std::abort();
        std::ifstream in(root + "/temp1.rep", std::ios::binary);
        std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), {});
        if (back.size() != size || std::memcmp(back.data(), data, 7) != 0) std::abort();
    }
    endinput();
    return 0;
}
