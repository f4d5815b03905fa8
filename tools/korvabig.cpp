// korvabig - builds a BIG archive or a unit file from files.
//
//   korvabig [-unit] <archive> <file>...
//
// Each member takes its file's base name; NAME=file gives it another.
#include "bigwrite.h"
#include "toolfile.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    int unit = argc > 1 && !std::strcmp(argv[1], "-unit");
    int first = 1 + unit;
    if (argc - first < 1) {
        std::fprintf(stderr, "usage: korvabig [-unit] <archive> [NAME=]<file>...\n");
        return 1;
    }
    std::vector<BIGMEMBER> members;
    for (int i = first + 1; i < argc; i++) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        BIGMEMBER m;
        m.name = eq == std::string::npos ? hostbasename(arg) : arg.substr(0, eq);
        std::string path = eq == std::string::npos ? arg : arg.substr(eq + 1);
        if (!readhostfile(path, m.data)) return 1;
        members.push_back(std::move(m));
    }
    std::vector<uint8_t> archive = unit ? writeunit(members) : writebig(members);
    if (archive.empty()) {
        std::fprintf(stderr, "korvabig: the members do not fit a unit file\n");
        return 1;
    }
    return writehostfile(argv[first], archive) ? 0 : 1;
}
