// headless.cpp - the back-end without a window: nothing is shown (the last
// picture is kept for snapshots), and input comes from a script of timed
// events, read from the file KORVA_SCRIPT names or loaded by a test.
//
// Script: one event a line; blank lines and text after '#' are ignored.
//   <time> <event> [arguments]
// time: milliseconds of the PC's clock since start (decimals allowed), or
// +<ms> after the previous event. Events:
//   press <key> / release <key>   the key's make or break code(s)
//   tap <key>                     press, and release 50 ms later
//   bytes <hex> ...               raw bytes from the keyboard (E0 48 ...)
//   stick <n> <x> <y> [<buttons>] stick n (0 = A, 1 = B) plugged in at x, y
//                                 (-32768 left/up .. 32767 right/down) with
//                                 buttons (bit 0 first, bit 1 second)
//   stick <n> none [<buttons>]    no stick on n's axes; buttons still count
//   pad <n> <x> <y> [<buttons>]   game pad n (0..3) plugged in at x, y (as a
//                                 stick) with the driver's buttons held (a bit
//                                 each, bit 0 first; 0x... for hexadecimal)
//   pad <n> none                  no game pad plugged in as pad n
//   mouse <dx> <dy> <buttons>     mouse motion in mickeys and the buttons
//   quit                          the user closes the program's window
//   await <ms> <text>             the events timed after this one wait until
//                                 the program's debug console prints text
//                                 (words one space apart), at most ms; their
//                                 times move on by the wait. Text printed
//                                 since the await before it ended (or since
//                                 the start) counts: then nothing waits
// Keys: a-z, 0-9, f1-f12, esc, enter, space, tab, backspace, minus, equals,
// lbracket, rbracket, semicolon, quote, backquote, backslash, comma, period,
// slash, lshift, rshift, lctrl, rctrl, lalt, ralt, capslock, numlock,
// scrolllock, up, down, left, right, home, end, pgup, pgdn, ins, del, kp0-kp9,
// kpperiod, kpplus, kpminus, kpstar, kpslash, kpenter, or a scan code 0xNN.
#include "backend.h"
#include "headless.h"
#include "host.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::vector<uint32_t> lastpicture;
int lastwidth = 0, lastheight = 0;

enum EVENT_KIND { EV_BYTES, EV_STICK, EV_PAD, EV_MOUSE, EV_QUIT, EV_AWAIT };

struct SCRIPT_EVENT {
    uint64_t due_us = 0;
    EVENT_KIND kind = EV_BYTES;
    std::vector<uint8_t> bytes;
    int stick = 0, connected = 0, x = 0, y = 0, buttons = 0;
    uint32_t padbuttons = 0;
    std::string text;      // what an await waits for
    uint64_t bound_us = 0; // and how long at most
    int seen = 0;          // its text came before its time
    int line = 0;          // of the script, for the message of one given up
};

std::vector<SCRIPT_EVENT> script;
size_t nextevent = 0;

struct KEY_NAME {
    const char *name;
    uint8_t code;
    uint8_t extended; // sent behind an E0 prefix
};

