// An audio stream (".ASF") on arbitrary data, played as the menus play a
// music track: read from drive C: through a CD stream's ring, the player
// opened on it, the streamed voice started and the stream serviced each
// tick until the voice ends, for at most two seconds of the PC's clock
// (the drive answers at once, as a hard disk does).
// A stream is played or refused; nothing reads outside the ring, and the
// player and the stream are closed and given back either way.
#include "soundpc.h"
#include "cmn/cdstream.h"
#include "cmn/memman.h"

#include <cstdint>
#include <cstdlib>

namespace
{

constexpr int32_t RING = 200000, READ = 4096, PREFILL = 50, PREFILLTICKS = 200, FPS = 15;
constexpr int32_t TICKS = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1048576) return 0;
    startsoundpc();
    putmatchfile("track.asf", data, size);
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    streamseekbudget = 0;
    STREAM_CONTEXT *stream = createstream(RING, READ, MB_HIGH);
    if (!stream) std::abort();
    playstream(stream, "track.asf");
    int32_t taken = exitcode ? -1 : openaudiostream(stream, PREFILL, PREFILLTICKS, RING, 0);
    if (taken >= 0) {
        int32_t voice = playaudiostream(FPS);
        for (int32_t tick = 0; voice >= 0 && tick < TICKS && !exitcode && !sounddone(voice); tick++) {
            for (int i = 0; i < 31 && audiostreamlevel() < 90; i++)
                serviceaudiostream();
            runsoundticks(1);
        }
        if (voice >= 0) stopsound(voice);
        closeaudiostream();
    }
    if (!exitcode) delstream(stream);
    endinput();
    return 0;
}
