// toolfile.cpp - host file helpers of the tools.
#include "toolfile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int readhostfile(const std::string &path, std::vector<uint8_t> &data)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 0;
    }
    data.assign(std::istreambuf_iterator<char>(f), {});
    if (f.bad()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 0;
    }
    return 1;
}

int writehostfile(const std::string &path, const std::vector<uint8_t> &data)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write((const char *)data.data(), (std::streamsize)data.size());
    if (f) f.close();
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}

std::string hostbasename(const std::string &path)
{
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
