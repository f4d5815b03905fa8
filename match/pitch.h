// pitch.h - the pitched ball: set up in a frame turned toward home plate,
// aimed in two passes, broken by its kind, steered by aftertouch, bounced
// in the dirt and judged against the zone each tick.
#pragma once
#include <cstdint>

// Pitch kinds with a break of their own.
enum : uint8_t {
    PITCHKIND_DROP = 2,
    PITCHKIND_KNUCKLE = 3,
    PITCHKIND_SLOT = 4, // breaks by the pitcher's arm slot
    PITCHKIND_BREAKIN = 5,
    PITCHKIND_BREAKOUT = 6,
    PITCHKIND_SINK = 7,
    PITCHKIND_NOTOUCH = 8, // no aftertouch either
};

// The aftertouch the pitcher holds on the pitch in flight.
struct PITCH_TOUCH {
    int32_t side;       // 16.16 sideways speed over the pitch's own, x 256
    int32_t vertical;   // 16.16 upward speed over the pitch's own, x 256
    int32_t carry[3];   // fraction bits below the velocity's, per axis
    int32_t cputicks;   // the computer steers this many ticks
    int32_t cpupattern; // and holds this pattern's directions
};
extern PITCH_TOUCH pitchtouch;

void ThrowPitch(const int32_t *from, const int32_t *to, int32_t keepframe);
void SetupPitch(const int32_t *from, const int32_t *to, int32_t speed, int32_t ticks,
                int32_t knuckle, int32_t side, int32_t vertical, int32_t mode);
// Per simulation step while a pitch flies.
void UpdatePitchFlight();
// Per tick of the pitch-in-flight phase; with no pitch live, readies the
// computer's aftertouch for the next one. held is the pitcher's direction
// bits (up 1, down 2, right 4, left 8) when a human steers him, -1 for the
// computer; swinging is set once the batter is in the third frame of his
// swing or bunt.
void PitchAftertouch(int32_t held, int32_t swinging);
