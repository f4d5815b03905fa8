// matchpc.h - the PC the match's file targets run on: started once,
// headless on the virtual clock, with the memory manager and a 640x480
// screen, as the match has them when it loads its files; for the targets
// that read their input through the program's own loaders, drive C: on a
// temporary folder the input is written to.
#pragma once
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "tga/initgrf.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Restarts of the PC after a refused input (see catchfatal); what a target
// keeps in the PC's memory is made again when this has moved on.
inline int matchpcgeneration = 0;
inline std::string matchroot; // drive C:'s host folder, once made

inline void bootmatchpc()
{
    PC_CONFIG c;
    c.headless = 1;
    c.virtualclock = 1;
    pcstart(c);
    initmemmandefault(400);
    initgraphics(640, 480, 8);
    setscreenwindow();
    if (!matchroot.empty()) {
        pcsetdrive('C', matchroot);
        pcsetcurrent("C:\\");
    }
    matchpcgeneration++;
}

inline void startmatchpc()
{
    static int started = 0;
    if (started) return;
    started = 1;
    bootmatchpc();
}

// The folder goes when the target ends (the runs end by exit).
inline void removematchdrive()
{
    std::error_code e;
    if (!matchroot.empty()) std::filesystem::remove_all(matchroot, e);
}

// The host folder of drive C:, made once and made the current drive.
inline const std::string &matchdrive()
{
    if (!matchroot.empty()) return matchroot;
    startmatchpc();
    std::string made = (std::filesystem::temp_directory_path() / "korvafuzzXXXXXX").string();
    if (!mkdtemp(made.data())) std::abort();
    matchroot = made;
    std::atexit(removematchdrive);
    pcsetdrive('C', matchroot);
    pcsetcurrent("C:\\");
    return matchroot;
}

// Writes bytes as a file of drive C: (name with '/' between folders).
inline void putmatchfile(const std::string &name, const uint8_t *data, size_t size)
{
    std::filesystem::path p = std::filesystem::path(matchdrive()) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write((const char *)data, (std::streamsize)size);
}

// The loaders end a refused file with the library's fatal stop; here the
// stop returns to its caller, which gives up the step, and the refusal is
// read from the exit code. The stop has shut the system down as it does
// before the program ends (the row tables of every window are given back),
// so after a refusal the next input starts on a fresh PC.
inline void catchfatal()
{
    sysconfig.exithook = nullhook;
    exitcode = 0;
}

inline void endinput()
{
    if (exitcode) {
        pcstop();
        bootmatchpc();
    }
    exitcode = 0;
}

// An off-screen 640 x 480 window of the PC now running.
inline WINDOW_HEADER *matchcanvas()
{
    static WINDOW_HEADER *window = nullptr;
    static int made = 0;
    if (made != matchpcgeneration) {
        window = createwindowadr(640, 480, 8, 0);
        made = matchpcgeneration;
    }
    return window;
}
