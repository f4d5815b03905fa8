// modem.cpp - a Hayes-style modem plugged into a serial port.
//
// Command mode: characters are echoed (E1) and gathered up to a carriage
// return (S3); a line holding "AT" runs the commands after it: Z, E, Q, V,
// X, F, H, M, L, A, O, D, Sr=n, Sr?, &x are answered OK (A, O and D with
// their own results), anything else ERROR. Results are verbose (V1,
// "\r\nOK\r\n") or numeric (V0, "0\r"), none with Q1; X0 folds the extended
// results into NO CARRIER and CONNECT.
//
// Calls: ATD dials; the far modem reports RING every 6 s and answers after
// S0 rings (or ATA); after the handshake both report CONNECT 9600, raise
// DCD and pass data. "+++" with a guard time (S12, fiftieths of a second)
// of silence before and after returns to command mode on line (the far
// side's data is then held back); ATO goes back on line. A call coming to
// a free modem is taken up only while S0 is above 0. ATH0 or DTR
// dropped hangs up: the far modem reports NO CARRIER and drops DCD. A far
// modem in a call or off hook gives BUSY; one that rings S7 seconds
// without answering gives NO ANSWER; nobody at the number gives NO
// CARRIER; a dial string without a number gives NO DIALTONE.
#include "modem.h"
#include "cable.h"
#include "uart.h"
#include "pc.h"
#include "../host/serial.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

enum { CMDMODE, ONLINE, ONLINECMD };
enum { IDLE, OFFHOOK, DIALLING, RINGING, HANDSHAKE, CONNECTED };

enum RESULT {
    R_OK = 0,
    R_CONNECT = 1,
    R_RING = 2,
    R_NOCARRIER = 3,
    R_ERROR = 4,
    R_NODIALTONE = 6,
    R_BUSY = 7,
    R_NOANSWER = 8,
    R_CONNECT9600 = 13,
};

constexpr uint64_t RING_US = 6000000;      // ring cadence
constexpr uint64_t HANDSHAKE_US = 2000000; // carrier up to CONNECT
constexpr uint64_t ANSWERPOLL_US = 10000;  // how often the answering socket is looked at
constexpr int LINEQUEUE = 4096;
constexpr int CMDMAX = 255;

struct LINE_EVENT {
    uint64_t at_us;
    uint8_t kind, value;
};

struct MODEM_STATE {
    int plugged = 0;
    int mode = CMDMODE;
    int call = IDLE;
    int echo = 1, quiet = 0, verbose = 1, xlevel = 4;
    uint8_t sreg[32] = {};
    char cmd[CMDMAX + 1] = {};
    int cmdlen = 0;
    uint64_t outcursor_us = 0; // the DTE side's next free character time
    uint64_t lastbyte_us = 0;  // escape detection on line
    uint64_t lastplus_us = 0;
    int pluses = 0;
    int dtr = 0;
    int listener = -1;
    int rings = 0;
    LINE_EVENT queue[LINEQUEUE] = {};
    int qhead = 0, qcount = 0;
    PC_EVENT escape;   // the guard time after "+++" passed
    PC_EVENT callstep; // next ring, the handshake's end, the dial's time-out
    PC_EVENT answer;   // look for a call on the answering socket
    PC_EVENT linein;   // the oldest queued line record is due
};

MODEM_STATE modem[UARTPORTS];

int portof(PC_EVENT *ev)
{
    for (int i = 0; i < UARTPORTS; i++) {
        MODEM_STATE &m = modem[i];
        if (ev == &m.escape || ev == &m.callstep || ev == &m.answer || ev == &m.linein) return i;
    }
    return 0;
}

void resetprofile(MODEM_STATE &m)
{
    m.echo = 1;
    m.quiet = 0;
    m.verbose = 1;
    m.xlevel = 4;
    std::memset(m.sreg, 0, sizeof m.sreg);
    m.sreg[2] = '+';
    m.sreg[3] = 13;
    m.sreg[4] = 10;
    m.sreg[5] = 8;
    m.sreg[7] = 50;
    m.sreg[12] = 50;
}

