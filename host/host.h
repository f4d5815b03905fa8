// host.h - the one interface between the PC and the real machine.
//
// Only pc/ calls these. Two back-ends implement them: headless (no window,
// the virtual clock, scripted input) and SDL2 (a window, audio out, real
// keys and sticks). hostopen chooses one; the rest go to it.
#pragma once
#include <cstdint>

// What the back-end reports back into the PC. pc/ fills these in before
// hostopen; each is called from hostpump only, so never at an odd moment.
struct HOST_SINKS {
    void (*scancode)(uint8_t code) = nullptr; // a set-1 byte from the keyboard
    // Mouse motion in mickeys since the last report (right and down
    // positive) and the buttons held: bit 0 left, 1 right, 2 middle.
    void (*mouse)(int dx, int dy, int buttons) = nullptr;
    // The state of game-port stick 0 (A) or 1 (B): connected 0 leaves its
    // axes open (no stick); x and y -32768 (left, up) to 32767 (right,
    // down); buttons bit 0 the first, bit 1 the second, 1 while held.
    // Buttons count even without axes (a pad wired to stick B's buttons).
    void (*joystick)(int stick, int connected, int x, int y, int buttons) = nullptr;
    // The state of game pad 0..3 of the pad adapter: connected 0 when no
    // pad is plugged in; x and y as for a stick; buttons one bit per button
    // of the driver (the README's table gives a controller's buttons).
    void (*pad)(int pad, int connected, int x, int y, uint32_t buttons) = nullptr;
    void (*quit)() = nullptr;                 // the user closed the window
    void (*snapshot)() = nullptr;             // the user asked for a picture (F12)
};
extern HOST_SINKS hostsinks;

// Called once by pcstart. headless selects the headless back-end; returns
// the back-end's name. A window that cannot be opened falls back to headless
// with a message on stderr.
const char *hostopen(int headless);
// Called by pcexit and pcstop.
void hostclose();
// Called at poll points with the PC's clock: reads host events (or the
// script's events that have come due) and passes them to the sinks.
void hostpump(uint64_t now_us);
// PC clock time of the next scripted event, UINT64_MAX when none; pcidle
// on the virtual clock does not jump past it.
uint64_t hostnextdue_us();
// hostnextdue_us changes in hostpump, and otherwise only where this count
// goes up (a back-end opened or closed, a script loaded): the PC keeps the
// value from its last pump while the count stands still.
extern uint32_t hostscriptchanges;
// Where the count goes up the back-end also sets this word of the PC's to 0
// (once the PC has given it): the PC's quickest port reads look at that word
// and not at the count.
extern uint64_t *hostscriptbound;
// Called by the PC with each piece of its debug console's text and its
// clock: a headless script's await may be waiting for it.
void hostdebugtext(const char *text, uint64_t now_us);
// Monotonic wall clock in microseconds.
uint64_t hostnow_us();
// Called by pcidle on the real-time clock.
void hostsleep_us(uint64_t delay_us);
// A new picture of the screen, 32-bit 0x00RRGGBB pixels, width x height,
// shown at aspect_w:aspect_h (4:3 for every PC mode). Called by the PC's
// video scan-out at each retrace.
void hostpresent(const uint32_t *pixels, int width, int height);
// 1 when a back-end with a window is open.
int hostwindowed();

// Sound the PC's card has played: frames of channels (1 or 2) samples of
// bits (8: unsigned bytes; 16: signed little-endian words) at rate_hz.
// Called by the card's output stage in pc/ as the card plays, on the PC's
// clock. The back-end's audio out takes it (a window: the SDL device, at
// its own rate; headless: nothing, a null device), and so does the capture
// file when one is set. Calls nothing back.
void hostaudio(const uint8_t *data, int frames, int rate_hz, int channels, int bits);
// Called by pcstart (KORVA_WAV): the file that receives exactly what the
// card plays, as a WAV in the format and rate of the first frames (later
// frames in another format are converted to it; another rate is written as
// it came). Null or empty captures nothing. The file is finished by
// hostclose; one that cannot be written gives one line on stderr.
void hostaudiocapture(const char *path);
