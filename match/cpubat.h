// cpubat.h - the computer batter: the pitch speed as he reads it and his
// decision to swing at the pitch in flight.
#pragma once
#include <cstdint>

// The computer batter's plan for the coming pitch.
struct CPU_PLAN {
    uint8_t kind;    // swing kind: 1 normal, 2 power, 3 bunt
    uint8_t lead;    // ticks before the plate at which he starts to judge
    uint8_t protect; // he guards against chasing: every miss weighs more
    uint8_t take;    // he takes the pitch whatever it is
    uint8_t column;  // the aim's column 0..2 from his side of the plate
    uint8_t looked;  // he has judged this pitch at least once
    uint8_t missed;  // his swing passes the ball by (drawn as he swings)
};
extern CPU_PLAN cpuplan;

// When a pitch is set up for a computer batter: the swing kind, the aim,
// the lead and the protect and take flags for the coming pitch.
void PlanCpuBatter();

// The speed s (16.16 units per tick) as a batter of the given contact
// rating judges it: a spread that narrows with the rating, one draw.
int32_t NoisyPitchSpeed(int32_t rating, int32_t s);
// Every sub-step of the pitch flight for a computer batter: 1 when he
// swings (GAME_DEF.swingkind is then the plan's kind). Within (lead + judge)
// ticks of the plate he looks at the pitch at each call, every tick of the
// phase (on the field every game tick); at his first look his eye may take
// a pitch read well wide. As he swings, a draw by his contact rating may
// make the swing one that passes the ball by (CPU_PLAN.missed).
int32_t CpuBatterSwing();
