// discpbyp.cpp - the sample disc's play-by-play: every clip of the clip
// book spoken by the Flite speech synthesiser (speech.h), each an audio
// stream of 4-bit ADPCM at 11,025 Hz; the clip files of the three install
// levels with their offset tables, and the name archive of the league's
// 700 players.
#include "discpbyp.h"
#include "chunkwrite.h"
#include "leaguegen.h"
#include "pbyptext.h"
#include "soundwrite.h"
#include "speech.h"
#include "synth.h"
#include "toolfile.h"

#include "audio/clipbook.h"
#include "audio/pbyp.h"
#include "sound/adpcm.h"
#include "sound/patch.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int SPEECHRATE = 11025;
constexpr uint32_t CLIPFRAMES = 2048; // frames a data chunk
// The clips' peak: the speech voice plays at 0.95 of the speech volume over
// the crowd, the organ and the effects, which the disc levels well under
// it; the mixer's limiter holds what they add in a loud moment.
constexpr float SPEECHLEVEL = 0.9f;
// The pause between two sentences of a call (clip 0): silence, not the
// text's own " " spoken, which the synthesiser breathes and the clips'
// level would raise to a grunt as loud as the words. Each clip already
// ends in some 0.2 s of its voice dying away and silence; this makes the
// break between sentences about half a second, as a speaker leaves it.
constexpr double PAUSESECONDS = 0.3;

void put32(BYTES &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// ---- the clips' audio ----

WAVE speakclip(const std::string &text)
{
    WAVE w = saytext(SPEECHRATE, text, SPEECHLEVEL);
    return w.empty() ? silence(SPEECHRATE, 0.25) : w;
}

// One block of 4-bit ADPCM: the predictor and step index it starts from,
// then two samples a byte, high nibble first, each coded against the step
// as the player's decoder will read it.
BYTES adpcmblock(const WAVE &w, size_t at, size_t n, int32_t &pred, int32_t &index)
{
    BYTES b;
    b.push_back((uint8_t)(pred & 0xFF));
    b.push_back((uint8_t)((pred >> 8) & 0xFF));
    b.push_back((uint8_t)index);
    b.push_back(0);
    for (int i = 0; i < 4; i++)
        b.push_back(0);
    uint8_t byte = 0;
    for (size_t i = 0; i < n; i++) {
        float f = w[at + i] < -1.0f ? -1.0f : w[at + i] > 1.0f ? 1.0f : w[at + i];
        int32_t diff = (int32_t)(f * 32767.0f) - pred, step = adpcmsteps[index];
        uint32_t nib = 0;
        if (diff < 0) {
            nib = 8;
            diff = -diff;
        }
        for (uint32_t bit = 4; bit; bit >>= 1, step >>= 1)
            if (diff >= step) {
                nib |= bit;
                diff -= step;
            }
        adpcmnibble(pred, index, nib);
        if (i & 1) {
            b.push_back((uint8_t)(byte | nib));
        } else {
            byte = (uint8_t)(nib << 4);
        }
    }
    if (n & 1) b.push_back(byte);
    return b;
}

} // namespace

BYTES speechclipstream(const WAVE &w)
{
    buildadpcmtable();
    uint32_t frames = (uint32_t)w.size(), chunks = (frames + CLIPFRAMES - 1) / CLIPFRAMES;
    std::vector<CHUNKOUT> out;
    out.push_back({"SCHl", writestreampatch(2, SPEECHRATE, frames)});
    BYTES count;
    put32(count, chunks);
    out.push_back({"SCCl", count});
    int32_t pred = 0, index = 0;
    for (uint32_t at = 0; at < frames; at += CLIPFRAMES) {
        uint32_t n = frames - at < CLIPFRAMES ? frames - at : CLIPFRAMES;
        BYTES data;
        put32(data, n);
        BYTES block = adpcmblock(w, at, n, pred, index);
        data.insert(data.end(), block.begin(), block.end());
        out.push_back({"SCDl", data});
    }
    out.push_back({"SCEl", {}});
    return writechunkstream(out);
}

