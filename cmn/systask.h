// systask.h - the system tasks: callbacks that the library's waits run at
// their own intervals in timer ticks.
#pragma once
#include <cstdint>

// argument: what runsystemtasks was given; late: ticks past the due tick.
// Returns result bits that runsystemtasks ORs together.
using SYSTEM_TASK_CALLBACK = int (*)(int32_t argument, int32_t late);

struct SYSTEM_TASK {
    SYSTEM_TASK_CALLBACK callback; // null: free (occupied slots come first)
    int32_t interval;              // ticks between runs
    uint32_t due;                  // systicks value of the next run
    int32_t busy;                  // 1 while the callback runs
};
extern SYSTEM_TASK systemtasks[16];

void addsystemtask(SYSTEM_TASK_CALLBACK callback, int32_t interval, int32_t firstdelay);
void removesystemtask(SYSTEM_TASK_CALLBACK callback);
int runsystemtasks(int32_t argument);
int setsystemtaskbase(int value);
