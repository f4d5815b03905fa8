// testpc.h - a fresh PC for one test: headless, virtual clock, drive C: on
// a temporary folder that is removed afterwards.
#pragma once
#include "pc/pc.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

// Fatal messages go to standard output; death tests read standard error.
inline void tostderr()
{
    dup2(2, 1);
}

// n bytes of a fixed pseudo-random sequence: fixture data that no two runs
// or seeds confuse.
inline std::vector<uint8_t> pattern(size_t n, uint32_t seed = 1)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        v[i] = (uint8_t)(seed >> 16);
    }
    return v;
}

struct TestPC {
    std::string root; // host folder of drive C:
    explicit TestPC(PC_CONFIG cfg = headlessconfig());
    ~TestPC();
    TestPC(const TestPC &) = delete;
    TestPC &operator=(const TestPC &) = delete;

    // Host path of a file under C:, and whole-file helpers for fixtures.
    std::string path(const std::string &name) const;
    void write(const std::string &name, const std::vector<uint8_t> &bytes) const;
    void write(const std::string &name, const std::string &text) const;
    std::vector<uint8_t> read(const std::string &name) const;
    bool exists(const std::string &name) const;
    // Every file of a folder under C: ("" the root), by name, with its bytes.
    std::map<std::string, std::vector<uint8_t>> files(const std::string &folder = "") const;
    // The PC stopped and started afresh on the same drive C:, as the next
    // start of a program finds the disk: every module's state is new, the
    // files are as the last run left them.
    void restart() const;

    static PC_CONFIG headlessconfig();
};
