// host.cpp - chooses the back-end and passes the PC's calls to it.
#include "host.h"
#include "backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

HOST_SINKS hostsinks;
int hostscalefit = 0;
uint32_t hostscriptchanges = 0;
uint64_t *hostscriptbound = nullptr;

// Bumps the count the PC compares with its kept hostnextdue_us, and zeroes the PC's word, so both
// of the PC's checks see the change.
void hostscriptchanged()
{
    hostscriptchanges++;
    if (hostscriptbound) *hostscriptbound = 0;
}

namespace {
const HOST_BACKEND *active = nullptr;

int readscale()
{
    const char *scale = std::getenv("KORVA_SCALE");
    if (!scale || !*scale || !std::strcmp(scale, "whole")) return 0;
    if (!std::strcmp(scale, "fit")) return 1;
    std::fprintf(stderr, "KORVA_SCALE=%s: expected whole or fit; using whole\n", scale);
    return 0;
}
}

const char *hostopen(int headless)
{
    // Closes any open back-end first, so calling hostopen again finishes the WAV capture and
    // leaves only one back-end open.
    hostclose();
    hostscriptchanged();
    hostscalefit = readscale();
    if (!headless) {
        if (sdlbackend && sdlbackend->open()) {
            active = sdlbackend;
            return active->name;
        }
        std::fprintf(stderr, sdlbackend ? "korva: no window could be opened; running headless\n"
                                        : "korva: built without SDL2; running headless\n");
    }
    // Its result is not checked: headless open returns 1, or exits with status 2 when KORVA_SCRIPT
    // cannot be loaded.
    headlessbackend.open();
    active = &headlessbackend;
    return active->name;
}

void hostclose()
{
    hostaudioclose();
    if (active) active->close();
    // With active null, pumps, pictures and audio go nowhere and hostnextdue_us gives UINT64_MAX
    // until the next hostopen.
    active = nullptr;
    hostscriptchanged();
}

void hostpump(uint64_t now_us)
{
    if (active) active->pump(now_us);
}

uint64_t hostnextdue_us() { return active ? active->nextdue_us() : UINT64_MAX; }

void hostdebugtext(const char *text, uint64_t now_us)
{
    // Only a headless script has awaits, so a windowed run drops the text.
    if (active == &headlessbackend) headlessdebugtext(text, now_us);
}

uint64_t hostnow_us()
{
    using namespace std::chrono;
    // steady_clock's epoch is arbitrary: only differences between two readings mean anything.
    return (uint64_t)duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void hostsleep_us(uint64_t delay_us)
{
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
}

void hostpresent(const uint32_t *pixels, int width, int height)
{
    if (active) active->present(pixels, width, height);
}

int hostwindowed() { return active ? active->windowed : 0; }

void hostaudioout(const int16_t *stereo, int frames, int rate_hz)
{
    if (active && active->audio) active->audio(stereo, frames, rate_hz);
}
