// toolargs.cpp - the tools' checks of their command lines.
#include "toolargs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The name the tool was started by, for its messages.
const char *toolname()
{
    // glibc's name of the program: argv[0] without its directory.
    return program_invocation_short_name;
}

const TOOLFLAG *findflag(const TOOLFLAG *flags, const char *name)
{
    // A null table matches nothing, so a tool that takes no flags rejects every argument beginning
    // with '-'; names must match exactly.
    for (const TOOLFLAG *f = flags; f && f->name; f++)
        if (!std::strcmp(f->name, name)) return f;
    return nullptr;
}

} // namespace

int toolusage(const char *usage)
{
    std::fprintf(stderr, "%s", usage);
    // A newline is added only when the text lacks one; an empty usage prints nothing.
    if (*usage && usage[std::strlen(usage) - 1] != '\n') std::fputc('\n', stderr);
    // Returning 0 lets callers fail with return toolusage(usage).
    return 0;
}

int toolflags(int argc, char **argv, const TOOLFLAG *flags, const char *usage)
{
    for (int i = 1; i < argc; i++) {
        // Arguments not beginning with '-' are positional and skipped; a lone '-' is looked up
        // like a flag.
        if (argv[i][0] != '-') continue;
        const TOOLFLAG *f = findflag(flags, argv[i]);
        if (!f) {
            std::fprintf(stderr, "%s: %s: not an option of this tool\n", toolname(), argv[i]);
            return toolusage(usage);
        }
        // For -hot taking 1 value at argv[1] with argc 3, 1 + 1 < 3 passes and the loop moves on
        // to argv[3]; with argc 2 the value is missing. Skipping the values keeps a value like
        // -3,4 from being read as a flag.
        if (i + f->values >= argc) {
            std::fprintf(stderr, "%s: %s needs %d value%s after it\n", toolname(), argv[i],
                         f->values, f->values == 1 ? "" : "s");
            return toolusage(usage);
        }
        i += f->values;
    }
    return 1;
}

int toolinputfile(const char *path)
{
    struct stat st;
    const char *fault = nullptr;
    if (stat(path, &st) != 0)
        fault = errno == ENOENT ? "no such file" : std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        fault = "a folder, not a file";
    else if (access(path, R_OK) != 0)
        fault = "cannot be read";
    if (!fault) return 1;
    std::fprintf(stderr, "%s: %s: %s\n", toolname(), path, fault);
    return 0;
}

int toolfolder(const char *path)
{
    struct stat st;
    const char *fault = nullptr;
    if (stat(path, &st) != 0)
        fault = errno == ENOENT ? "no such folder" : std::strerror(errno);
    else if (!S_ISDIR(st.st_mode))
        fault = "not a folder";
    if (!fault) return 1;
    std::fprintf(stderr, "%s: %s: %s\n", toolname(), path, fault);
    return 0;
}

int toolnumber(const char *text, long low, long high, long *value)
{
    // Without this, strtol would accept "" as 0, since end would already point at the terminator.
    if (!*text) return 0;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 0);
    // strtol's base 0 would read a leading 0 as octal: 010 is ten here.
    if (text[0] == '0' && text[1] >= '0' && text[1] <= '9') v = std::strtol(text, &end, 10);
    // end must reach the terminator, so trailing text such as 12x fails; errno was cleared above,
    // so ERANGE here comes from these calls.
    if (*end || errno == ERANGE || v < low || v > high) return 0;
    *value = v;
    return 1;
}
