// stadium.cpp - screen 4, the stadium select.
#include "frontend/stadium.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/fixmath.h"
#include "cmn/getargb.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "game/options.h"
#include "pc/machine.h"

// clang-format off
const STADIUM_SPOT stadiummap[MAPPARKS] = {
    {67, 141, 12},  {45, 197, 11},  {37, 201, 27},  {69, 263, 25},  // 0
    {79, 267, 10},  {83, 281, 26},  {317, 227, 13}, {349, 277, 21}, // 4
    {561, 297, 15}, {473, 201, 14}, {537, 154, 18}, {537, 149, 0},  // 8
    {552, 146, 17}, {545, 139, 3},  {559, 125, 1},  {507, 89, 16},  // 12
    {495, 147, 22}, {482, 110, 4},  {475, 137, 6},  {459, 129, 2},  // 16
    {457, 161, 20}, {409, 138, 19}, {409, 134, 5},  {403, 119, 8},  // 20
    {399, 165, 23}, {335, 161, 7},  {333, 103, 9},  {247, 161, 24}, // 24
};
// clang-format on

// Up, up, down, down, left, right, left for 28; right, right, up, left,
// left, down, up for 29.
const int32_t hiddensequences[2][HIDDENLENGTH] = {
    {1, 1, 2, 2, 4, 3, 4},
    {3, 3, 1, 4, 4, 2, 1},
};

namespace
{

constexpr uint32_t REPEATMASK = 0x0f;
// The card turn lasts 16 ticks, and drawturn swaps from the old park's picture to the new one at
// its half, 8 ticks in.
constexpr int32_t TURNTICKS = 16;
constexpr int32_t HALFTURN = TURNTICKS / 2;
constexpr int32_t ZOOMSTEP = 4096;    // a tick: 16 ticks each way
constexpr int32_t SMALLSCALE = 52428; // 0.8
constexpr int SMALLX = 382, SMALLY = 328;
constexpr int LABELX = 68, LABELY = 169;
// The park pictures' own colours fill 79 palette entries from 176, and showcolours copies only
// that range, so the rest of the screen's palette stays as setup set it.
constexpr int32_t PARKCOLOURS = 176, PARKCOUNT = 79; // entries 176-254
// The stadiums picked by the first and the second hidden sequence; neither has an entry in
// stadiummap.
constexpr int32_t HIDDENPARK[2] = {28, 29};
// Indexed by the bank number StadiumBankOf returns, both for loading and for releasing the large
// pictures.
constexpr int32_t BANKFILES[4] = {FEF_STADIUM1, FEF_STADIUM2, FEF_STADIUM3, FEF_STADIUM4};

// How the screen was left: leave() stores the map's park only for LEAVE_ACCEPT, since the hidden
// route has already stored its park.
enum LEAVE_BY : int32_t { LEAVE_NONE, LEAVE_ACCEPT, LEAVE_BACK, LEAVE_HIDDEN };

struct STADIUM_SELECT {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *city, *glow, *inst;
    SHAPE_HEADER *labels[MAPPARKS];
    SHAPE_HEADER *smalls[MAPPARKS];
    SHAPE_HEADER *large[PARKSPERBANK];
    FE_HELP help;
    // An index into stadiummap, not a stadium number; park() converts it.
    int32_t entry;
    // The entry shown before the current turn, which drawturn keeps drawing for the turn's first
    // half.
    int32_t preventry;
    int32_t turn; // ticks of the card turn left, 16 down to 0
    FE_PANEL zoom;
    // The bank whose seven pictures are in large. It stays loaded until leave() or until a park
    // from another bank is zoomed.
    int32_t bank; // -1 none
    HIDDEN_TRACKER tracker;
    int32_t leaveby;
    int32_t shownpark; // the park whose colours are in 176-254
};

STADIUM_SELECT st;

// The screen's blocks went with the PC's memory.
void resetstadium()
{
    st = STADIUM_SELECT{};
}
PC_RESET stadiumreset(resetstadium);

int derbyflow()
{
    return GetGameType() == GT_DERBY;
}

// Converts a map entry to the stadium number it shows.
int32_t park(int32_t entry)
{
    return stadiummap[entry].stadium;
}

// The palette has three bytes an entry, so the offset 176 * 3 starts the copy at entry 176.
// Recording shownpark lets drawturn reload the colours only when the pictured park changes.
void showcolours(int32_t stadium)
{
    const uint8_t *palette = FE_ShapePalette(FEF_STADIUMP, st.smalls[stadium]);
    setpalette6(PARKCOLOURS, PARKCOUNT, palette + PARKCOLOURS * 3);
    st.shownpark = stadium;
}

void setup()
{
    st = STADIUM_SELECT{};
    // This must be -1, not the zeroed 0, or LoadStadiumBank would take bank 0 as already loaded
    // and skip loading it.
    st.bank = -1;
    FE_BeginScreen(&st.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_STADIUMS);
    SHAPE_HEADER *found[5];
    // The tag string is five four-letter names run together, which fill found in that order.
    locateshapes(bank, "bttmbanncityglowinst", found);
    st.bttm = found[0];
    st.bann = found[1];
    st.city = found[2];
    st.glow = found[3];
    st.inst = found[4];
    FE_GetFrames(bank, MAPPARKS, st.labels);
    FE_GetFrames(FE_LoadBank(FEF_STADIUMP), MAPPARKS, st.smalls);
    // "None" stays on this screen: stored, it would index the parks' tables
    // out of range and lose a chosen park 29.
    int32_t stadium = GetStadium();
    if (stadium > 28) stadium = NOSTADIUM;
    // A stadium without a map entry, such as the hidden park 28, falls back through
    // StadiumListIndex to entry 27.
    st.entry =
        StadiumListIndex(stadium != NOSTADIUM ? stadium : GetHomeStadium(GetSideTeam(SIDE_HOME)));
    st.preventry = st.entry;
    // The screen palette comes from the background, and showcolours then overwrites entries
    // 176-254 with the starting park's colours.
    FE_ClearScreenPalette(FE_ShapePalette(FEF_STADIUMS, st.bttm));
    FE_ScreenTextColours();
    showcolours(park(st.entry));
    FE_Effect(FX_ENTER);
}

// Accept and the hidden parks go on in the derby's flow and back to the
// pre-game screen otherwise; back goes back the same way.
void leaveas(int32_t how)
{
    st.leaveby = how;
    if (!derbyflow())
        FE_ReturnToPrevious();
    else if (how == LEAVE_BACK)
        FE_PrevScreen();
    else
        FE_NextScreen();
    FE_LeaveScreen(&st.s);
}

void startturn(int32_t to)
{
    FE_Effect(FX_TURN);
    // preventry keeps the old entry so drawturn can show it until the half turn.
    st.preventry = st.entry;
    st.entry = to;
    st.turn = TURNTICKS;
}

void zoomedinput(uint32_t press)
{
    if (press == FEKEY_BUTTON1) {
        leaveas(LEAVE_ACCEPT);
    } else if (press == FEKEY_BACK) {
        // Back only reverses the zoom; the loaded bank stays, so a later zoom within the same bank
        // loads nothing.
        FE_Effect(FX_CLOSE);
        st.zoom.dir = -1;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&st.help);
    }
}