// clang-format off
const KEY_NAME keynames[] = {
    {"esc", 0x01, 0},       {"minus", 0x0C, 0},     {"equals", 0x0D, 0},   {"backspace", 0x0E, 0},
    {"tab", 0x0F, 0},       {"lbracket", 0x1A, 0},  {"rbracket", 0x1B, 0}, {"enter", 0x1C, 0},
    {"lctrl", 0x1D, 0},     {"semicolon", 0x27, 0}, {"quote", 0x28, 0},    {"backquote", 0x29, 0},
    {"lshift", 0x2A, 0},    {"backslash", 0x2B, 0}, {"comma", 0x33, 0},    {"period", 0x34, 0},
    {"slash", 0x35, 0},     {"rshift", 0x36, 0},    {"kpstar", 0x37, 0},   {"lalt", 0x38, 0},
    {"space", 0x39, 0},     {"capslock", 0x3A, 0},  {"numlock", 0x45, 0},  {"scrolllock", 0x46, 0},
    {"kp7", 0x47, 0},       {"kp8", 0x48, 0},       {"kp9", 0x49, 0},      {"kpminus", 0x4A, 0},
    {"kp4", 0x4B, 0},       {"kp5", 0x4C, 0},       {"kp6", 0x4D, 0},      {"kpplus", 0x4E, 0},
    {"kp1", 0x4F, 0},       {"kp2", 0x50, 0},       {"kp3", 0x51, 0},      {"kp0", 0x52, 0},
    {"kpperiod", 0x53, 0},  {"f11", 0x57, 0},       {"f12", 0x58, 0},      {"kpenter", 0x1C, 1},
    {"rctrl", 0x1D, 1},     {"kpslash", 0x35, 1},   {"ralt", 0x38, 1},     {"home", 0x47, 1},
    {"up", 0x48, 1},        {"pgup", 0x49, 1},      {"left", 0x4B, 1},     {"right", 0x4D, 1},
    {"end", 0x4F, 1},       {"down", 0x50, 1},      {"pgdn", 0x51, 1},     {"ins", 0x52, 1},
    {"del", 0x53, 1},
};
// clang-format on

// The make code of a key name; 0 when unknown.
int key_code(const std::string &name, int *extended)
{
    *extended = 0;
    std::string n;
    for (char c : name)
        n += (char)std::tolower((unsigned char)c);
    for (const KEY_NAME &k : keynames)
        if (n == k.name) {
            *extended = k.extended;
            return k.code;
        }
    if (n.size() == 1) {
        static const char *rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        static const int first[] = {0x10, 0x1E, 0x2C};
        for (int r = 0; r < 3; r++)
            if (const char *p = std::strchr(rows[r], n[0])) return first[r] + (int)(p - rows[r]);
        if (n[0] >= '1' && n[0] <= '9') return 0x02 + n[0] - '1';
        if (n[0] == '0') return 0x0B;
    }
    if (n.size() >= 2 && n[0] == 'f' && std::isdigit((unsigned char)n[1])) {
        int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 10) return 0x3A + f;
    }
    if (n.size() > 2 && n[0] == '0' && n[1] == 'x') {
        char *end = nullptr;
        long v = std::strtol(n.c_str() + 2, &end, 16);
        if (*end == 0 && v > 0 && v < 0x80) return (int)v;
    }
    return 0;
}

std::vector<uint8_t> key_bytes(int code, int extended, int release)
{
    std::vector<uint8_t> b;
    if (extended) b.push_back(0xE0);
    b.push_back((uint8_t)(release ? code | 0x80 : code));
    return b;
}

int parse_int(const std::string &s, long lo, long hi, long *out)
{
    char *end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || *end || v < lo || v > hi) return 0;
    *out = v;
    return 1;
}

