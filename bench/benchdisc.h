// benchdisc.h - the sample disc and install folder a bench plays on: a
// copy of the one the test run made (KORVA_SAMPLEDISC, when its mark says
// it is whole), which takes a moment, or else one made by the disc
// generator, which takes seconds (a minute under the sanitizers).
#pragma once
#include "disc.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline bool benchdisc(const std::string &disc, const std::string &install, std::string &error)
{
    namespace fs = std::filesystem;
    const char *made = std::getenv("KORVA_SAMPLEDISC");
    std::error_code ec;
    if (made && *made && fs::exists(fs::path(made) / "made", ec)) {
        fs::create_directories(disc, ec);
        if (!ec) fs::create_directories(install, ec);
        if (!ec) fs::copy(fs::path(made) / "disc", disc, fs::copy_options::recursive, ec);
        if (!ec) fs::copy(fs::path(made) / "install", install, fs::copy_options::recursive, ec);
        if (!ec) return true;
        error = "the sample disc could not be copied from " + std::string(made) + ": " + ec.message();
        return false;
    }
    return makedisc(disc, install, error);
}
