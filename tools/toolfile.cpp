// toolfile.cpp - host file helpers of the tools.
#include "toolfile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

int readhostfile(const std::string &path, std::vector<uint8_t> &data)
{
    // A folder opens as a stream whose end lies at an offset of its own
    // file system (near 2^63 on ext4): the read below would ask for that.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "cannot read %s: a folder, not a file\n", path.c_str());
        return 0;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 0;
    }
    // The size first, so the bytes come in one read into a buffer of that
    // size, not a byte at a time into one grown and copied as they come
    // (the disc's writer reads its whole disc back this way). What a file
    // that grew meanwhile has beyond that size follows as before.
    data.clear();
    f.seekg(0, std::ios::end);
    std::streamoff size = f.tellg();
    f.seekg(0, std::ios::beg);
    if (f && size > 0) {
        data.resize((size_t)size);
        f.read((char *)data.data(), size);
        data.resize((size_t)f.gcount());
    }
    f.clear(f.rdstate() & std::ios::badbit);
    data.insert(data.end(), std::istreambuf_iterator<char>(f), {});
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
