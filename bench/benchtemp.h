// benchtemp.h - the temporary folder of one bench process: made by mkdtemp
// under the system's temporary folder the first time it is asked for, and
// removed whole when the process ends. Two runs of a bench at once each
// write, read and remove only their own.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct BENCHTEMP {
    std::filesystem::path path;
    ~BENCHTEMP()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// The folder, named after prefix (the bench's name) and a unique ending;
// empty, with a line on stderr, when none could be made.
inline const std::filesystem::path &benchtemp(const char *prefix)
{
    static BENCHTEMP folder;
    if (!folder.path.empty()) return folder.path;
    std::string name = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (mkdtemp(name.data()))
        folder.path = name;
    else
        std::fprintf(stderr, "%s: no temporary folder could be made like %s\n", prefix, name.c_str());
    return folder.path;
}
