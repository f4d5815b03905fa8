// critical.h - DOS's critical-error path (INT 24h).
//
// When a device fails under a DOS call, DOS calls the critical-error handler
// through INT 24h with the registers below and acts on its answer. Here the
// PC sets pccritical, calls the handler in vector 0x24 and reads the answer
// back from pccritical.action.
#pragma once
#include <cstdint>

struct PC_CRITICAL {
    // AH: bit 7 clear (a disk error), bit 0 set for a write, bits 3, 4, 5
    // set when fail, retry and ignore are allowed; AL: the drive, 0 = A:.
    uint16_t ax;
    // Low byte: the error code: 0 write-protected, 2 drive not ready,
    // 0Ah write fault, 0Bh read fault, 0Ch general failure.
    uint16_t di;
    // The handler's answer: 0 ignore, 1 retry, 2 abort, 3 fail.
    uint8_t action;
};
extern PC_CRITICAL pccritical;

enum { PC_IGNORE = 0, PC_RETRY = 1, PC_ABORT = 2, PC_FAIL = 3 };

// The critical-error code of a host errno on a read or write, or -1 when the
// failure is not a device error (DOS then fails the call with its own code).
int pccriticalcode(int host_errno, int writing);
// Called by DOS's services on a device error: runs the INT 24h handler in
// force and returns its answer (ignore, retry or fail; an answer that is out
// of range reads as fail). Abort ends the program here with exit code 2.
int pccriticalerror(int drive, int writing, int code);
// Fitted by pcstart: DOS's own handler on INT 24h, which reports the error
// on standard error and fails the call (there is nobody to ask).
void pccriticalinit();
