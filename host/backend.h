// backend.h - what each host back-end provides (internal to host/).
#pragma once
#include <cstdint>

struct HOST_BACKEND {
    const char *name;
    int (*open)();  // 1 when it could start
    void (*close)();
    void (*pump)(uint64_t now_us);
    uint64_t (*nextdue_us)();
    void (*present)(const uint32_t *pixels, int width, int height);
    int windowed;
    // Audio out: 16-bit stereo frames at rate_hz; null for none (headless).
    void (*audio)(const int16_t *stereo, int frames, int rate_hz);
};

// Passes 16-bit stereo frames to the open back-end's audio out (audio.cpp).
void hostaudioout(const int16_t *stereo, int frames, int rate_hz);
// Finishes the capture file of hostaudiocapture (host.cpp's hostclose).
void hostaudioclose();

extern const HOST_BACKEND headlessbackend;
extern const HOST_BACKEND *sdlbackend; // null when built without SDL2

// KORVA_SCALE, read by hostopen whatever the back-end, so that a bad value
// is named on a headless run too: 1 for fit, 0 for whole (the default).
extern int hostscalefit;

// A back-end's script changed: counts it and tells the PC (host.h).
void hostscriptchanged();
// The debug console's text at the PC's clock: an await of the headless
// script that waits for it lets the events after it go (headless.cpp).
void headlessdebugtext(const char *text, uint64_t now_us);
