// inittmr.cpp - the programmable interval timer at TIMERHZ with the
// library's own INT 08 handler: tick counters, the BIOS clock kept at its
// 18.2 Hz through a 16.16 accumulator, and up to eight callbacks run with
// interrupts enabled, never re-entered.
#include "inittmr.h"
#include "init.h"
#include "memman.h"
#include "systask.h"
#include "pc/pc.h"

TIMER_LIST timerlist = {};
uint32_t timerticks = 0;
uint32_t systicks = 0;
uint32_t biosticks = 0;
int timerbusy = 0;

namespace {

uint32_t timeracc = 0;               // 16.16: the part of a BIOS tick not yet passed on
uint32_t timerstep = 0;              // 16.16: the part of a BIOS tick one tick is worth
void *timerstack = nullptr;          // "TIMER STACK"; non-null while installed
PC_HANDLER timerinstalled = nullptr; // the INT 08 handler before ours

constexpr int32_t PITCLOCK = 1193180;
constexpr int32_t TIMERSTACKSIZE = 4096;

uint32_t alarm = 0;
uint32_t biosalarm = 0;
uint32_t lastlap = 0;

// The handler of a stopped PC is not installed in the next one, and its
// stack went with that PC's memory.
void resetinittmr()
{
    timerlist = TIMER_LIST{};
    timerticks = systicks = biosticks = 0;
    timerbusy = 0;
    timeracc = timerstep = 0;
    timerstack = nullptr;
    timerinstalled = nullptr;
    alarm = biosalarm = lastlap = 0;
}
PC_RESET inittmrreset(resetinittmr);

void maskirq01()
{
    outp(0x21, (uint8_t)(inp(0x21) | 0x03));
}

void unmaskirq01()
{
    outp(0x21, (uint8_t)(inp(0x21) & ~0x03));
}

// The BIOS clock gets a tick whenever the accumulator carries; otherwise the
// handler acknowledges the controller itself.
void chainbios()
{
    timeracc += timerstep;
    uint32_t whole = timeracc >> 16;
    timeracc &= 0xFFFF;
    if (!whole) {
        outp(0x20, 0x20);
        return;
    }
    biosticks += whole;
    if (timerinstalled)
        timerinstalled();
    else
        outp(0x20, 0x20);
}

void runcallbacks()
{
    timerbusy = 1;
    // The callbacks would run on the "TIMER STACK" block here; the PC's
    // handlers share the host's stack, so the block is only held.
    pcenable();
    for (TIMER_CALLBACK cb : timerlist.slot)
        if (cb) cb();
    pcdisable();
    timerbusy = 0;
}

void timerinterrupt()
{
    timerticks++;
    systicks++;
    chainbios();
    // A tick that arrives while an earlier tick's callbacks still run counts
    // but skips them.
    if (!timerbusy) runcallbacks();
}

// Signed difference, so a counter wrap does not matter.
int reached(uint32_t now, uint32_t target)
{
    return (int32_t)(now - target) >= 0;
}

} // namespace

void inittimer(int hz)
{
    int installed = timerstack != nullptr;
    if (!installed)
        timerstack = reservememadr("TIMER STACK", TIMERSTACKSIZE, sysconfig.defaultmemflags);
    maskirq01();
    if (!installed) {
        timerlist = TIMER_LIST{};
        timerinstalled = pcgetvector(8);
        pcsetvector(8, timerinterrupt);
        addexitfunction(restoretimer);
    }
    // Rates whose divisor would not fit the counter (or divide by zero)
    // are held to the nearest that does.
    if (hz < 19) hz = 19;
    if (hz > PITCLOCK) hz = PITCLOCK;
    int32_t divisor = PITCLOCK / hz;
    sysconfig.timerdivisor = divisor;
    sysconfig.TIMERHZ = PITCLOCK / divisor;
    timeracc = 0;
    timerstep = (uint32_t)((PITCLOCK - 1) / sysconfig.TIMERHZ);
    outp(0x40, (uint8_t)divisor);
    outp(0x40, (uint8_t)(divisor >> 8));
    unmaskirq01();
}

void restoretimer()
{
    if (!timerstack) return;
    maskirq01();
    pcsetvector(8, timerinstalled);
    outp(0x40, 0);
    outp(0x40, 0);
    timerinstalled = nullptr;
    unmaskirq01();
    freemem(timerstack);
    timerstack = nullptr;
}

void addtimer(TIMER_CALLBACK callback)
{
    for (TIMER_CALLBACK &slot : timerlist.slot) {
        if (!slot) {
            slot = callback;
            return;
        }
    }
    FATALERROR("cmn\\inittmr", "addtimer - LIST FULL\n");
}

void removetimer(TIMER_CALLBACK callback)
{
    for (TIMER_CALLBACK &slot : timerlist.slot) {
        if (slot == callback) {
            slot = nullptr;
            return;
        }
    }
}

uint32_t gettimerticks()
{
    return timerticks;
}

int32_t getticksince(uint32_t start)
{
    return (int32_t)(timerticks - start);
}

int32_t getticklap()
{
    uint32_t now = timerticks;
    int32_t lap = (int32_t)(now - lastlap);
    lastlap = now;
    return lap;
}

void resettimerticks()
{
    timerticks = 0;
}

uint32_t setalarm(int32_t ticks)
{
    alarm = timerticks + (uint32_t)ticks;
    return alarm;
}

int32_t waitalarm()
{
    while (!reached(timerticks, alarm))
        pcidle();
    return (int32_t)(timerticks - alarm);
}

int checkalarm()
{
    return reached(timerticks, alarm);
}

int waitticks(int32_t ticks)
{
    uint32_t end = timerticks + (uint32_t)ticks;
    int result = runsystemtasks(0);
    while (!reached(timerticks, end)) {
        pcidle();
        result = runsystemtasks(0);
    }
    return result;
}

uint32_t getbiosticks()
{
    return biosticks;
}

uint32_t setbiosalarm(int32_t ticks)
{
    biosalarm = biosticks + (uint32_t)ticks;
    return biosalarm;
}

int32_t waitbiosalarm()
{
    while (!reached(biosticks, biosalarm))
        pcidle();
    return (int32_t)(biosticks - biosalarm);
}

int checkbiosalarm()
{
    return reached(biosticks, biosalarm);
}

void waitbiosticks(int32_t ticks)
{
    uint32_t end = biosticks + (uint32_t)ticks;
    while (!reached(biosticks, end))
        pcidle();
}
