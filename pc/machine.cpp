// machine.cpp - starting and stopping the PC: settings, the devices fitted
// at start, the BIOS's own interrupt handlers, the DOS environment, standard
// output and the run time's exit.
#include "pc.h"
#include "bios.h"
#include "cdrom.h"
#include "dosfs.h"
#include "critical.h"
#include "dma.h"
#include "gameport.h"
#include "grip.h"
#include "keyboard.h"
#include "mouse.h"
#include "pit.h"
#include "sound.h"
#include "uart.h"
#include "vga.h"
#include "../host/host.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

void pcintrinit(int virtual_clock);
void pcdpmiinit();
void pcservicesinit();

namespace {

std::map<std::string, std::string> environment;
// The DOS command line: the strings and the argv that points at them.
std::vector<std::string> dosargstrings;
std::vector<char *> dosargv;
void (*atexitlist[64])();
int atexitcount = 0;
int started = 0;
// Filled before main by the modules' PC_RESET objects: a plain array, so it
// is there before any of their constructors runs.
void (*resets[256])();
int resetcount = 0;

void resetmodules()
{
    for (int i = 0; i < resetcount; i++) resets[i]();
}

// The BIOS's timer handler: counts ticks since midnight at 0x46C and
// acknowledges the controller. The program chains to it from its own.
void bios_int08()
{
    pcpoked(0x46C, pcpeekd(0x46C) + 1);
    outp(0x20, 0x20);
}

// The BIOS's handler of lines nobody claimed: acknowledge and forget.
void bios_spurious_master() { outp(0x20, 0x20); }

void bios_spurious_slave()
{
    outp(0xA0, 0x20);
    outp(0x20, 0x20);
}

uint32_t kb_setting(const char *name, uint32_t fallback)
{
    const char *v = pcsetting(name);
    if (!v || !*v) return fallback;
    char *end = nullptr;
    unsigned long kb = std::strtoul(v, &end, 10);
    if (end == v || kb == 0 || kb > (3u << 20)) {
        std::fprintf(stderr, "%s=%s: expected a size in KB; using %u KB\n", name, v, fallback >> 10);
        return fallback;
    }
    return (uint32_t)(kb << 10);
}

// The program's own variables, which keep their meaning when set on the
// host: sound cards, the game-pad driver and the Windows marker.
const char *passthrough[] = {"BLASTER", "ULTRASND", "SNDSCAPE", "WSSDMA", "GRIP", "windir", "COMSPEC"};

void build_environment()
{
    environment.clear();
    environment["PATH"] = "C:\\";
    for (const char *name : passthrough)
        if (const char *v = std::getenv(name)) environment[name] = v;
    for (char **e = environ; *e; e++) {
        if (std::strncmp(*e, "KORVA_ENV_", 10) != 0) continue;
        const char *eq = std::strchr(*e, '=');
        if (!eq || eq == *e + 10) continue;
        environment[std::string((const char *)*e + 10, eq)] = eq + 1;
    }
}

void map_drives()
{
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) pcsetdrive('C', cwd);
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        std::string name = std::string("KORVA_DRIVE_") + letter;
        if (const char *v = pcsetting(name.c_str())) {
            // A drive on a folder that is not there reads as an empty disk
            // with no free space, which the programs would report as such.
            struct stat st;
            if (*v && (stat(v, &st) != 0 || !S_ISDIR(st.st_mode)))
                std::fprintf(stderr, "%s=%s: no such folder; the drive is empty\n", name.c_str(), v);
            pcsetdrive(letter, v);
        }
        if (const char *v = pcsetting((name + "_FREE").c_str())) {
            char *end = nullptr;
            long long bytes = std::strtoll(v, &end, 10);
            if (end == v || *end || bytes < 0)
                std::fprintf(stderr, "%s_FREE=%s: expected a number of bytes; using the host's free space\n",
                             name.c_str(), v);
            else
                pcsetdrivefree(letter, bytes);
        }
        // Tests run as root, where a folder's mode does not stop a write.
        // A value other than 0 or 1 protects the drive, as it always did,
        // and is named.
        if (const char *v = pcsetting((name + "_READONLY").c_str())) {
            if (*v && std::strcmp(v, "0") != 0 && std::strcmp(v, "1") != 0)
                std::fprintf(stderr, "%s_READONLY=%s: expected 0 or 1; using 1 (read-only)\n",
                             name.c_str(), v);
            pcsetdrivereadonly(letter, std::strcmp(v, "0") != 0 && *v);
        }
    }
}

