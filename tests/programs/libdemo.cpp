// libdemo - a small program on the system library: it starts the library,
// reserves, resizes, caches and frees named blocks, writes to the debug
// console, and stops through fatalerror with the text screen restored.
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "pc/pc.h"

#include <cstring>

int main()
{
    pcstartdefault();
    int32_t managed = initmemmandefault(200);
    savedtextscreen = savetextscreen();
    addexitfunction(shutdownsystem);
    savevideomode();
    printdebug("memory manager: %d bytes\n", managed);

    char *a = (char *)reservememadr("players.att", 75600, 0);
    std::memset(a, 'p', 75600);
    char *b = (char *)reservememadr("C:\\DATA\\teams.dat", 4000, MB_HIGH);
    std::strcpy(b, "teams");
    resizemem(a, 1000);
    // A high block of the main class lands at the top of DOS memory, which
    // is chained behind the extended-memory arena.
    pcprintf("players.att now %d bytes, teams.dat at the top of DOS memory: %s\n", getmemsize(a),
             pclin(b) < PC_DOSTOP ? "yes" : "no");

    cachemem(b);
    char *again = (char *)reclaimmem("teams.dat");
    pcprintf("teams.dat reclaimed from the cache: %s\n", again && std::strcmp(again, "teams") == 0 ? "intact" : "lost");
    freemem(again);
    freemem(a);
    printdebug("blocks freed; largest free %d\n", getlargestfreeram());

    // The text screen the user had comes back before the message is shown.
    REGS r{};
    r.w.ax = 0x0013;
    int386(0x10, &r, &r);
    sysconfig.graphicsactive = 1;
    char *lost = (char *)reservememadr("lost", 16, 0);
    std::memcpy(lost + 16, "XXXX", 4); // past the block: the sentinel breaks
    freemem(lost);
    return 0;
}
