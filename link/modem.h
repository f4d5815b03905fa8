// modem.h - the modem command layer: AT commands with their echo checked,
// result lines read and classified, attention, initialisation, dial,
// answer, hang-up. All waits count timer ticks; every operation takes the
// port index first.
#pragma once
#include <cstdint>

constexpr int32_t MODEMRESULTROWS = 19;
// Result codes as the layer uses them.
constexpr int32_t MODEM_OK = 0, MODEM_RING = 2, MODEM_FAILED = 4;

// One row: verbose pattern, numeric pattern, result code as decimal text;
// '_' stands for one control character.
struct MODEM_RESULT {
    const char *verbose;
    const char *numeric;
    const char *code;
};
extern const MODEM_RESULT modemresults[MODEMRESULTROWS];

extern int32_t numericseen;  // a numeric result was matched once this run
extern int32_t modemverbose; // debug lines on (nothing turns it on)

int modemattention(int port);
int sendmodemcommand(int port, const char *command, int raise);
int readmodemresponse(int port, int32_t ticks);
int initmodem(int port, const char *init);
int hangupmodem(int port);
int dialnumber(int port, const char *number, const char *prefix, int tone);
int setautoanswer(int port);
int pollconnect(int port);