BYTES speakstream(const std::string &text)
{
    return speechclipstream(speakclip(text));
}

namespace
{

// Which clips an install level keeps: the maximum all; the recommended
// leaves out the pitch descriptions and the remarks on the batter's
// earlier results; the minimum also the second lead-off lists, the
// h-for-ab phrases and the final score by club.
int keptat(int level, int32_t clip)
{
    if (level >= PBYP_LEVELS - 1) return 1;
    if ((clip >= CLIP_PITCHDESC && clip < CLIP_PITCHGENERAL) ||
        (clip >= CLIP_LASTKIND && clip < CLIP_RUNNERGOING))
        return 0;
    if (level == 1) return 1;
    return !((clip >= CLIP_LEADOFF + 30 && clip < CLIP_HFORAB) ||
             (clip >= CLIP_HFORAB2 && clip < CLIP_COUNT) ||
             (clip >= CLIP_FINALHOME && clip < CLIP_SCORETIE));
}

// ---- speaking in several processes ----

// The processors this process may run on, at most 8: the disc's thousands
// of texts take most of its making, and one process speaks them on one.
int speakers()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    int n = CPU_COUNT(&set);
    return n < 1 ? 1 : n > 8 ? 8 : n;
}

// Speaks texts[share], texts[share + n], ... into the file: each clip's
// length, then the clip.
int speakshare(const std::vector<std::string> &texts, size_t share, size_t n,
               const std::string &path)
{
    BYTES out;
    for (size_t i = share; i < texts.size(); i += n) {
        BYTES clip = speakstream(texts[i]);
        put32(out, (uint32_t)clip.size());
        out.insert(out.end(), clip.begin(), clip.end());
    }
    return writehostfile(path, out);
}

// Every text spoken once, in as many processes as there are processors:
// share k of n is texts k, k + n, k + 2n, ...; a child process speaks each
// share but the first and leaves its clips in a file, and this process
// speaks the first (and any share whose child could not be started). The
// same text gives the same clip in any process (the voice's noise is
// seeded for each text), so the disc is the same however many speak.
int speakall(const std::vector<std::string> &texts, std::map<std::string, BYTES> &spoken,
             std::string &error)
{
    size_t n = (size_t)speakers();
    std::string folder = (fs::temp_directory_path() / "mkdiscXXXXXX").string();
    if (n > 1 && !mkdtemp(folder.data())) n = 1;
    auto file = [&folder](size_t share) { return folder + "/" + std::to_string(share); };
    std::vector<pid_t> children(n, 0);
    for (size_t share = 1; share < n; share++) {
        pid_t pid = fork();
        if (pid == 0) // the child leaves without the parent's exit work
            _exit(speakshare(texts, share, n, file(share)) ? 0 : 1);
        children[share] = pid > 0 ? pid : 0;
    }
    for (size_t share = 0; share < n; share++)
        if (share == 0 || !children[share])
            for (size_t i = share; i < texts.size(); i += n)
                spoken[texts[i]] = speakstream(texts[i]);
    int whole = 1;
    for (size_t share = 1; share < n; share++) {
        if (!children[share]) continue;
        int status = 0;
        BYTES out;
        if (waitpid(children[share], &status, 0) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0 || !readhostfile(file(share), out))
            whole = 0;
        size_t at = 0;
        for (size_t i = share; whole && i < texts.size(); i += n) {
            uint32_t length = 0;
            if (out.size() - at < 4) {
                whole = 0;
                break;
            }
            std::memcpy(&length, out.data() + at, 4);
            if (length > out.size() - at - 4) {
                whole = 0;
                break;
            }
            spoken[texts[i]] = BYTES(out.begin() + (long)at + 4, out.begin() + (long)(at + 4 + length));
            at += 4 + length;
        }
    }
    if (n > 1) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    if (!whole) error = "speech: a process speaking the play-by-play's texts failed";
    return whole;
}

} // namespace

