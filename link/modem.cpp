// modem.cpp - the modem command layer over the serial driver: the result
// table, commands written and their echo compared, result lines read and
// matched, and the attention, init, hang-up, dial and answer sequences.
#include "modem.h"
#include "serial.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t numericseen;
int32_t modemverbose;

const MODEM_RESULT modemresults[MODEMRESULTROWS] = {
    {"_OK", "_0_", "0"},
    {"_CONNECT", "_1_", "1"},
    {"_RING", "_2_", "2"},
    {"_NO CARRIER", "_3_", "3"},
    {"_ERROR", "_4_", "4"},
    {"_CONNECT 1200", "_5_", "5"},
    {"_NO DIALTONE", "_6_", "6"},
    {"_NO DIAL TONE", "_6_", "6"},
    {"_BUSY", "_7_", "7"},
    {"_NO ANSWER", "_8_", "8"},
    {"_CONNECT 2400", "_10_", "10"},
    {"_CONNECT 9600", "_13_", "13"},
    {"_CONNECT 9600/ARQ", "_17_", "17"},
    {"_CONNECT 9600/HST", "_23_", "23"},
    {"_CONNECT 9600/ARQ/HST", "_27_", "27"},
    {"_CONNECT 14400", "_25_", "25"},
    {"_CONNECT 14400/ARQ", "_26_", "26"},
    {"_CONNECT 14400/HST", "_35_", "35"},
    {"_CONNECT 14400/ARQ/HST", "_36_", "36"},
};

namespace
{

constexpr int COMMANDMAX = 79;
constexpr int RESPONSEMAX = 41;
// The drain before a command takes at most this many bytes: a modem that
// keeps sending cannot hold the command back for ever.
constexpr int DRAINMAX = 1024;

void resetmodemlayer()
{
    numericseen = 0;
    modemverbose = 0;
}
PC_RESET modemlayerreset(resetmodemlayer);

void debugline(const char *format, const char *a = "", const char *b = "")
{
    if (modemverbose) printdebug(format, a, b);
}

// The row whose pattern occurs in text: the verbose column from the last
// row up, then the numeric one; -1 when none.
int matchrow(const char *text, int *numeric)
{
    for (int col = 0; col < 2; col++) {
        for (int row = MODEMRESULTROWS - 1; row >= 0; row--) {
            const char *pattern = col ? modemresults[row].numeric : modemresults[row].verbose;
            if (std::strstr(text, pattern)) {
                *numeric = col;
                return row;
            }
        }
    }
    return -1;
}

// The value of a run of digits that ends just before text[len], or -1.
int digitrun(const char *text, int len)
{
    int start = len;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        start--;
    if (start == len || len - start > 6) return -1;
    return std::atoi(text + start);
}

} // namespace

int sendmodemcommand(int port, const char *command, int raise)
{
    int len = (int)std::strlen(command);
    if (len > COMMANDMAX) return 0;
    if (raise) {
        raisedtr(port);
        comflushtx(port);
    }
    uint8_t byte;
    for (int drained = 0; drained < DRAINMAX && comrecv(port, 1, &byte, 20) != 0; drained++) {
    }
    comwrite(port, len, command);
    comwrite(port, 1, "\r");
    char echo[COMMANDMAX + 1] = {};
    int32_t n = comrecv(port, len, echo, 25);
    if (n < 0) n = -n;
    echo[n] = 0;
    int match = std::strncmp(command, echo, (size_t)n) == 0;
    debugline("Modem command echo [%s] did%s match\n", echo, match ? "" : " NOT");
    return match;
}

int readmodemresponse(int port, int32_t ticks)
{
    char text[RESPONSEMAX + 1] = {};
    for (int len = 0; len < RESPONSEMAX;) {
        uint8_t c;
        if (comrecv(port, 1, &c, ticks) == 0) return -1;
        int lineend = c < 32;
        text[len++] = lineend ? '_' : (char)c;
        text[len] = 0;
        // A result is whole at the end of its line; matched any sooner,
        // "CONNECT 9600" would be taken for "CONNECT".
        if (!lineend) continue;
        int numeric = 0;
        int row = matchrow(text, &numeric);
        if (row >= 0) {
            if (numeric) numericseen = 1;
            debugline("Modem response [%s] matched to [%s]\n", text, modemresults[row].verbose);
            return std::atoi(modemresults[row].code);
        }
        int value = numericseen ? digitrun(text, len - 1) : -1;
        if (value >= 0) {
            debugline("Modem response [%s] matched to [%s]\n", text, "number");
            return value > 9 ? 1 : value;
        }
    }
    return -1;
}

int modemattention(int port)
{
    debugline("getting modem attention\n");
    comflushtx(port);
    raisedtr(port);
    waitticks(105);
    comwrite(port, 3, "+++");
    waitticks(105);
    if (sendmodemcommand(port, "AT", 0) && readmodemresponse(port, 25) == MODEM_OK) {
        debugline("modem is attentive\n");
        return 1;
    }
    debugline("could not get modem attention\n");
    return 0;
}

int initmodem(int port, const char *init)
{
    if (!modemattention(port)) return MODEM_FAILED;
    const char *commands[] = {"ATE1", "ATQ0", "ATX4", "ATF1", init};
    int code = -1;
    for (const char *command : commands) {
        if (!sendmodemcommand(port, command, 0)) return MODEM_FAILED;
        code = readmodemresponse(port, 150);
    }
    return code;
}

int hangupmodem(int port)
{
    if (!modemattention(port)) return MODEM_FAILED;
    if (!sendmodemcommand(port, "ATH0", 0)) return MODEM_FAILED;
    return readmodemresponse(port, 150);
}

int dialnumber(int port, const char *number, const char *prefix, int tone)
{
    hangupmodem(port);
    char command[128];
    std::snprintf(command, sizeof command, "%s%s%s", prefix, tone ? "T" : "P", number);
    return sendmodemcommand(port, command, 1);
}

int setautoanswer(int port)
{
    hangupmodem(port);
    return sendmodemcommand(port, "ATS0=1", 1);
}

int pollconnect(int port)
{
    int code = readmodemresponse(port, 25);
    if (code == -1 || code == 0 || code == 2) return 0;
    if (code == 1 || code == 5 || code >= 10) return code;
    return MODEM_FAILED;
}
