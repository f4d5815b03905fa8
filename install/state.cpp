// state.cpp - the installer's settings and modes, and the "db" log.
#include "state.h"
#include "cmn/files.h"
#include "pc/machine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Holds the installer's settings and command-line modes as globals. The reset puts each one back
// to its starting value: the three Cal toggles start at 1 and everything else starts at zero or
// empty.
int32_t lang_index;
int32_t DDrvType;
int16_t souncard;
int32_t joypad_4but;
uint8_t install_type;
int32_t src_drive;
int32_t CalVideo = 1;
int32_t CalFeanim = 1;
int32_t CalPbyPInstall = 1;
char srcpath[68];
char CalSetupSrc;
int32_t setup_mode;
int32_t reverse_mode;
int32_t from_win;
int32_t mem_tweak;
int32_t mem_dos_kb;
int32_t mem_ram_kb;
int32_t db_log;
int32_t opencount;
int32_t installerror;
int32_t dest_drive;
char destpath[54];

namespace
{
void resetstate()
{
    lang_index = DDrvType = 0;
    souncard = 0;
    joypad_4but = 0;
    install_type = 0;
    src_drive = 0;
    CalVideo = CalFeanim = CalPbyPInstall = 1;
    std::memset(srcpath, 0, sizeof srcpath);
    CalSetupSrc = 0;
    setup_mode = reverse_mode = from_win = mem_tweak = 0;
    mem_dos_kb = mem_ram_kb = 0;
    db_log = opencount = installerror = 0;
    dest_drive = 0;
    std::memset(destpath, 0, sizeof destpath);
}
PC_RESET statereset(resetstate);
} // namespace

void db_printf(const char *format, ...)
{
    // A db_log of 0 means no log is open, so the line is dropped.
    if (!db_log) return;
    char line[256];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    // A format error writes nothing; a line longer than 255 characters is cut to what vsnprintf
    // stored, without its terminator.
    if (n < 0) return;
    if (n >= (int)sizeof line) n = (int)sizeof line - 1;
    writehandle(db_log, line, n);
}