void mapinput(uint32_t press)
{
    switch (press) {
    // Left and right wrap round the 28 entries: left from entry 0 gives (0 + 27) % 28 = 27.
    case FEKEY_RIGHT: startturn((st.entry + 1) % MAPPARKS); break;
    case FEKEY_LEFT: startturn((st.entry + MAPPARKS - 1) % MAPPARKS); break;
    case FEKEY_BUTTON1:
        FE_Effect(FX_OPEN);
        // The bank is loaded before the zoom starts opening, so drawzoom can find the large
        // picture from the first frame.
        LoadStadiumBank(park(st.entry), &st.bank, st.large);
        st.zoom.dir = 1;
        break;
    case FEKEY_BACK: leaveas(LEAVE_BACK); break;
    case FEKEY_HELP: FE_OpenHelp(&st.help); break;
    default: break;
    }
}

void input()
{
    uint32_t press = st.s.in.press;
    int32_t code = HiddenCode(press);
    if (FE_HelpFrame(&st.help, &st.s.in, 0)) {
        // The key that shuts the help restarts the hidden sequence.
        if (press != 0) FeedHiddenSequence(&st.tracker, 0);
        return;
    }
    if (!FE_ScreenOpen(&st.s)) return;
    // Presses reach the map only when the zoom is fully away and no turn is running, so a key
    // cannot start a second motion over the first.
    if (FE_PanelOpen(&st.zoom))
        zoomedinput(press);
    else if (!FE_PanelShown(&st.zoom) && st.turn == 0)
        mapinput(press);
    // The tracker is fed after the handlers above, so a left or right press both turns the card
    // and counts toward a sequence.
    if (st.s.countdown != -1) return;
    int32_t picked = FeedHiddenSequence(&st.tracker, code);
    if (picked < 0) return;
    // The hidden park is stored here, because leave() stores only an accepted map park.
    SetStadium(picked);
    leaveas(LEAVE_HIDDEN);
}

