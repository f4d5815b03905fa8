// korvabig - builds a BIG archive or a unit file from files.
//
//   korvabig [-unit] <archive> <file>...
//
// Each member takes its file's base name; NAME=file gives it another. An
// archive is made only of one member or more, all read first.
#include "bigwrite.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>
#include <cstring>

namespace
{

const char USAGE[] = "usage: korvabig [-unit] <archive> [NAME=]<file>...\n";
const TOOLFLAG flags[] = {{"-unit", 0}, {nullptr, 0}};

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 1;
    int unit = 0;
    std::vector<const char *> args;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "-unit"))
            unit = 1;
        else
            args.push_back(argv[i]);
    }
    // An archive of no members would be written over whatever the name held.
    if (args.size() < 2) {
        toolusage(USAGE);
        return 1;
    }
    std::vector<BIGMEMBER> members;
    for (size_t i = 1; i < args.size(); i++) {
        std::string arg = args[i];
        size_t eq = arg.find('=');
        BIGMEMBER m;
        m.name = eq == std::string::npos ? hostbasename(arg) : arg.substr(0, eq);
        std::string path = eq == std::string::npos ? arg : arg.substr(eq + 1);
        if (!toolinputfile(path.c_str()) || !readhostfile(path, m.data)) return 1;
        members.push_back(std::move(m));
    }
    std::vector<uint8_t> archive = unit ? writeunit(members) : writebig(members);
    if (archive.empty()) {
        std::fprintf(stderr, "korvabig: the members do not fit a unit file\n");
        return 1;
    }
    return writehostfile(args[0], archive) ? 0 : 1;
}
