// inittmr.h - the 100 Hz timer: its interrupt handler with the callback
// slots, the tick counters, waits and alarms.
#pragma once
#include <cstdint>

using TIMER_CALLBACK = void (*)();

// The callbacks the timer interrupt runs, in slot order; null is free.
struct TIMER_LIST {
    TIMER_CALLBACK slot[8];
};
extern TIMER_LIST timerlist;

// Changed only by the timer interrupt (and resettimerticks); the main line
// reads them between poll points.
extern uint32_t timerticks; // +1 a tick; may be reset
extern uint32_t systicks;   // +1 a tick; never reset
extern uint32_t biosticks;  // +1 for every BIOS tick passed on
extern int timerbusy;       // 1 while the callbacks run

void inittimer(int hz);
void restoretimer();
void addtimer(TIMER_CALLBACK callback);
void removetimer(TIMER_CALLBACK callback);

uint32_t gettimerticks();
int32_t getticksince(uint32_t start);
int32_t getticklap();
void resettimerticks();
uint32_t setalarm(int32_t ticks);
int32_t waitalarm();
int checkalarm();
int waitticks(int32_t ticks);

uint32_t getbiosticks();
uint32_t setbiosalarm(int32_t ticks);
int32_t waitbiosalarm();
int checkbiosalarm();
void waitbiosticks(int32_t ticks);
