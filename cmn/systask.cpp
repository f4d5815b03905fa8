// systask.cpp - the system-task table and its runner, which runs each due
// task at most once per timer tick. The table changes only with interrupts
// disabled.
#include "systask.h"
#include "init.h"
#include "inittmr.h"
#include "pc/pc.h"

SYSTEM_TASK systemtasks[16] = {};

namespace {

constexpr int TASKS = 16;
constexpr int INSTALLERTASKS = 8;
int systemtaskbase = 0;
uint32_t lastrun = 0; // systicks when the tasks last ran
int running = 0;      // the installer's one guard for a whole run

void resetsystask()
{
    for (auto &t : systemtasks) t = SYSTEM_TASK{};
    systemtaskbase = 0;
    lastrun = 0;
    running = 0;
}
PC_RESET systaskreset(resetsystask);

// The installer's build has eight slots.
int taskslots()
{
    return installerlibrary ? INSTALLERTASKS : TASKS;
}

// The installer's runner: no busy flag per task, one guard for the whole
// run (runsystemtasks checks it), so a run started from inside a task (a
// wait in its callback) runs nothing at all.
int runguarded(int32_t argument)
{
    running = 1;
    int result = 0;
    for (int i = 0; i < INSTALLERTASKS && systemtasks[i].callback; i++) {
        SYSTEM_TASK &t = systemtasks[i];
        if ((int32_t)(lastrun - t.due) < 0) continue;
        SYSTEM_TASK_CALLBACK cb = t.callback;
        result |= cb(argument, (int32_t)(lastrun - t.due));
        int flags = pcsaveflags();
        if (t.callback == cb) t.due = lastrun + (uint32_t)t.interval;
        pcrestoreflags(flags);
    }
    running = 0;
    return systemtaskbase | result;
}

} // namespace

void addsystemtask(SYSTEM_TASK_CALLBACK callback, int32_t interval, int32_t firstdelay)
{
    int flags = pcsaveflags();
    for (SYSTEM_TASK &t : systemtasks)
        if (t.callback == callback) {
            pcrestoreflags(flags);
            return;
        }
    for (int i = 0; i < taskslots(); i++) {
        SYSTEM_TASK &t = systemtasks[i];
        if (!t.callback) {
            t = SYSTEM_TASK{callback, interval, systicks + (uint32_t)firstdelay, 0};
            pcrestoreflags(flags);
            return;
        }
    }
    pcrestoreflags(flags);
    FATALERROR("cmn\\systask", "addsystemtask - LIST FULL\n");
}

void removesystemtask(SYSTEM_TASK_CALLBACK callback)
{
    int flags = pcsaveflags();
    for (int i = 0; i < TASKS; i++) {
        if (systemtasks[i].callback != callback) continue;
        for (int j = i; j + 1 < TASKS; j++)
            systemtasks[j] = systemtasks[j + 1];
        systemtasks[TASKS - 1] = SYSTEM_TASK{};
        break;
    }
    pcrestoreflags(flags);
}

int runsystemtasks(int32_t argument)
{
    if (installerlibrary && running) return systemtaskbase;
    uint32_t now = systicks;
    if ((int32_t)(lastrun - now) >= 0) return systemtaskbase;
    lastrun = now;
    if (installerlibrary) return runguarded(argument);
    int result = 0;
    for (int i = 0; i < TASKS && systemtasks[i].callback; i++) {
        SYSTEM_TASK &t = systemtasks[i];
        int flags = pcsaveflags();
        if ((int32_t)(lastrun - t.due) >= 0 && !t.busy) {
            SYSTEM_TASK_CALLBACK cb = t.callback;
            t.busy = 1;
            pcrestoreflags(flags);
            result |= cb(argument, (int32_t)(lastrun - t.due));
            flags = pcsaveflags();
            // The task may have removed itself (and the table moved down).
            if (t.callback == cb) {
                t.due = lastrun + (uint32_t)t.interval;
                t.busy = 0;
            }
        }
        pcrestoreflags(flags);
    }
    return systemtaskbase | result;
}

int setsystemtaskbase(int value)
{
    int previous = systemtaskbase;
    systemtaskbase = value;
    return previous;
}
