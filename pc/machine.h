// machine.h - starting and stopping the PC, its settings, the environment,
// standard output and the run time's exit.
//
// pcstart is called once by the program's entry (or by a test) before any
// other PC call; it reads the KORVA_ settings, builds the memory, fits the
// devices and opens the host back-end.
#pragma once
#include <cstdint>

struct PC_CONFIG {
    uint32_t extended_bytes = 32u << 20; // KORVA_XMS_KB
    uint32_t dos_bytes = 560u << 10;     // KORVA_DOS_KB: free DOS memory
    uint32_t lfb_bytes = 8u << 20;       // linear frame buffer reserve
    int headless = 1;                    // KORVA_HOST=headless|sdl
    int virtualclock = 1;                // KORVA_CLOCK=virtual|real
};

// The settings as the KORVA_ environment gives them (defaults otherwise).
PC_CONFIG pcdefaultconfig();
void pcstart(const PC_CONFIG &cfg);
void pcstartdefault();
// Tears the machine down without exiting (tests that start it again).
void pcstop();

// A module of the program that keeps state of its own across calls gives
// the PC a function that puts that state back to its start values. pcstart
// runs them all before it fits the devices, so a restarted PC starts every
// module fresh, and pcstop runs them after the memory is gone, so no module
// is left pointing into it. A reset only assigns: it calls nothing of the
// PC, whose memory and devices are not there. Modules register at file
// scope, before main, through a PC_RESET object:
//   PC_RESET timerreset(resettimer);
void pcaddreset(void (*reset)());
struct PC_RESET {
    explicit PC_RESET(void (*reset)()) { pcaddreset(reset); }
};

// A KORVA_ setting of the host environment, or null. Only pc/ and host/ read
// the host environment.
const char *pcsetting(const char *name);

// The program's DOS environment: "PATH", "windir", "BLASTER", ... Built at
// pcstart from KORVA_ENV_<NAME> settings and the program's own variables
// passed through from the host; tests set it with pcputenv.
const char *pcgetenv(const char *name);
void pcputenv(const char *name, const char *value); // null value removes it

// The run time's exit list (atexit) and exit: functions run last registered
// first, then the host back-end closes, then the process ends with code.
int pcatexit(void (*fn)());
[[noreturn]] void pcexit(int code);

// What a program's entry does with the host's command line before the PC
// starts. pchelp: when it asks for help (--help or -h), prints help (what
// the program's command line takes) and the PC's settings in brief on
// standard output, and gives 1: the entry then returns with exit code 0,
// having started nothing. pcnoarguments, for a program whose command line
// takes nothing (the game): 1 when it is empty, else names the first
// argument on standard error and gives 0 (the entry returns with exit code
// 2).
int pchelp(int argc, const char *const *argv, const char *help);
int pcnoarguments(int argc, const char *const *argv);

// The DOS command line. The program's entry hands the host's arguments
// over once, after pcstart; pcargs gives the program its argc and argv as
// DOS gave them: argv[0] the program's own full DOS path (KORVA_PROGRAM,
// else the current drive and folder with the host program's name in
// capitals and ".EXE", such as "D:\INSTALL.EXE"), then the arguments as
// they stand.
void pcsetcommandline(int argc, const char *const *argv);
int pcargs(char ***argv);

// When KORVA_EXITDIR names a file, pcexit writes the current DOS drive and
// folder on its first line and the host folder it stands for on its second,
// so that a launcher can go on in the folder the program ended in.

// Standard output and error of the program are the host's.
void pcprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void pcwrite(int fd, const char *text, int len);
// A fatal message: printed on standard output as the program prints it, and
// on standard error as well unless both are the same file, so that a user
// who sends the output elsewhere still sees why the program stopped.
void pcfatalmessage(const char *text);

// The debug console's text, captured whatever the console's level when
// KORVA_DEBUGLOG names "stderr" or a file, so nothing reported only there is
// lost.
void pcdebugcapture(const char *text);

// A debug setting for whole-program tests: when KORVA_GAMERECORD names a
// file, the game adds its game record's bytes there at the end of every
// game, one record after the other (pointers in them mean nothing outside
// the run). A file that cannot be written is reported on stderr.
void pcdebugrecord(const void *data, uint32_t size);
// A debug setting for whole-program tests: KORVA_INNINGLIMIT, 1 to 99, the
// inning after which a game that sets no limit of its own stops, tied or
// not, so that a whole game fits the suite's time; -1 when it is not set.
int32_t pcdebuginninglimit();

// What the processor probe finds (fixed answers: a protected-mode Pentium
// with MMX).
struct PC_CPU {
    int protectedmode;
    int acflag;       // the AC flag of EFLAGS can be toggled (486 or later)
    int idflag;       // the ID flag can be toggled (CPUID present)
    uint32_t cpuid1_eax;
    uint32_t cpuid1_edx;
};
PC_CPU pccpu();