int32_t blink()
{
    // A triangle wave over 32 ticks, from 0 up to 15 and back. drawmap shows the glow while the
    // wave is at least 5, which is ticks 5 to 26 of each 32.
    int32_t t = (int32_t)(st.s.in.elapsedtotal % 32);
    return t < 16 ? t : 31 - t;
}

void drawmap()
{
    for (const STADIUM_SPOT &spot : stadiummap)
        FE_DrawShapeCentred(st.city, spot.x, spot.y);
    if (blink() >= 5) FE_DrawShapeCentred(st.glow, stadiummap[st.entry].x, stadiummap[st.entry].y);
}

void drawscaled(const SHAPE_HEADER *shape, int32_t scale, int x, int y)
{
    // scale is 16.16 fixed point, so 52428 gives 0.8 of the size: a shape 200 pixels wide draws
    // 159 wide.
    int w = (int)(((int64_t)shape->width * scale) >> 16);
    int h = (int)(((int64_t)shape->height * scale) >> 16);
    // A shape scaled down to nothing is skipped rather than drawn.
    if (w > 0 && h > 0) FE_DrawScaled(w, h, shape, x, y);
}

void drawzoom(int32_t f)
{
    int32_t z = st.zoom.t;
    // As z runs from 0 to 0x10000, scale grows from 52428 by 3277 * 4 = 13108, reaching 65536, the
    // full size.
    int32_t scale = SMALLSCALE + ((z * 3277) >> 14);
    // At full zoom with f at 0 the picture moves from (382, 328) to (64, 108); f slides it further
    // left.
    int x = SMALLX - (int)(((int64_t)z * 318 + (int64_t)f * 150) >> 16);
    int y = SMALLY - (int)(((int64_t)z * 220) >> 16);
    drawscaled(st.smalls[park(st.entry)], scale, x, y);
    int32_t stadium = park(st.entry);
    // The large picture is drawn only once its bank is the loaded one. It slides from y 440 at z 0
    // up to y 0 at full zoom.
    if (st.bank == StadiumBankOf(stadium))
        FE_DrawShape(st.large[stadium - st.bank * PARKSPERBANK], 0,
                     (int)(((int64_t)(f - z) * 440) >> 16) + 440);
}

// The card turns about its upright middle: the old park narrows to an edge
// in the first half, the new one widens from it in the second.
void drawturn()
{
    // gone counts from 0 up to 16 as turn counts down.
    int32_t gone = TURNTICKS - st.turn;
    int32_t stadium = park(gone < HALFTURN ? st.preventry : st.entry);
    if (stadium != st.shownpark) showcolours(stadium);
    const SHAPE_HEADER *card = st.smalls[stadium];
    // The angle runs from 0 to 0x8000 over the turn, and squeeze takes the cosine's magnitude, so
    // the width stays positive after the cosine changes sign.
    int32_t cosine = getcos16(gone * 0x8000 / TURNTICKS);
    int32_t squeeze = cosine < 0 ? -cosine : cosine;
    int fullw = (int)(((int64_t)card->width * SMALLSCALE) >> 16);
    int h = (int)(((int64_t)card->height * SMALLSCALE) >> 16);
    int w = (int)(((int64_t)fullw * squeeze) >> 16);
    FE_AddRect(350, 610, 320, 460);
    // Offsetting by half the lost width keeps the narrowed card centred on the full card's middle.
    if (w > 0 && h > 0) FE_DrawScaled(w, h, card, SMALLX + (fullw - w) / 2, SMALLY);
}

void draw()
{
    int32_t f = st.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(st.bttm, 0, f);
    FE_DrawShape(st.bann, 0, -(int)(((int64_t)f * 100) >> 16));
    FE_DrawShapeAt(st.labels[park(st.entry)],
                   LABELX - (int)(((int64_t)(st.zoom.t + f) * 500) >> 16), LABELY);
    // The map dots are drawn only while the screen is open and the zoom is fully away.
    if (FE_ScreenOpen(&st.s) && st.zoom.t == 0) drawmap();
    // The zoom takes precedence over a turn. At rest, the picture slides right by up to 200 pixels
    // as f grows.
    if (st.zoom.t > 0)
        drawzoom(f);
    else if (st.turn > 0)
        drawturn();
    else
        drawscaled(st.smalls[park(st.entry)], SMALLSCALE, SMALLX + (int)(((int64_t)f * 200) >> 16),
                   SMALLY);
    FE_DrawHelp(st.help.panel.dir, st.inst, st.help.panel.t);
    FE_Present();
}

