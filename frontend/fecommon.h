// fecommon.h - the frame every screen handler follows: its input and
// opening countdown, the pacing of its frames, the effects, the help panel
// and the dialogs that zoom open and shut, the carousel's turn and press,
// the checked banks and attached palettes, and the last full redraw.
#pragma once
#include "cmn/window.h"
#include "fekit/feinput.h"

#include <cstdint>

struct SHAPE_FILE;

// The front end's effects, the same numbers on every screen.
enum FE_EFFECT : int32_t {
    FX_CONFIRM = 1, // a choice is confirmed
    FX_REFUSE = 2,  // an input is refused, or a dialog cancelled
    FX_TURN = 3,    // a carousel turns, a side, team, level or page changes
    FX_MOVE = 4,    // a cursor moves or a yes/no choice toggles
    FX_ENTER = 5,   // a screen is entered
    FX_LEAVE = 6,   // a screen is left by a choice
    FX_OPEN = 7,    // a panel opens
    FX_CLOSE = 8,   // a panel closes
};
void FE_Effect(int32_t effect);

// Front-end file numbers of the screens of the menus.
enum : int32_t {
    FEF_SPINBALL = 0,
    FEF_BALLS = 1,
    FEF_GAMESETU = 5,
    FEF_TEAMSELE = 6,
    FEF_STADIUMS = 7,
    FEF_STADIUMP = 8,
    FEF_CHOOSEPO = 9,
    FEF_CHOOSECO = 10,
    FEF_PREGAME = 16,
    FEF_MEDFONT = 34,
    FEF_STADIUM1 = 37,
    FEF_STADIUM2 = 38,
    FEF_ALSTARCO = 46,
    FEF_STADIUM3 = 56,
    FEF_STADIUM4 = 57,
    FEF_HEADFONT = 58,
};

constexpr int32_t FE_FULL = 0x10000; // a fraction fully in (or fully away)
constexpr int FE_SPINFRAMES = 20;
constexpr int32_t FE_SPINTICKS = 4; // ticks a frame of the spinning ball
constexpr int32_t FE_SPINX = 552;

// A screen's input and its opening and closing.
struct FE_SCREEN {
    FE_INPUT in;
    int32_t done;      // the closing has run out
    int32_t countdown; // -1 while the screen stands
    int32_t fraction;  // eased: 0x10000 away, 0 in place
    uint32_t lasttick; // tickcount at the last frame
    int32_t told;      // its standing open is on the debug console
};
void FE_BeginScreen(FE_SCREEN *s, uint32_t repeatmask);
// The next frame: waits for the game's tick to move on (at most two
// library timer ticks), reads the input and eases the countdown.
void FE_StepScreen(FE_SCREEN *s);
// Fully open and not closing.
int FE_ScreenOpen(const FE_SCREEN *s);
// Effect 6 and the closing countdown.
void FE_LeaveScreen(FE_SCREEN *s);

// A panel or dialog zooming by a fraction 0..0x10000; dir +1 opening, -1
// closing, 0 still.
struct FE_PANEL {
    int32_t t;
    int32_t dir;
};
void FE_StepPanel(FE_PANEL *p, uint32_t elapsed);
int FE_PanelOpen(const FE_PANEL *p);   // fully open
int FE_PanelMoving(const FE_PANEL *p); // on its way in or out
int FE_PanelShown(const FE_PANEL *p);  // open or moving

// The help panel: opened by the help bit, closed by any key that goes down
// while it stands fully open.
struct FE_HELP {
    FE_PANEL panel;
    int32_t openticks; // ticks it has stood fully open
};
void FE_OpenHelp(FE_HELP *h);
// Steps the panel and watches the keys; when a key goes down while the
// panel has stood fully open for at least minticks, it closes and the
// frame's press is dropped. 1 while the help takes the input (shown).
int FE_HelpFrame(FE_HELP *h, FE_INPUT *in, int32_t minticks);

// A carousel of count items: the current one, the turn fraction (0..
// 0x10000, moving by turndir), and the ticks the current item shows
// pressed.
struct FE_CAROUSEL {
    int32_t item;
    int32_t count;
    int32_t turn;
    int32_t turndir;
    int32_t pressed;
};
// Next: the next item at once, the turn running down from 0x10000.
// Previous: the turn runs up to 0x10000, then the item before. Effect 3
// both.
void FE_CarouselNext(FE_CAROUSEL *c);
void FE_CarouselPrevious(FE_CAROUSEL *c);
void FE_StepCarousel(FE_CAROUSEL *c, uint32_t elapsed);
int FE_CarouselStill(const FE_CAROUSEL *c); // not turning, not pressed

// The loaded front-end file as an image bank (checked by its loader).
const SHAPE_FILE *FE_LoadBank(int32_t id);
// The 256 6-bit entries attached to a shape of the bank of file id; a
// shape without a 6-bit palette ends the program naming the file.
const uint8_t *FE_ShapePalette(int32_t id, const SHAPE_HEADER *shape);
// The same for a bank loaded by name (the team flags).
const uint8_t *FE_ShapePaletteOf(const char *name, const SHAPE_HEADER *shape);

// The text colours of a screen. The text ramps of the screens' fonts are
// found through the nearest-colour table, which the start-up built from the
// front end's own palette: while a screen stands, the table is built from
// its palette's common range (0-63, alike in every menu), which no team or
// park colours reload, so every ramp lands on a colour the screen has. The
// screen's last frame puts the start-up's table back.
void FE_ScreenTextColours();
// The last frame of a screen: the background in full, presented; the text
// manager back on the built-in font and the start-up's colour table.
void FE_FinalRedraw(const SHAPE_HEADER *background);
// Shadowed text centred on x, its rectangle recorded, so that text on no
// picture of its own is presented and cleared like one.
void FE_TextCentred(uint32_t colour, const char *text, int x, int y);
// 1 when the screen id has a handler in the program.
int FE_ScreenBuilt(int32_t id);
// Empties the key ring.
void FE_FlushKeys();