// After the drives and the disc are mapped, so the program can start on the
// disc's drive.
void start_folder()
{
    const char *start = pcsetting("KORVA_CWD");
    if (start && !pcsetcurrent(start))
        std::fprintf(stderr, "KORVA_CWD=%s: no such folder on a mapped drive; starting at C:\\\n", start);
}

// Closing the window ends the program the way its quit does: the exit list
// gives back everything it took over, and saves already written stay.
// Headless there is no window: the script's "quit" stands for its close,
// and the line says which of the two ended the run.
void window_closed()
{
    if (hostwindowed())
        std::fprintf(stderr, "%s: window closed\n", program_invocation_short_name);
    else
        std::fprintf(stderr, "%s: ended by the quit of its script (KORVA_SCRIPT)\n",
                     program_invocation_short_name);
    pcexit(0);
}

} // namespace

const char *pcsetting(const char *name)
{
    return std::getenv(name);
}

PC_CONFIG pcdefaultconfig()
{
    PC_CONFIG c;
    c.extended_bytes = kb_setting("KORVA_XMS_KB", c.extended_bytes);
    c.dos_bytes = kb_setting("KORVA_DOS_KB", c.dos_bytes);
    c.headless = !(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    const char *host = pcsetting("KORVA_HOST");
    if (host && !std::strcmp(host, "sdl"))
        c.headless = 0;
    else if (host && !std::strcmp(host, "headless"))
        c.headless = 1;
    else if (host && *host)
        std::fprintf(stderr, "KORVA_HOST=%s: expected sdl or headless; using %s\n", host,
                     c.headless ? "headless" : "sdl");
    c.virtualclock = c.headless;
    const char *clock = pcsetting("KORVA_CLOCK");
    if (clock && !std::strcmp(clock, "real"))
        c.virtualclock = 0;
    else if (clock && !std::strcmp(clock, "virtual"))
        c.virtualclock = 1;
    else if (clock && *clock)
        std::fprintf(stderr, "KORVA_CLOCK=%s: expected real or virtual; using %s\n", clock,
                     c.virtualclock ? "virtual" : "real");
    return c;
}

void pcaddreset(void (*reset)())
{
    if (resetcount == (int)(sizeof resets / sizeof resets[0])) {
        std::fprintf(stderr, "pcaddreset: more than %d modules register a reset\n", resetcount);
        std::abort();
    }
    resets[resetcount++] = reset;
}

void pcstart(const PC_CONFIG &cfg)
{
    if (started) pcstop();
    started = 1;
    resetmodules();
    atexitcount = 0;
    pcreleaseallports();
    pcservicesinit();
    pcmeminit(cfg.extended_bytes, cfg.dos_bytes, cfg.lfb_bytes);
    hostsinks.quit = window_closed;
    hostopen(cfg.headless);
    pcintrinit(cfg.virtualclock);
    pcbiosinit();
    pcdosinit();
    pcdpmiinit();
    build_environment();
    map_drives();
    pccdrominit(); // the disc's letter overrides a KORVA_DRIVE_ folder
    start_folder();
    pcsetvector(8, bios_int08);
    for (int irq = 1; irq < 8; irq++) pcsetvector(8 + irq, bios_spurious_master);
    for (int irq = 8; irq < 16; irq++) pcsetvector(0x70 + irq - 8, bios_spurious_slave);
    // Time and input: they set their own BIOS vectors and host sinks.
    pcpitinit();
    pckeyboardinit();
    pcgameportinit();
    pcdmainit();
    pcsoundinit(cfg.headless);
    pcmouseinit();
    pcgripinit();
    pcuartinit();
    pccriticalinit();
    pcvgainit();
}

void pcstartdefault()
{
    PC_CONFIG cfg = pcdefaultconfig();
    // Without a window and without a script nothing will ever press a key,
    // and a program waiting in a menu would wait silently for good: say so
    // at once.
    const char *script = pcsetting("KORVA_SCRIPT");
    if (cfg.headless && !(script && *script))
        std::fprintf(stderr, "headless and no KORVA_SCRIPT: nothing will press a key, so the program runs until "
                             "it ends by itself or Ctrl-C stops it (KORVA_SCRIPT names a file of keys)\n");
    pcstart(cfg);
}

namespace {
void closedebuglog();
}

void pcstop()
{
    if (!started) return;
    started = 0;
    closedebuglog(); // a restarted PC reads KORVA_DEBUGLOG afresh
    pcdosclose();
    pcuartclose();
    pcvgaclose(); // writes the KORVA_SNAPSHOT picture while the memory is there
    pcsoundclose(); // the capture gets the card's last frames
    hostclose();
    pcreleaseallports();
    pcmemfree();
    resetmodules(); // nothing of the program points into the memory just freed
}

const char *pcgetenv(const char *name)
{
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
}

void pcputenv(const char *name, const char *value)
{
    if (value)
        environment[name] = value;
    else
        environment.erase(name);
}

int pcatexit(void (*fn)())
{
    if (atexitcount >= 64) return -1;
    atexitlist[atexitcount++] = fn;
    return 0;
}

// The settings a user reaches for first; the README's table has them all.
static const char pcsettingshelp[] =
    "\n"
    "The PC beneath the program takes its settings from the environment\n"
    "(the README's \"Settings of the PC\" lists them all), among them:\n"
    "  KORVA_HOST=sdl|headless    a window, or none (the default without a display)\n"
    "  KORVA_CLOCK=real|virtual   the wall clock, or one that moves only while the\n"
    "                             program waits (the default headless)\n"
    "  KORVA_SCALE=whole|fit      in a window: the picture at a whole multiple of its\n"
    "                             size, or as large as the window holds\n"
    "  KORVA_DRIVE_C=FOLDER       the host folder that is drive C: (default the\n"
    "                             current folder)\n"
    "  KORVA_CDROM=FOLDER         the host folder that is the disc in the CD-ROM drive\n"
    "  KORVA_CWD=C:\\KORVA         the DOS drive and folder to start in\n"
    "  KORVA_SCRIPT=FILE          headless: the timed keys that play it\n"
    "  KORVA_SOUND=CARD           none, sb, sbpro, sb16, wss, scape or gus\n"
    "  KORVA_COM1=PLUG            none, loop, modem, tcp:HOST:PORT or listen:PORT\n"
    "  KORVA_DEBUGLOG=stderr|FILE the debug console's text\n"
    "  KORVA_SNAPSHOTS=FOLDER     each picture the screen shows, as PNG\n";

int pchelp(int argc, const char *const *argv, const char *help)
{
    for (int i = 1; i < argc; i++)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(help, stdout);
            std::fputs(pcsettingshelp, stdout);
            std::fflush(stdout);
            return 1;
        }
    return 0;
}