// One line into events; an error message when it cannot be read.
std::string parse_line(const std::string &line, uint64_t *time_us, std::vector<SCRIPT_EVENT> &out)
{
    std::istringstream in(line);
    std::string when, what;
    in >> when >> what;
    std::vector<std::string> args;
    for (std::string a; in >> a;)
        args.push_back(a);

    int relative = when[0] == '+';
    char *end = nullptr;
    double ms = std::strtod(when.c_str() + relative, &end);
    if (end == when.c_str() + relative || *end || ms < 0 || ms > 1e12)
        return "bad time '" + when + "'";
    uint64_t us = (uint64_t)(ms * 1000 + 0.5);
    *time_us = relative ? *time_us + us : us;

    SCRIPT_EVENT ev;
    ev.due_us = *time_us;
    if (what == "press" || what == "release" || what == "tap") {
        int extended;
        int code = args.size() == 1 ? key_code(args[0], &extended) : 0;
        if (!code) return "unknown key in '" + line + "'";
        ev.bytes = key_bytes(code, extended, what == "release");
        out.push_back(ev);
        if (what == "tap") {
            ev.due_us += 50000;
            ev.bytes = key_bytes(code, extended, 1);
            out.push_back(ev);
        }
        return "";
    }
    if (what == "bytes") {
        if (args.empty()) return "no bytes in '" + line + "'";
        for (const std::string &a : args) {
            long v;
            if (!parse_int(a.rfind("0x", 0) == 0 ? a : "0x" + a, 0, 255, &v))
                return "bad byte '" + a + "'";
            ev.bytes.push_back((uint8_t)v);
        }
        out.push_back(ev);
        return "";
    }
    if (what == "stick") {
        long n, x = 0, y = 0, b = 0;
        ev.kind = EV_STICK;
        if (args.size() < 2 || !parse_int(args[0], 0, 1, &n)) return "bad stick in '" + line + "'";
        size_t next;
        if (args[1] == "none") {
            next = 2;
        } else {
            if (args.size() < 3 || !parse_int(args[1], -32768, 32767, &x) ||
                !parse_int(args[2], -32768, 32767, &y))
                return "bad stick position in '" + line + "'";
            ev.connected = 1;
            next = 3;
        }
        if (args.size() > next + 1 || (args.size() == next + 1 && !parse_int(args[next], 0, 3, &b)))
            return "bad stick buttons in '" + line + "'";
        ev.stick = (int)n;
        ev.x = (int)x;
        ev.y = (int)y;
        ev.buttons = (int)b;
        out.push_back(ev);
        return "";
    }
    if (what == "pad") {
        long n, x = 0, y = 0;
        ev.kind = EV_PAD;
        if (args.size() < 2 || !parse_int(args[0], 0, 3, &n)) return "bad pad in '" + line + "'";
        ev.stick = (int)n;
        if (args[1] == "none") {
            if (args.size() != 2) return "bad pad in '" + line + "'";
            out.push_back(ev);
            return "";
        }
        if (args.size() < 3 || args.size() > 4 || !parse_int(args[1], -32768, 32767, &x) ||
            !parse_int(args[2], -32768, 32767, &y))
            return "bad pad position in '" + line + "'";
        char *end = nullptr;
        unsigned long b = args.size() == 4 ? std::strtoul(args[3].c_str(), &end, 0) : 0;
        if (args.size() == 4 && (args[3].empty() || *end || args[3][0] == '-' || b > 0xFFFFFFFFul))
            return "bad pad buttons in '" + line + "'";
        ev.connected = 1;
        ev.x = (int)x;
        ev.y = (int)y;
        ev.padbuttons = (uint32_t)b;
        out.push_back(ev);
        return "";
    }
    if (what == "mouse") {
        long dx, dy, b;
        if (args.size() != 3 || !parse_int(args[0], -32768, 32767, &dx) ||
            !parse_int(args[1], -32768, 32767, &dy) || !parse_int(args[2], 0, 7, &b))
            return "bad mouse event '" + line + "'";
        ev.kind = EV_MOUSE;
        ev.x = (int)dx;
        ev.y = (int)dy;
        ev.buttons = (int)b;
        out.push_back(ev);
        return "";
    }
    if (what == "quit" && args.empty()) {
        ev.kind = EV_QUIT;
        out.push_back(ev);
        return "";
    }
    if (what == "await") {
        long ms;
        if (args.size() < 2 || !parse_int(args[0], 1, 100000000, &ms))
            return "bad await in '" + line + "'";
        ev.kind = EV_AWAIT;
        ev.bound_us = (uint64_t)ms * 1000;
        for (size_t i = 1; i < args.size(); i++)
            ev.text += (i > 1 ? " " : "") + args[i];
        out.push_back(ev);
        return "";
    }
    return "unknown event '" + what + "'";
}

void dispatch(const SCRIPT_EVENT &ev)
{
    switch (ev.kind) {
    case EV_BYTES:
        if (hostsinks.scancode)
            for (uint8_t b : ev.bytes)
                hostsinks.scancode(b);
        return;
    case EV_STICK:
        if (hostsinks.joystick) hostsinks.joystick(ev.stick, ev.connected, ev.x, ev.y, ev.buttons);
        return;
    case EV_PAD:
        if (hostsinks.pad) hostsinks.pad(ev.stick, ev.connected, ev.x, ev.y, ev.padbuttons);
        return;
    case EV_MOUSE:
        if (hostsinks.mouse) hostsinks.mouse(ev.x, ev.y, ev.buttons);
        return;
    case EV_QUIT:
        if (hostsinks.quit) hostsinks.quit();
        return;
    case EV_AWAIT: return;
    }
}

