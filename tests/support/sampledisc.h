// sampledisc.h - the sample disc and its install folder as mkdisc makes
// them, made once a test program: under the sanitizers a disc takes seconds
// to make, and most tests only read it. A ctest run makes it once for all
// its test programs (the sampledisc fixture) and names the folder holding
// disc/ and install/ in KORVA_SAMPLEDISC; a folder without the mark "made"
// written after both is not taken.
#pragma once
#include "disc.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

struct SAMPLEDISC {
    std::string disc, install; // empty until made
    std::string error;         // why it could not be made
    std::string ownfolder;     // made by this program: removed at its end
    pid_t maker = 0;           // the process that made ownfolder
    // A death test's child leaves through exit(), which runs this too: only
    // the process that made the folder removes it, for the parent's cases
    // after it still read the disc.
    ~SAMPLEDISC()
    {
        std::error_code ec;
        if (!ownfolder.empty() && maker == getpid()) std::filesystem::remove_all(ownfolder, ec);
    }
};

inline const SAMPLEDISC &sampledisc()
{
    namespace fs = std::filesystem;
    static SAMPLEDISC made;
    static int tried = 0;
    if (tried) return made;
    tried = 1;
    const char *shared = std::getenv("KORVA_SAMPLEDISC");
    std::error_code ec;
    if (shared && *shared && fs::is_regular_file(fs::path(shared) / "made", ec)) {
        made.disc = (fs::path(shared) / "disc").string();
        made.install = (fs::path(shared) / "install").string();
        return made;
    }
    std::string folder = (fs::temp_directory_path() / "korvadiscXXXXXX").string();
    if (!mkdtemp(folder.data())) {
        made.error = "cannot make a folder like " + folder;
        return made;
    }
    made.ownfolder = folder;
    made.maker = getpid();
    if (!makedisc(folder + "/disc", folder + "/install", made.error)) return made;
    made.disc = folder + "/disc";
    made.install = folder + "/install";
    return made;
}

// A copy of the sample disc's folder from (disc or install) at to, which a
// test may change: 1 when copied, or 0 with the reason in error.
inline int copysampledisc(const std::string &from, const std::string &to, std::string &error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + from + " to " + to + ": " + ec.message();
        return 0;
    }
    return 1;
}
