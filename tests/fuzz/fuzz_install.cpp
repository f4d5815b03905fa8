// The installer's tables on arbitrary data: the first byte picks the file
// the rest replaces ("instdatz.dat", "minfegfx.dat", "recfegfx.dat",
// "pbypdata\pbypinfo.dat" or "lengths.dat"); the others are a small disc's
// own. The installer reads them as its options screen does and works out
// the size of every install type and play-by-play level; a damaged table
// is refused with its name, and no size comes out negative.
#include "matchpc.h"
#include "install/instdata.h"
#include "install/state.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const char *const FILES[] = {"instdatz.dat", "minfegfx.dat", "recfegfx.dat",
                             "pbypdata/pbypinfo.dat", "lengths.dat"};

std::vector<uint8_t> text(const std::string &s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

template <typename T> std::vector<uint8_t> words(const std::vector<T> &w)
{
    const uint8_t *p = (const uint8_t *)w.data();
    return std::vector<uint8_t>(p, p + w.size() * sizeof(T));
}

// The small disc: two files in each group, and the required files.
std::vector<uint8_t> table(int file)
{
    switch (file) {
    case 0: {
        std::string s;
        for (int g = 0; g < INSTALLGROUPS; g++)
            s += "FILE" + std::to_string(g) + "A.DAT\r\nFILE" + std::to_string(g) + "B.DAT\r\n\r\n";
        return text(s);
    }
    case 1: return text("MAIN.FSH\r\n");
    case 2: return text("MAIN.FSH\r\nTEAM.FSH\r\n");
    case 3: return words(std::vector<int32_t>{1000, 2000, 3000, 100, 200, 300});
    default: {
        std::vector<int32_t> lengths;
        for (int list = 0; list <= INSTALLGROUPS; list++)
            lengths.insert(lengths.end(), {1234, 70000, 0});
        return words(lengths);
    }
    }
}

// What the tables left on the PC given back and their records as a new PC
// has them, so that the next input needs no new PC: every name block (a
// name a full memory kept out leaves a gap, so each list is walked to its
// limit), the length table, the sizes and the front-end lists.
void cleartables()
{
    for (int g = 0; g < INSTALLGROUPS; g++)
        for (int k = 0; k <= grouprows[g].limit; k++)
            if (char *&name = installgroups[g].names[k]) {
                freemem(name);
                name = nullptr;
            }
    if (length_table) freemem(length_table);
    length_table = nullptr;
    length_words = 0;
    for (int g = 0; g < INSTALLGROUPS; g++)
        installgroups[g].chosen = 0;
    std::memset(fegfx_min, 0, sizeof fegfx_min);
    std::memset(fegfx_rec, 0, sizeof fegfx_rec);
    fegfx_min_count = fegfx_rec_count = 0;
    for (int i = 0; i < 3; i++)
        pbyp_big[i] = pbyp_off[i] = 0;
    cluster_size = 0;
    install_rest = 0;
    install_type = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536) return 0;
    matchdrive(); // boots the PC the first time
    int pick = data[0] % 5;
    for (int f = 0; f < 5; f++) {
        std::vector<uint8_t> bytes = f == pick ? std::vector<uint8_t>(data + 1, data + size) : table(f);
        putmatchfile(FILES[f], bytes.data(), bytes.size());
    }
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    reverse_mode = 0;
    read_install_data();
    if (!exitcode) prepare_install();
    if (!exitcode) {
        for (uint8_t type = 1; type <= 3; type++) {
            install_type = type;
            if (calc_install_size(0) < 0 || calc_install_size(1) < 0) std::abort();
            fegfx_wanted("MAIN.FSH");
        }
        for (int level = 0; level <= 3; level++)
            if (calc_pbyp_size(level) < 0) std::abort();
    }
    // The name lists live in the PC's memory: given back here, and the
    // input's end makes sure nothing else was left (else a new PC).
    cleartables();
    if (!exitcode && (matchmemoryheld() != matchinputheld || matchnexthandle() != matchfreehandle))
        exitcode = 1;
    endinput();
    return 0;
}