// Characters to the PC at the port's rate, one after the other.
void say(int port, const char *text, int len)
{
    MODEM_STATE &m = modem[port];
    uint64_t ct = pcuartchar_us(port);
    uint64_t now = pcclock_us();
    if (m.outcursor_us < now) m.outcursor_us = now;
    for (int i = 0; i < len; i++) {
        m.outcursor_us += ct;
        pcuartreceive(port, m.outcursor_us, (uint8_t)text[i]);
    }
}

void say(int port, const char *text)
{
    say(port, text, (int)std::strlen(text));
}

const char *resulttext(int code)
{
    switch (code) {
    case R_OK: return "OK";
    case R_CONNECT: return "CONNECT";
    case R_RING: return "RING";
    case R_NOCARRIER: return "NO CARRIER";
    case R_ERROR: return "ERROR";
    case R_NODIALTONE: return "NO DIALTONE";
    case R_BUSY: return "BUSY";
    case R_NOANSWER: return "NO ANSWER";
    case R_CONNECT9600: return "CONNECT 9600";
    }
    return "ERROR";
}

void result(int port, int code)
{
    MODEM_STATE &m = modem[port];
    if (m.quiet) return;
    // Results beyond the X level fold into the basic ones.
    if (code == R_CONNECT9600 && m.xlevel < 1) code = R_CONNECT;
    if (code == R_NODIALTONE && m.xlevel < 2) code = R_NOCARRIER;
    if ((code == R_BUSY || code == R_NOANSWER) && m.xlevel < 3) code = R_NOCARRIER;
    char text[32];
    char cr = (char)m.sreg[3], lf = (char)m.sreg[4];
    if (m.verbose)
        std::snprintf(text, sizeof text, "%c%c%s%c%c", cr, lf, resulttext(code), cr, lf);
    else
        std::snprintf(text, sizeof text, "%d%c", code, cr);
    say(port, text);
}

void carrier(int port, int on)
{
    pcuartinputs(port, pcclock_us(), (uint8_t)(MSR_DSR | MSR_CTS | (on ? MSR_DCD : 0)));
}

void hangup(int port)
{
    MODEM_STATE &m = modem[port];
    if (pclineup(port)) {
        pclinesend(port, REC_HANGUP, 0, pcclock_us() + pcuartchar_us(port));
        pclinestop(port);
    }
    m.call = IDLE;
    m.mode = CMDMODE;
    m.qcount = 0;
    m.pluses = 0;
    pcdisarm(&m.callstep);
    pcdisarm(&m.linein);
    pcdisarm(&m.escape);
    carrier(port, 0);
}

void connected(int port)
{
    MODEM_STATE &m = modem[port];
    m.call = CONNECTED;
    m.mode = ONLINE;
    m.lastbyte_us = pcclock_us();
    carrier(port, 1);
    result(port, R_CONNECT9600);
}

void answercall(int port)
{
    MODEM_STATE &m = modem[port];
    uint64_t now = pcclock_us();
    pclinesend(port, REC_ANSWER, 0, now + pcuartchar_us(port));
    m.call = HANDSHAKE;
    pcarm(&m.callstep, now + HANDSHAKE_US);
}

void ring(int port)
{
    MODEM_STATE &m = modem[port];
    result(port, R_RING);
    m.rings++;
    m.sreg[1] = (uint8_t)m.rings;
    if (m.sreg[0] && m.rings >= m.sreg[0])
        answercall(port);
    else
        pcarm(&m.callstep, pcclock_us() + RING_US);
}

void fire_callstep(PC_EVENT *ev)
{
    int port = portof(ev);
    MODEM_STATE &m = modem[port];
    switch (m.call) {
    case RINGING: ring(port); break;
    case HANDSHAKE: connected(port); break;
    case DIALLING:
        hangup(port);
        result(port, R_NOANSWER);
        break;
    }
}

void fire_escape(PC_EVENT *ev)
{
    int port = portof(ev);
    MODEM_STATE &m = modem[port];
    m.pluses = 0;
    if (m.mode != ONLINE) return;
    m.mode = ONLINECMD;
    result(port, R_OK);
}

