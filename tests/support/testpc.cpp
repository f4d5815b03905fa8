#include "testpc.h"
#include "pc/dosfs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// The drive folders made and not yet removed, with the process that made
// each: a death test's child that makes a PC and stops by exit never runs
// its destructor, and the child must not remove the folder of a PC it
// inherited from the parent.
struct MADEROOT {
    pid_t pid;
    std::string root;
};
std::vector<MADEROOT> maderoots;

void forgetroot(const std::string &root)
{
    for (size_t i = 0; i < maderoots.size(); i++)
        if (maderoots[i].root == root) {
            maderoots.erase(maderoots.begin() + (std::ptrdiff_t)i);
            return;
        }
}

// A death test's child that stops by exit (the program's fatal path) ends
// here with its status and its output flushed, before the handlers that
// were registered ahead of this one: among them LeakSanitizer's search,
// which in the whole program's run would search, in every child, the heap
// the child inherited (a fatal stop frees nothing by design), doubling
// what the death tests cost. The parent's own search at its end is kept.
void endchild(int status, void *)
{
    if (!testing::internal::InDeathTestChild()) return;
    std::fflush(nullptr);
    for (const MADEROOT &m : maderoots) {
        std::error_code ec;
        if (m.pid == getpid()) fs::remove_all(m.root, ec);
    }
    _exit(status);
}

// Registered as the program starts, after the sanitizer's handler.
struct ENDCHILD {
    ENDCHILD() { on_exit(endchild, nullptr); }
} endchildhandler;

} // namespace

// A case run alone is not searched for leaks when it ends: the search costs
// more than most cases take, and the run of the whole program (its
// ASAN_OPTIONS set by the suite) searches once after every case has run.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

PC_CONFIG TestPC::headlessconfig()
{
    PC_CONFIG c;
    c.headless = 1;
    c.virtualclock = 1;
    return c;
}

TestPC::TestPC(PC_CONFIG cfg)
{
    std::string tmpl = (fs::temp_directory_path() / "korvatestXXXXXX").string();
    char *made = mkdtemp(tmpl.data());
    root = made ? made : tmpl;
    if (made) maderoots.push_back({getpid(), root});
    pcstart(cfg);
    pcsetdrive('C', root);
    pcsetcurrent("C:\\");
}

TestPC::~TestPC()
{
    pcstop();
    std::error_code ec;
    fs::remove_all(root, ec);
    forgetroot(root);
}

void TestPC::restart() const
{
    pcstop();
    pcstart(headlessconfig());
    pcsetdrive('C', root);
    pcsetcurrent("C:\\");
}

std::string TestPC::path(const std::string &name) const
{
    return root + "/" + name;
}

void TestPC::write(const std::string &name, const std::vector<uint8_t> &bytes) const
{
    fs::create_directories(fs::path(path(name)).parent_path());
    std::ofstream f(path(name), std::ios::binary);
    f.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

void TestPC::write(const std::string &name, const std::string &text) const
{
    write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TestPC::read(const std::string &name) const
{
    std::ifstream f(path(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

bool TestPC::exists(const std::string &name) const
{
    return fs::exists(path(name));
}

std::map<std::string, std::vector<uint8_t>> TestPC::files(const std::string &folder) const
{
    std::map<std::string, std::vector<uint8_t>> out;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(path(folder), ec)) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        out[name] = read(folder.empty() ? name : folder + "/" + name);
    }
    return out;
}
