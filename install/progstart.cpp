// progstart.cpp - the source, the switches and the proposed destination.
#include "progstart.h"
#include "dosutil.h"
#include "state.h"
#include "texts.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// A decimal number of KB, or -1.
int32_t kilobytes(const char *text)
{
    // Null or empty text is -1.
    if (!text || !*text) return -1;
    char *end = nullptr;
    long v = std::strtol(text, &end, 10);
    // The whole string must be digits, so "12k" is -1; values above 4194304 KB are -1 too.
    if (*end || v < 0 || v > 4 * 1024 * 1024) return -1;
    return (int32_t)v;
}

void read_switch(int argc, char **argv)
{
    // Only the first switch is looked at; an unknown one is ignored without a message.
    const char *s = argc > 1 ? argv[1] : "";
    if (std::strcmp(s, "rev") == 0) {
        reverse_mode = 1;
    } else if (std::strcmp(s, "win") == 0) {
        from_win = 1;
    } else if (std::strcmp(s, "mem") == 0) {
        int32_t dos = argc > 2 ? kilobytes(argv[2]) : -1;
        int32_t ram = argc > 3 ? kilobytes(argv[3]) : -1;
        // Without both sizes the memory set-up would take nonsense for its
        // limits: the switch is ignored.
        if (dos < 0 || ram < 0) {
            pcprintf(
                "mem: two sizes in KB are needed (mem <DOS KB> <RAM KB>); the switch is ignored\n");
            return;
        }
        mem_tweak = 1;
        mem_dos_kb = dos;
        mem_ram_kb = ram;
    } else if (std::strcmp(s, "db") == 0) {
        int32_t handle = 0, offset = 0, size = 0;
        // The log is used only when createhandle succeeds; then db_log takes the handle and
        // opencount counts it.
        if (createhandle("C:\\KORVADBUG.TXT", &handle, &offset, &size)) {
            db_log = handle;
            opencount++;
        }
    }
}

} // namespace

int find_source(int argc, char **argv)
{
    cleardebug();
    const char *path = argc >= 1 ? argv[0] : nullptr;
    // The program's path is usable when it is at most 67 characters and starts with a letter, a
    // colon and a backslash.
    int usable = path && std::strlen(path) <= 67 &&
                 ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                 path[1] == ':' && path[2] == '\\';
    if (usable) {
        char letter = path[0];
        if (letter >= 'a' && letter <= 'z') letter = (char)(letter - 'a' + 'A');
        src_drive = letter - 'A';
        // Cannot be null, as index 2 is a backslash; srcpath keeps everything up to and including
        // the last one, so "D:\INSTALL.EXE" gives "D:\" and srcpath needs 68 bytes.
        const char *last = std::strrchr(path, '\\');
        int n = (int)(last - path) + 1;
        std::memcpy(srcpath, path, (size_t)n);
        srcpath[n] = 0;
        if (argc > 1 && std::strcmp(argv[1], "setup") == 0) {
            setup_mode = 1;
            char folder[20];
            // The drive letter of the current folder.
            folder[0] = (char)('A' + dos_current_drive());
            CalSetupSrc = folder[0];
        }
        dos_select_disk(src_drive);
        // In setup mode the switches are not read.
        if (!setup_mode) read_switch(argc, argv);
        return 1;
    }
    // Without a usable path the current folder counts as the source when install.exe is there,
    // with srcpath left empty.
    if (fileexists("install.exe")) {
        src_drive = dos_current_drive();
        srcpath[0] = 0;
        return 1;
    }
    pcprintf("%s\n\n", startup_msgs[0][STARTUP_RUNFROMCD]);
    return 0;
}