// Records from the far modem act at the time they reach this one.
void linerecord(int port, const LINE_EVENT &e)
{
    MODEM_STATE &m = modem[port];
    switch (e.kind) {
    case REC_BYTE:
        // On line the byte goes to the PC, after whatever the modem itself
        // is still saying; in command mode it is held back.
        if (m.mode == ONLINE) {
            uint64_t after = m.outcursor_us + pcuartchar_us(port);
            m.outcursor_us = e.at_us > after ? e.at_us : after;
            pcuartreceive(port, m.outcursor_us, e.value);
        }
        break;
    case REC_ANSWER:
        if (m.call == DIALLING) {
            m.call = HANDSHAKE;
            pcarm(&m.callstep, e.at_us + HANDSHAKE_US);
        }
        break;
    case REC_HANGUP:
        if (m.call != IDLE) {
            int wasringing = m.call == RINGING;
            hangup(port);
            if (!wasringing) result(port, R_NOCARRIER);
        }
        break;
    }
}

void fire_linein(PC_EVENT *ev)
{
    int port = portof(ev);
    MODEM_STATE &m = modem[port];
    uint64_t now = pcclock_us();
    while (m.qcount && m.queue[m.qhead].at_us <= now) {
        LINE_EVENT e = m.queue[m.qhead];
        m.qhead = (m.qhead + 1) % LINEQUEUE;
        m.qcount--;
        linerecord(port, e);
    }
    if (m.qcount) pcarm(&m.linein, m.queue[m.qhead].at_us);
}

void modem_deliver(int port, uint8_t kind, uint8_t value, uint64_t at_us)
{
    MODEM_STATE &m = modem[port];
    if (m.qcount == LINEQUEUE) return; // lost on the line
    m.queue[(m.qhead + m.qcount) % LINEQUEUE] = LINE_EVENT{at_us, kind, value};
    if (!m.qcount) pcarm(&m.linein, at_us);
    m.qcount++;
}

// The far PC went away: as if it hung up, after whatever it sent before.
void modem_lost(int port)
{
    MODEM_STATE &m = modem[port];
    for (int i = 0; i < m.qcount; i++)
        if (m.queue[(m.qhead + i) % LINEQUEUE].kind == REC_HANGUP) return;
    modem_deliver(port, REC_HANGUP, 0, pcclock_us());
}

const LINE_OWNER modemowner = {modem_deliver, modem_lost};

// "host:port" or a bare port on this machine, after the dial modifiers.
int parsenumber(const char *dial, std::string &host, int &tcpport)
{
    std::string s;
    for (const char *p = dial; *p; p++) {
        char c = *p;
        if (c == ' ' || c == ',' || c == 'W' || c == 'w' || c == '-' || c == ';') continue;
        if ((c == 'T' || c == 't' || c == 'P' || c == 'p') && s.empty()) continue;
        s += c;
    }
    if (s.empty()) return 0;
    size_t colon = s.rfind(':');
    std::string digits = colon == std::string::npos ? s : s.substr(colon + 1);
    host = colon == std::string::npos ? "127.0.0.1" : s.substr(0, colon);
    if (digits.empty() || digits.size() > 5 || host.empty()) return 0;
    for (char c : digits)
        if (!std::isdigit((unsigned char)c)) return 0;
    tcpport = std::atoi(digits.c_str());
    return tcpport > 0 && tcpport < 65536;
}

// The first record of a new call within the wait: its kind and time.
int firstrecord(int handle, uint8_t want1, uint8_t want2, HOST_LINKREC &rec)
{
    if (hostlinkrecv(handle, &rec, LINKWAIT_MS) != 1) return 0;
    return rec.kind == want1 || rec.kind == want2;
}

int dial(int port, const char *number)
{
    MODEM_STATE &m = modem[port];
    std::string host;
    int tcpport = 0;
    if (!parsenumber(number, host, tcpport)) return R_NODIALTONE;
    if (m.call != IDLE && m.call != OFFHOOK) return R_ERROR;
    int h = hostlinkconnect(host.c_str(), tcpport, 1000);
    if (h < 0) return R_NOCARRIER;
    uint64_t now = pcclock_us();
    HOST_LINKREC call{REC_CALL, now, 0}, reply{};
    if (!hostlinksend(h, &call, 1) || !firstrecord(h, REC_ACCEPT, REC_BUSY, reply) ||
        reply.kind == REC_BUSY) {
        hostlinkclose(h);
        return reply.kind == REC_BUSY ? R_BUSY : R_NOCARRIER;
    }
    // The far PC's time of the call is our time of it.
    pclinestart(port, h, (int64_t)now - (int64_t)reply.time_us, now, &modemowner);
    m.call = DIALLING;
    m.qcount = 0;
    pcarm(&m.callstep, now + (uint64_t)m.sreg[7] * 1000000);
    return -1; // the result comes with the call's outcome
}

