#include "testpc.h"
#include "pc/dosfs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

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
    pcstart(cfg);
    pcsetdrive('C', root);
    pcsetcurrent("C:\\");
}

TestPC::~TestPC()
{
    pcstop();
    std::error_code ec;
    fs::remove_all(root, ec);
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