void stepzoom(uint32_t elapsed)
{
    if (st.zoom.dir == 0) return;
    // Worked in 64 bits so that the step times elapsed cannot overflow before the clamp; dir 1
    // opens the zoom and -1 closes it.
    int64_t t = (int64_t)st.zoom.t + (int64_t)ZOOMSTEP * (int32_t)elapsed * st.zoom.dir;
    // Past either end the panel is pinned at that end and stopped.
    if (t <= 0) {
        st.zoom = FE_PANEL{0, 0};
    } else if (t >= FE_FULL) {
        st.zoom = FE_PANEL{FE_FULL, 0};
    } else {
        st.zoom.t = (int32_t)t;
    }
}

void leave()
{
    FE_FinalRedraw(st.bttm);
    // A bank is released only if one was loaded; -1 means none was.
    if (st.bank >= 0) FE_ReleaseFile(BANKFILES[st.bank]);
    FE_ReleaseFile(FEF_STADIUMS);
    FE_ReleaseFile(FEF_STADIUMP);
    if (st.leaveby == LEAVE_ACCEPT) SetStadium(park(st.entry));
}

} // namespace

int32_t StadiumListIndex(int32_t stadium)
{
    for (int32_t i = 0; i < MAPPARKS; i++)
        if (stadiummap[i].stadium == stadium) return i;
    return MAPPARKS - 1;
}

int32_t HiddenCode(uint32_t press)
{
    switch (press) {
    case FEKEY_UP: return 1;
    case FEKEY_DOWN: return 2;
    case FEKEY_RIGHT: return 3;
    case FEKEY_LEFT: return 4;
    case FEKEY_BUTTON1:
    case FEKEY_BACK:
    case FEKEY_HELP: return 0;
    default: return -1;
    }
}

int32_t FeedHiddenSequence(HIDDEN_TRACKER *t, int32_t code)
{
    if (code < 0) return -1;
    // The code advances the match when it is the next code of the sequence being followed. With
    // nothing matched, this tests the first code of the sequence last followed.
    if (code > 0 && t->matched < HIDDENLENGTH && hiddensequences[t->sequence][t->matched] == code) {
        t->matched++;
    } else {
        // Otherwise the match restarts: the first sequence that begins with this code takes it as
        // its first match, and 0 or a code no sequence begins with leaves nothing matched. For
        // example, after up, up of sequence 0, a third up restarts at matched 1, and a following
        // down then clears it.
        t->matched = 0;
        for (int32_t s = 0; code > 0 && s < 2 && t->matched == 0; s++)
            if (hiddensequences[s][0] == code) {
                t->sequence = s;
                t->matched = 1;
            }
    }
    // On a full match the tracker is cleared, so the next code starts afresh.
    if (t->matched < HIDDENLENGTH) return -1;
    int32_t picked = HIDDENPARK[t->sequence];
    *t = HIDDEN_TRACKER{};
    return picked;
}

int32_t StadiumBankOf(int32_t stadium)
{
    // Stadiums 0-6 are bank 0, 7-13 bank 1, 14-20 bank 2, and every stadium from 21 up is bank 3.
    return stadium <= 6 ? 0 : stadium <= 13 ? 1 : stadium <= 20 ? 2 : 3;
}

void LoadStadiumBank(int32_t stadium, int32_t *bank, SHAPE_HEADER **frames)
{
    int32_t want = StadiumBankOf(stadium);
    // Asking for the bank already loaded does nothing, so repeated zooms within one bank load it
    // only once.
    if (want == *bank) return;
    if (*bank >= 0) FE_ReleaseFile(BANKFILES[*bank]);
    const SHAPE_FILE *file = FE_LoadBank(BANKFILES[want]);
    for (int32_t i = 0; i < PARKSPERBANK; i++) {
        char tag[5];
        // Frames are named by their place across all the parks, want * 7 + i, so the first frame
        // of bank 2 is frame 14.
        FE_FrameName(want * PARKSPERBANK + i, tag);
        frames[i] = locateshape(file, tag);
    }
    *bank = want;
}

void FE_RunStadiumSelect()
{
    setup();
    while (!st.s.done) {
        FE_StepScreen(&st.s);
        stepzoom(st.s.in.elapsed);
        // turn is counted down here, before input(), so the turn == 0 test there sees this frame's
        // state; it is clamped at 0 when elapsed overshoots.
        st.turn -= (int32_t)st.s.in.elapsed;
        if (st.turn < 0) st.turn = 0;
        input();
        draw();
    }
    leave();
}
