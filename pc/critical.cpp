// critical.cpp - DOS's critical-error path (INT 24h): the registers handed
// to the program's handler, its answer, and DOS's own default handler.
#include "critical.h"
#include "pc.h"

#include <cerrno>
#include <cstdio>

PC_CRITICAL pccritical = {0, 0, 0};

namespace {

const char *code_text(int code)
{
    switch (code) {
    case 0x00: return "Write protect error";
    case 0x02: return "Not ready error";
    case 0x0A: return "Write fault error";
    case 0x0B: return "Read fault error";
    default: return "General failure";
    }
}

// DOS's own handler would ask "Abort, Retry, Fail?" on the console; the PC
// has nobody to ask, so it says what happened and fails the call.
void dos_int24()
{
    int writing = pccritical.ax >> 8 & 1;
    std::fprintf(stderr, "korva: %s %s drive %c; the DOS call fails\n",
                 code_text(pccritical.di & 0xFF), writing ? "writing" : "reading",
                 'A' + (pccritical.ax & 0xFF));
    pccritical.action = PC_FAIL;
}

} // namespace

int pccriticalcode(int host_errno, int writing)
{
    switch (host_errno) {
    case EROFS: return 0x00;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return 0x02;
    case EIO: return writing ? 0x0A : 0x0B;
    default: return -1;
    }
}

int pccriticalerror(int drive, int writing, int code)
{
    // Disk errors under handle calls allow every answer.
    pccritical.ax = (uint16_t)((0x38 | (writing ? 1 : 0)) << 8 | (drive & 0xFF));
    pccritical.di = (uint16_t)(code & 0xFF);
    pccritical.action = PC_FAIL;
    PC_HANDLER handler = pcgetvector(0x24);
    int flags = pcsaveflags();
    if (handler) handler();
    pcrestoreflags(flags);
    int action = pccritical.action;
    if (action == PC_ABORT) {
        std::fprintf(stderr, "korva: %s %s drive %c; the program chose to abort\n", code_text(code),
                     writing ? "writing" : "reading", 'A' + (drive & 0xFF));
        pcexit(2);
    }
    return action == PC_IGNORE || action == PC_RETRY ? action : PC_FAIL;
}

void pccriticalinit()
{
    pccritical = PC_CRITICAL{0, 0, 0};
    pcsetvector(0x24, dos_int24);
}