void fire_answer(PC_EVENT *ev)
{
    int port = portof(ev);
    MODEM_STATE &m = modem[port];
    pcarm(&m.answer, pcclock_us() + ANSWERPOLL_US);
    // A free modem takes a call up only when set to answer (S0 above 0);
    // until then the call waits on the line, and the caller's modem gives
    // up after its wait for the call to come through. A modem in a call or
    // off hook takes it up to answer BUSY.
    if (m.call == IDLE && !m.sreg[0]) return;
    int h = hostlinkaccept(m.listener, 0);
    if (h < 0) return;
    HOST_LINKREC call{};
    if (!firstrecord(h, REC_CALL, REC_CALL, call)) {
        hostlinkclose(h);
        return;
    }
    uint64_t now = pcclock_us();
    if (m.call != IDLE) {
        HOST_LINKREC busy{REC_BUSY, now, 0};
        hostlinksend(h, &busy, 1);
        hostlinkclose(h);
        return;
    }
    HOST_LINKREC accept{REC_ACCEPT, now, 0};
    if (!hostlinksend(h, &accept, 1)) {
        hostlinkclose(h);
        return;
    }
    pclinestart(port, h, (int64_t)now - (int64_t)call.time_us, now, &modemowner);
    m.call = RINGING;
    m.rings = 0;
    m.qcount = 0;
    ring(port);
}

int number(const char *&p)
{
    int v = 0;
    while (std::isdigit((unsigned char)*p))
        v = v * 10 + (*p++ - '0');
    return v;
}

// Runs the commands after "AT"; the result code, or -1 when a call's
// outcome will give it later.
int runcommands(int port, const char *p)
{
    MODEM_STATE &m = modem[port];
    while (*p) {
        char c = (char)std::toupper((unsigned char)*p++);
        int n;
        switch (c) {
        case ' ': break;
        case 'Z':
            number(p);
            if (m.call != IDLE) hangup(port);
            resetprofile(m);
            break;
        case 'E': m.echo = number(p) != 0; break;
        case 'Q': m.quiet = number(p) != 0; break;
        case 'V': m.verbose = number(p) != 0; break;
        case 'X':
            n = number(p);
            if (n > 4) return R_ERROR;
            m.xlevel = n;
            break;
        case 'F':
        case 'M':
        case 'L': number(p); break;
        case 'H':
            n = number(p);
            if (n == 0) {
                if (m.call != IDLE) hangup(port);
            } else if (m.call == IDLE) {
                m.call = OFFHOOK;
            }
            break;
        case 'A':
            if (m.call != RINGING) return R_NOCARRIER;
            pcdisarm(&m.callstep);
            answercall(port);
            return -1;
        case 'O':
            number(p);
            if (m.call != CONNECTED) return R_ERROR;
            m.mode = ONLINE;
            m.lastbyte_us = pcclock_us();
            return R_CONNECT9600;
        case 'D': return dial(port, p);
        case 'S': {
            n = number(p);
            if (n >= (int)sizeof m.sreg) return R_ERROR;
            if (*p == '=') {
                p++;
                m.sreg[n] = (uint8_t)number(p);
            } else if (*p == '?') {
                p++;
                char text[16];
                std::snprintf(text, sizeof text, "\r\n%03d\r\n", m.sreg[n]);
                say(port, text);
            } else {
                return R_ERROR;
            }
            break;
        }
        case '&':
            if (!*p) return R_ERROR;
            p++;
            number(p);
            break;
        default: return R_ERROR;
        }
    }
    return R_OK;
}

void commandline(int port)
{
    MODEM_STATE &m = modem[port];
    m.cmd[m.cmdlen] = 0;
    m.cmdlen = 0;
    // What came before the last "AT" of the line is noise (a "+++" typed in
    // command mode, say).
    const char *at = nullptr;
    for (const char *p = m.cmd; p[0] && p[1]; p++)
        if (std::toupper((unsigned char)p[0]) == 'A' && std::toupper((unsigned char)p[1]) == 'T')
            at = p;
    if (!at) return;
    int code = runcommands(port, at + 2);
    if (code >= 0) result(port, code);
}

