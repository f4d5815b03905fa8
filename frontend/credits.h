// credits.h - the credits roll: what the program is made of and what it is
// built with, line by line, and the roll that scrolls them through the
// options screen's credits panel.
#pragma once
#include <cstdint>

enum CREDIT_KIND : int32_t {
    CREDIT_HEADING = 0, // a heading or a spacing line
    CREDIT_TITLE = 1,   // a section's title, drawn as a heading
    CREDIT_NAME = 2,    // an entry under a title
    CREDIT_END = 3,     // the last line, empty
};

struct CREDIT {
    int32_t kind;
    const char *text;
};

constexpr int NUMCREDITS = 230;
extern const CREDIT credits[NUMCREDITS];

constexpr int32_t CREDITSTART = -1092;   // the roll's position as the panel opens
constexpr int32_t CREDITWRAP = -6553;    // after the last line: from below the window
constexpr int32_t CREDITHOLDTICKS = 150; // the roll stands still this long
constexpr int32_t CREDITSTEP = 9;        // of the position per tick after that
constexpr int32_t CREDITEND = 0x10000;   // the position that covers the whole roll

// Draws the lines at the roll's position (16.16 of the roll; more than
// CREDITEND is taken as CREDITEND) into the current window and clip: a
// line i stands 20 i pixels below the roll's top and is drawn only between
// y 40 and 430 exclusive; a heading starts at x + 100 in colour 3, a name
// ends at x + 400 in colour 1.
void RollCredits(int32_t position, int x);

// The roll's clock, counted from the panel's opening: the position after
// the ticks elapsed this frame, given the ticks counted before them
// (*timer, advanced here) and the position before them.
int32_t StepCredits(int32_t *timer, int32_t position, uint32_t elapsed);
