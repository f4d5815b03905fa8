// matchpc.h - the PC the match's file targets run on: started once,
// headless on the virtual clock, with the memory manager and a 640x480
// screen, as the match has them when it loads its files; for the targets
// that read their input through the program's own loaders, drive C: on a
// temporary folder the input is written to.
#pragma once
#include "cmn/createw.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "tga/initgrf.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

// Restarts of the PC after a refused input (see catchfatal); what a target
// keeps in the PC's memory is made again when this has moved on.
inline int matchpcgeneration = 0;
inline std::string matchroot; // drive C:'s host folder, once made
// Set by a target whose refused inputs leave nothing of the PC's behind but
// what the fatal stop shut down: that is made again on the same PC (see
// reopenmatchpc), where a new PC started took most of an input's time.
inline int matchpclight = 0;
inline int32_t matchinputheld = 0; // the memory blocks held when the input began
inline int32_t matchfreehandle = 0; // the DOS handle a file opened gets on a fresh PC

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

// The host folder of drive C:, made once and made the current drive: in
// memory (/dev/shm) where the host has it, since every input is written to
// it and read back, else among the temporary files.
inline const std::string &matchdrive()
{
    if (!matchroot.empty()) return matchroot;
    startmatchpc();
    std::error_code e;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, e) || access(base.c_str(), W_OK) != 0)
        base = std::filesystem::temp_directory_path();
    std::string made = (base / "korvafuzzXXXXXX").string();
    if (!mkdtemp(made.data())) std::abort();
    matchroot = made;
    std::atexit(removematchdrive);
    pcsetdrive('C', matchroot);
    pcsetcurrent("C:\\");
    return matchroot;
}

// Writes bytes as a file of drive C: (name with '/' between folders). Its
// folder is made the first time a name is written; the bytes go straight
// to the file, without a stream's buffer taken for each input.
inline void putmatchfile(const std::string &name, const uint8_t *data, size_t size)
{
    static std::set<std::string> made;
    std::string path = matchdrive() + "/" + name;
    if (made.insert(name).second)
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += (size_t)n;
    }
    close(fd);
}

// An off-screen 640 x 480 window of the PC now running.
inline WINDOW_HEADER *matchwindow = nullptr;
inline int matchwindowmade = 0;
inline WINDOW_HEADER *matchcanvas()
{
    if (matchwindowmade != matchpcgeneration || !matchwindow) {
        matchwindow = createwindowadr(640, 480, 8, 0);
        matchwindowmade = matchpcgeneration;
    }
    return matchwindow;
}

inline int32_t matchmemoryheld()
{
    return getfixedmemtotal() + getrelocatablememtotal();
}

// The handle a file of drive C: opens with now: on a PC whose files are
// all closed, the lowest a program gets.
inline int32_t matchnexthandle()
{
    static const int made = [] {
        putmatchfile("HANDLE.DAT", (const uint8_t *)"x", 1);
        return 1;
    }();
    (void)made;
    int32_t handle = 0, offset = 0, size = 0;
    if (!openhandlequiet("C:\\HANDLE.DAT", &handle, &offset, &size)) return -1;
    closehandle(handle);
    return handle;
}

// The loaders end a refused file with the library's fatal stop; here the
// stop returns to its caller, which gives up the step, and the refusal is
// read from the exit code. Called at an input's start, once the target has
// what it keeps between inputs (its canvas).
inline void catchfatal()
{
    sysconfig.exithook = nullhook;
    exitcode = 0;
    matchinputheld = matchmemoryheld();
    if (!matchfreehandle) matchfreehandle = matchnexthandle();
}

// The stop has shut the system down as it does before the program ends:
// the text mode set again and the pool of row tables, with every window's
// rows, given back. A light target's PC is kept: the pool is made again,
// and the canvas anew for a target that draws on one (the screen left in
// the text mode: the graphics started again would add to the exit list
// each time, which holds 32). When the refused load left a memory block or
// a file behind (the memory held or the next file handle not what they
// were), or for any other target, the next input starts on a fresh PC.
inline int reopenmatchpc()
{
    if (!matchpclight) return 0;
    // Only a target that draws has a canvas: one made here for a target
    // that has none would be memory its input did not start with.
    int canvas = matchwindow && matchwindowmade == matchpcgeneration;
    if (canvas) {
        deletewindow(matchwindow); // its rows went with the pool: only its block is given back
        matchwindow = nullptr;
    }
    exitcode = 0;
    initrow();
    if (canvas) matchcanvas();
    return exitcode == 0 && matchmemoryheld() == matchinputheld &&
           matchnexthandle() == matchfreehandle;
}

inline void endinput()
{
    if (exitcode && !reopenmatchpc()) {
        pcstop();
        bootmatchpc();
        matchfreehandle = 0;
    }
    exitcode = 0;
}