void online_byte(int port, uint64_t now, uint8_t byte)
{
    MODEM_STATE &m = modem[port];
    uint64_t guard = (uint64_t)m.sreg[12] * 20000;
    int escapechar = byte == m.sreg[2];
    if (escapechar && m.pluses == 0 && now - m.lastbyte_us >= guard) {
        m.pluses = 1;
    } else if (escapechar && m.pluses > 0 && m.pluses < 3 && now - m.lastplus_us < guard) {
        m.pluses++;
    } else {
        m.pluses = 0;
        pcdisarm(&m.escape);
    }
    if (m.pluses) m.lastplus_us = now;
    if (m.pluses == 3) pcarm(&m.escape, now + guard);
    m.lastbyte_us = now;
    pclinesend(port, REC_BYTE, byte, now + pcuartchar_us(port));
}

void modem_send(int port, uint64_t start_us, uint8_t byte)
{
    MODEM_STATE &m = modem[port];
    if (m.mode == ONLINE) {
        online_byte(port, start_us, byte);
        return;
    }
    // A key pressed while dialling or waiting for the handshake gives up.
    if (m.call == DIALLING || m.call == HANDSHAKE) {
        hangup(port);
        result(port, R_NOCARRIER);
        return;
    }
    if (m.echo) {
        char c = (char)byte;
        say(port, &c, 1);
    }
    if (byte == m.sreg[3]) {
        commandline(port);
    } else if (byte == m.sreg[5]) {
        if (m.cmdlen) m.cmdlen--;
    } else if (m.cmdlen < CMDMAX) {
        m.cmd[m.cmdlen++] = (char)byte;
    }
}

void modem_outputs(int port, uint8_t lines)
{
    MODEM_STATE &m = modem[port];
    int dtr = lines & MCR_DTR;
    if (m.dtr && !dtr && m.call != IDLE && m.call != RINGING) {
        hangup(port);
        result(port, R_NOCARRIER);
    }
    m.dtr = dtr;
}

void modem_unplug(int port)
{
    MODEM_STATE &m = modem[port];
    hangup(port);
    pcdisarm(&m.answer);
    if (m.listener >= 0) hostlinkclose(m.listener);
    m.listener = -1;
    m.plugged = 0;
}

const SERIAL_PLUG modemplug = {modem_send, modem_outputs, modem_unplug};

void resetmodem()
{
    for (MODEM_STATE &m : modem)
        m = MODEM_STATE{};
}
PC_RESET modemreset(resetmodem);

} // namespace

void pcmodemplug(int port)
{
    if (port < 0 || port >= UARTPORTS) return;
    MODEM_STATE &m = modem[port];
    m = MODEM_STATE{};
    resetprofile(m);
    m.escape.fire = fire_escape;
    m.callstep.fire = fire_callstep;
    m.answer.fire = fire_answer;
    m.linein.fire = fire_linein;
    m.plugged = 1;
    std::string name = "KORVA_COM" + std::to_string(port + 1) + "_ANSWER";
    const char *v = pcsetting(name.c_str());
    char *end = nullptr;
    long answer = v ? std::strtol(v, &end, 10) : -1;
    if (v && (end == v || *end || answer < 0 || answer > 65535)) {
        std::fprintf(stderr,
                     "%s=%s: expected a port 0-65535 (0 a free one); the modem takes no calls\n",
                     name.c_str(), v);
        v = nullptr;
    }
    if (v) {
        m.listener = hostlinklisten((int)answer, 0);
        if (m.listener >= 0) {
            std::fprintf(stderr, "korva: COM%d: the modem answers calls on port %d\n", port + 1,
                         hostlinkport(m.listener));
            pcarm(&m.answer, pcclock_us() + ANSWERPOLL_US);
        }
    }
    pcuartplug(port, &modemplug);
    carrier(port, 0);
}

int pcmodemanswerport(int port)
{
    if (port < 0 || port >= UARTPORTS || modem[port].listener < 0) return 0;
    return hostlinkport(modem[port].listener);
}