int pcnoarguments(int argc, const char *const *argv)
{
    if (argc < 2) return 1;
    std::fprintf(stderr,
                 "%s: %s: the program takes nothing from its command line (%s --help says "
                 "what it takes)\n",
                 program_invocation_short_name, argv[1], program_invocation_short_name);
    return 0;
}

void pcsetcommandline(int argc, const char *const *argv)
{
    dosargstrings.clear();
    if (const char *program = pcsetting("KORVA_PROGRAM")) {
        dosargstrings.push_back(program);
    } else {
        std::string name = argc > 0 && argv[0] ? argv[0] : "PROGRAM";
        size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        for (char &c : name) c = (char)std::toupper((unsigned char)c);
        std::string folder = pccurrentpath();
        if (folder.back() != '\\') folder += '\\';
        dosargstrings.push_back(folder + name + ".EXE");
    }
    for (int i = 1; i < argc; i++) dosargstrings.push_back(argv[i] ? argv[i] : "");
    dosargv.clear();
    for (std::string &a : dosargstrings) dosargv.push_back(a.data());
    dosargv.push_back(nullptr);
}

int pcargs(char ***argv)
{
    if (dosargv.empty()) pcsetcommandline(0, nullptr);
    *argv = dosargv.data();
    return (int)dosargstrings.size();
}