int makepbypfiles(const std::string &disc, const std::string &install, std::string &error,
                  void (*progress)(const char *stage))
{
    if (!speechready(error)) return 0;
    const fs::path folder = fs::path(disc) / "pbypdata";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A text is spoken once: the same words give the same clip, and a
    // quarter of the disc's texts come again (the clips' shared phrases, the
    // players' first and last names). Every text of the book and of the
    // names is spoken first, all at once.
    std::vector<DB_PLAYER> league = makeleague();
    std::vector<std::string> texts;
    {
        std::map<std::string, int> seen;
        auto want = [&](const std::string &text) {
            if (seen.emplace(text, 1).second) texts.push_back(text);
        };
        for (int32_t c = 0; c <= CLIPBOOKLAST; c++)
            if (std::string text = cliptext(c); !text.empty()) want(text);
        for (int n = 1; n <= NAMEPLAYERS; n++)
            for (int form = 1; form <= 3; form++)
                want(nametext((size_t)n - 1 < league.size() ? league[(size_t)n - 1].name : "", form));
    }
    if (progress) progress("the play-by-play's clips and the players' names, spoken");
    std::map<std::string, BYTES> spoken;
    if (!speakall(texts, spoken, error)) return 0;
    auto say = [&spoken](const std::string &text) -> const BYTES & { return spoken[text]; };
    // Every clip of the book once; each level takes its share.
    if (progress) progress("the play-by-play's clips in pbypdata/");
    std::map<int32_t, BYTES> clips;
    for (int32_t c = 0; c <= CLIPBOOKLAST; c++) {
        std::string text = cliptext(c);
        if (c == CLIP_PAUSE)
            clips[c] = speechclipstream(silence(SPEECHRATE, PAUSESECONDS));
        else if (!text.empty())
            clips[c] = say(text);
    }
    BYTES head = speechclipstream(silence(SPEECHRATE, 0.1));
    const int32_t entries = CLIPBOOKLAST + 2;
    static const char *const bigs[PBYP_LEVELS] = {"minpbyp.big", "recpbyp.big", "maxpbyp.big"};
    static const char *const offs[PBYP_LEVELS] = {"minpbyp.off", "recpbyp.off", "maxpbyp.off"};
    for (int level = 0; level < PBYP_LEVELS; level++) {
        BYTES big = head, off;
        std::vector<int32_t> table((size_t)entries, -1);
        for (const auto &[c, bytes] : clips) {
            if (!keptat(level, c)) continue;
            table[(size_t)c + 1] = (int32_t)big.size();
            big.insert(big.end(), bytes.begin(), bytes.end());
        }
        table[0] = (int32_t)big.size();
        for (int32_t v : table)
            put32(off, (uint32_t)v);
        if (!writehostfile((folder / bigs[level]).string(), big) ||
            !writehostfile((folder / offs[level]).string(), off)) {
            error = (folder / bigs[level]).string() + ": cannot write";
            return 0;
        }
        // The sample install holds the recommended level.
        if (level == 1 && (!writehostfile((fs::path(install) / "pbypdata.big").string(), big) ||
                           !writehostfile((fs::path(install) / "pbypdata.off").string(), off))) {
            error = install + "/pbypdata.big: cannot write";
            return 0;
        }
    }
    // The name archive: a word not read, then each player's three offsets,
    // then the end.
    if (progress) progress("the players' spoken names in pbypdata/");
    BYTES names, table;
    put32(table, 0);
    for (int n = 1; n <= NAMEPLAYERS; n++) {
        std::string name = (size_t)n - 1 < league.size() ? league[(size_t)n - 1].name : "";
        for (int form = 1; form <= 3; form++) {
            put32(table, (uint32_t)names.size());
            const BYTES &clip = say(nametext(name, form));
            names.insert(names.end(), clip.begin(), clip.end());
        }
    }
    put32(table, (uint32_t)names.size());
    if (!writehostfile((folder / "players.big").string(), names) ||
        !writehostfile((folder / "players.off").string(), table)) {
        error = (folder / "players.big").string() + ": cannot write";
        return 0;
    }
    return 1;
}