// The await at nextevent ends at at_us: the events after it move on by the
// time it held them.
void endawait(uint64_t at_us)
{
    uint64_t shift = at_us - script[nextevent].due_us;
    for (size_t i = nextevent + 1; i < script.size(); i++)
        script[i].due_us += shift;
    nextevent++;
    hostscriptchanged();
}

int open()
{
    script.clear();
    nextevent = 0;
    hostscriptchanged();
    lastpicture.clear(); // a new run has shown nothing yet
    lastwidth = lastheight = 0;
    const char *file = std::getenv("KORVA_SCRIPT");
    if (file && *file) {
        std::string error;
        if (!headlessscriptfile(file, &error)) {
            std::fprintf(stderr, "KORVA_SCRIPT=%s: %s\n", file, error.c_str());
            std::exit(2);
        }
    }
    return 1;
}

void close() {}

void pump(uint64_t now_us)
{
    while (nextevent < script.size() && script[nextevent].due_us <= now_us) {
        const SCRIPT_EVENT &ev = script[nextevent];
        if (ev.kind != EV_AWAIT) {
            dispatch(script[nextevent++]);
            continue;
        }
        // Held until the text comes, or given up at its bound: the program
        // then goes on, and the run's stderr says what never came.
        if (ev.seen) {
            endawait(ev.due_us);
            continue;
        }
        if (now_us < ev.due_us + ev.bound_us) return;
        std::fprintf(stderr, "KORVA_SCRIPT: line %d: \"%s\" not printed within %llu ms\n", ev.line,
                     ev.text.c_str(), (unsigned long long)(ev.bound_us / 1000));
        endawait(ev.due_us + ev.bound_us);
    }
}

uint64_t nextdue()
{
    if (nextevent >= script.size()) return UINT64_MAX;
    const SCRIPT_EVENT &ev = script[nextevent];
    return ev.kind == EV_AWAIT ? ev.due_us + ev.bound_us : ev.due_us;
}

void present(const uint32_t *pixels, int width, int height)
{
    lastpicture.assign(pixels, pixels + (std::size_t)width * height);
    lastwidth = width;
    lastheight = height;
}

} // namespace

const HOST_BACKEND headlessbackend = {"headless", open, close, pump, nextdue, present, 0, nullptr};

const uint32_t *headlesspicture(int *width, int *height)
{
    *width = lastwidth;
    *height = lastheight;
    return lastpicture.empty() ? nullptr : lastpicture.data();
}

int headlessscript(const char *text, std::string *error)
{
    std::vector<SCRIPT_EVENT> events;
    std::istringstream in(text);
    uint64_t time_us = 0;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        number++;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        size_t before = events.size();
        std::string problem = parse_line(line, &time_us, events);
        for (size_t i = before; i < events.size(); i++)
            events[i].line = number;
        if (!problem.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + problem;
            return 0;
        }
    }
    std::stable_sort(
        events.begin(), events.end(),
        [](const SCRIPT_EVENT &a, const SCRIPT_EVENT &b) { return a.due_us < b.due_us; });
    script = std::move(events);
    nextevent = 0;
    hostscriptchanged();
    return 1;
}

void headlessdebugtext(const char *text, uint64_t now_us)
{
    // The first await not yet ended listens.
    size_t i = nextevent;
    while (i < script.size() && script[i].kind != EV_AWAIT)
        i++;
    if (i == script.size() || script[i].seen || !std::strstr(text, script[i].text.c_str())) return;
    if (i == nextevent && script[i].due_us <= now_us)
        endawait(now_us);
    else
        script[i].seen = 1;
}

int headlessscriptfile(const char *path, std::string *error)
{
    std::ifstream f(path);
    if (!f) {
        if (error) *error = "cannot open the file";
        return 0;
    }
    std::stringstream text;
    text << f.rdbuf();
    return headlessscript(text.str().c_str(), error);
}