static void reportexitfolder()
{
    const char *file = pcsetting("KORVA_EXITDIR");
    if (!file || !*file || !started) return;
    std::string host;
    std::string dos = pccurrentpath(&host);
    std::FILE *f = std::fopen(file, "w");
    int written = f && std::fprintf(f, "%s\n%s\n", dos.c_str(), host.c_str()) > 0;
    if (f && std::fclose(f) != 0) written = 0;
    if (!written)
        std::fprintf(stderr, "KORVA_EXITDIR=%s: cannot write the folder\n", file);
}

void pcexit(int code)
{
    // Each function runs once, even if one of them exits again.
    while (atexitcount > 0) atexitlist[--atexitcount]();
    std::fflush(stdout);
    reportexitfolder();
    pcstop();
    std::exit(code);
}

void pcwrite(int fd, const char *text, int len)
{
    std::FILE *f = fd == 2 ? stderr : stdout;
    std::fwrite(text, 1, (size_t)len, f);
    std::fflush(f);
}

static int samefile(int a, int b)
{
    struct stat sa, sb;
    if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return 0;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void pcfatalmessage(const char *text)
{
    pcwrite(1, text, (int)std::strlen(text));
    if (!samefile(1, 2)) pcwrite(2, text, (int)std::strlen(text));
}

void pcprintf(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vfprintf(stdout, format, ap);
    va_end(ap);
    std::fflush(stdout);
}

namespace {
std::FILE *debuglog = nullptr;
int debuglogopen = 0;

void closedebuglog()
{
    if (debuglog && debuglog != stderr) std::fclose(debuglog);
    debuglog = nullptr;
    debuglogopen = 0;
}
}

void pcdebugcapture(const char *text)
{
    hostdebugtext(text, pcclock_us());
    if (!debuglogopen) {
        debuglogopen = 1;
        const char *where = pcsetting("KORVA_DEBUGLOG");
        if (where && std::strcmp(where, "stderr") == 0)
            debuglog = stderr;
        else if (where && *where && !(debuglog = std::fopen(where, "a")))
            std::fprintf(stderr, "KORVA_DEBUGLOG=%s: cannot open the file\n", where);
    }
    if (!debuglog) return;
    std::fputs(text, debuglog);
    std::fflush(debuglog);
}

void pcdebugrecord(const void *data, uint32_t size)
{
    const char *where = pcsetting("KORVA_GAMERECORD");
    if (!where || !*where) return;
    std::FILE *f = std::fopen(where, "ab");
    int written = f && std::fwrite(data, 1, size, f) == size;
    if (f && std::fclose(f) != 0) written = 0;
    if (!written)
        std::fprintf(stderr, "KORVA_GAMERECORD=%s: cannot write the file\n", where);
}

int32_t pcdebuginninglimit()
{
    const char *limit = pcsetting("KORVA_INNINGLIMIT");
    if (!limit || !*limit) return -1;
    char *end = nullptr;
    long n = std::strtol(limit, &end, 10);
    if (*end || n < 1 || n > 99) {
        std::fprintf(stderr, "KORVA_INNINGLIMIT=%s: not an inning from 1 to 99, left unset\n", limit);
        return -1;
    }
    return (int32_t)n;
}

PC_CPU pccpu()
{
    // Family 5, model 4 (a Pentium with MMX); EDX: FPU, TSC, CX8, MMX.
    return PC_CPU{1, 1, 1, 0x00000543, 0x00800111};
}
