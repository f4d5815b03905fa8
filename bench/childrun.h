// childrun.h - what the benches that run the whole game share: a sample
// disc in a temporary folder of their own, and a run in a child process
// that reports one record through a pipe within a time limit.
#pragma once
#include "benchdisc.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The disc, the install folder and the PC's settings for them; a key
// script when one is given.
struct SAMPLEDISC {
    std::string root;
    std::string error;
    SAMPLEDISC(const char *prefix, const char *script)
    {
        std::string name = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (!mkdtemp(name.data())) {
            error = "no temporary folder: " + name;
            return;
        }
        root = name;
        if (!benchdisc(root + "/disc", root + "/install", error)) return;
        setenv("KORVA_DRIVE_C", (root + "/install").c_str(), 1);
        setenv("KORVA_CDROM", (root + "/disc").c_str(), 1);
        setenv("KORVA_HOST", "headless", 1);
        if (script) {
            std::ofstream keys(root + "/keys");
            keys << script;
            setenv("KORVA_SCRIPT", (root + "/keys").c_str(), 1);
        }
    }
    ~SAMPLEDISC()
    {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
};

enum CHILDRUN { CHILD_REPORTED, CHILD_NOPIPE, CHILD_NOPROCESS, CHILD_TIMEDOUT, CHILD_NOREPORT };

// Runs body(fd) in a child process, which writes size bytes to fd and
// ends; the record lands in out. A child past limitms is killed.
inline CHILDRUN runinchild(void (*body)(int fd), void *out, size_t size, int limitms)
{
    int fds[2];
    if (pipe(fds) != 0) return CHILD_NOPIPE;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return CHILD_NOPROCESS;
    }
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(1);
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    int ready;
    do
        ready = poll(&p, 1, limitms);
    while (ready < 0 && errno == EINTR);
    ssize_t n = ready > 0 ? read(fds[0], out, size) : -1;
    close(fds[0]);
    if (ready == 0) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (ready == 0) return CHILD_TIMEDOUT;
    if (n != (ssize_t)size || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return CHILD_NOREPORT;
    return CHILD_REPORTED;
}
