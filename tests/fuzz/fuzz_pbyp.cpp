// The play-by-play's tables on arbitrary data: an even first byte makes the
// rest the installed offset table "pbypdata.off", an odd one the disc's
// name archive table "players.off", the other file being a sound one. The
// table is checked against the clip file as the match start checks it and
// the rosters' name clips are copied as it copies them: the clip file never
// grows past its fixed part and the names it can take, its fixed part (the
// clips the table lists) is never written, and no entry left in the table
// points outside it.
#include "matchpc.h"
#include "audio/pbyp.h"
#include "cmn/cdstream.h"
#include "cmn/files.h"
#include "game/game.h"
#include "instdat/install.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{

constexpr int32_t FIXEDPART = 4000; // bytes of clips before the names
constexpr int32_t CLIPBYTES = 40;   // a clip: a data chunk and the end chunk
constexpr int32_t NAMEBYTES = 90;   // of each player's three clips
constexpr int32_t TABLEWORDS = NAMECLIP3 + NAMEPLAYERS + 2;

std::vector<uint8_t> words(const std::vector<int32_t> &w)
{
    return std::vector<uint8_t>((const uint8_t *)w.data(), (const uint8_t *)(w.data() + w.size()));
}

// A sound offset table: each clip of the fixed part listed by every
// hundredth entry, entry 0 its end.
std::vector<uint8_t> soundtable()
{
    std::vector<int32_t> w(TABLEWORDS, -1);
    w[0] = FIXEDPART;
    for (int32_t e = 1; e < NAMECLIP1; e += 10)
        w[(size_t)e] = e / 10 * CLIPBYTES % FIXEDPART;
    return words(w);
}

// The fixed part: clips of a data chunk and an end chunk back to back.
std::vector<uint8_t> fixedclips()
{
    std::vector<uint8_t> big;
    for (int32_t at = 0; at < FIXEDPART; at += CLIPBYTES)
        for (const STREAM_CHUNK head : {STREAM_CHUNK{streamchunkid("SCDl"), CLIPBYTES - 8},
                                        STREAM_CHUNK{CHUNK_LASTOFFILE, 8}}) {
            const uint8_t *p = (const uint8_t *)&head;
            big.insert(big.end(), p, p + sizeof head);
            big.resize(big.size() + (size_t)head.size - sizeof head, 0x11);
        }
    return big;
}

// A sound name table: a word not read, three clips of 30 bytes a player.
std::vector<uint8_t> soundnames()
{
    std::vector<int32_t> w{0};
    for (int32_t n = 0; n <= 3 * NAMEPLAYERS; n++)
        w.push_back(n * NAMEBYTES / 3);
    return words(w);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    std::vector<uint8_t> input(data + 1, data + size);
    std::vector<uint8_t> table = data[0] % 2 == 0 ? input : soundtable();
    std::vector<uint8_t> names = data[0] % 2 == 1 ? input : soundnames();
    putmatchfile("PBYPDATA.OFF", table.data(), table.size());
    static const std::vector<uint8_t> big = fixedclips();
    putmatchfile("PBYPDATA.BIG", big.data(), big.size());
    putmatchfile("PBYPDATA/PLAYERS.OFF", names.data(), names.size());
    std::vector<uint8_t> clips((size_t)(NAMEPLAYERS * NAMEBYTES), 0x22);
    putmatchfile("PBYPDATA/PLAYERS.BIG", clips.data(), clips.size());
    cddrive = 3; // the name archive on C:
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    for (int t = 0; t < 2; t++)
        for (int s = 0; s < ROSTERSIZE; s++)
            game.speechnum[t][s] = (int16_t)(t * 300 + s * 29 - 20);
    int32_t bytes = (int32_t)(table.size() / 4 * 4);
    if (bytes >= 4) {
        pbyptable = (int32_t *)reservememadr("pbypdata", bytes, 0);
        std::memcpy(pbyptable, table.data(), (size_t)bytes);
        pbypcount = bytes / 4;
        if (CheckSpeechTable(pbyptable, pbypcount, FIXEDPART) && exitcode == 0) PatchNameClips();
        int32_t now = (int32_t)std::filesystem::file_size(std::filesystem::path(matchdrive()) /
                                                          "PBYPDATA.BIG");
        // Entry 0 inside the file, and at most fifty players' clips of at
        // most NAMECLIPMAX bytes each after it.
        if (now > FIXEDPART + 2 * ROSTERSIZE * NAMECLIPMAX) std::abort();
        std::vector<uint8_t> after(FIXEDPART);
        int32_t h, o, n;
        if (!openhandlequiet("C:\\PBYPDATA.BIG", &h, &o, &n)) std::abort();
        readhandle(h, after.data(), FIXEDPART);
        closehandle(h);
        // The file's own table lets nothing be written before its end; an
        // input table neither a byte before its entry 0 nor any of the
        // clips it lists (the whole of each clip that starts where an
        // entry points).
        int32_t entry0 = FIXEDPART;
        std::vector<int32_t> listed;
        if (data[0] % 2 == 0) {
            std::memcpy(&entry0, table.data(), 4);
            for (size_t at = 4; at + 4 <= table.size(); at += 4) {
                int32_t v;
                std::memcpy(&v, table.data() + at, 4);
                if (v >= 0 && v < FIXEDPART && v % CLIPBYTES == 0) listed.push_back(v);
            }
        }
        for (int32_t i = 0; i < FIXEDPART; i++)
            if (after[(size_t)i] != big[(size_t)i] && i < entry0) std::abort();
        for (int32_t v : listed)
            if (!std::equal(big.begin() + v, big.begin() + v + CLIPBYTES, after.begin() + v))
                std::abort();
        for (int32_t e = 1; exitcode == 0 && e < pbypcount; e++)
            if (pbyptable[e] < -1 || pbyptable[e] >= now) std::abort();
        if (pbyptable) freemem(pbyptable);
        pbyptable = nullptr;
        pbypcount = 0;
    }
    endinput();
    return 0;
}
