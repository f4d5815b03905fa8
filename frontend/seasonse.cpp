// seasonse.cpp - screen 13, the season set-up: three rows whose editors
// zoom open (length, innings, injuries), the row that starts the season,
// and six slots for the clubs the players manage, filled from a candidate
// club shown by its waving flag. The season itself is made by the schedule
// screen from what this one leaves in feparam.
#include "frontend/season.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"
#include "frontend/teamflag.h"

#include "audio/sndpxp.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/options.h"
#include "instdat/install.h"
#include "pc/machine.h"

#include <cstring>

namespace
{

// Passed to FE_BeginScreen as this screen's repeat mask.
constexpr uint32_t REPEATMASK = 15;
constexpr int32_t FEF_GOLDTEAM = 3;
constexpr int32_t NUMLOGOS = 30;
// Cursor values 0-2 are the three editor rows, STARTROW (3) is the row that starts the season, and
// ROWS to ROWS + SETUPSLOTS - 1 (4-9) are the six slots.
constexpr int32_t ROWS = 4, STARTROW = 3;
// Marks an empty slot. It lies outside 0-27, so NextFreeTeam never finds it taken, and outside the
// 30 logos, so drawslots draws nothing for it.
constexpr int32_t NOTEAM = 255;
constexpr int32_t LENGTHS = 4, INNINGS = 5, INJURIES = 5;
constexpr int32_t FLAGTICKS = 6;
constexpr int FLAGX = 240, FLAGY = 115;
constexpr int ROWX = 160, ROWY = 200, ROWSTEP = 62;

// Indexes tags in the order of tagnames' four-letter names. SS_INNK is set six past SS_BAR1 so
// that bar1-bar6 take six entries, giving 21 tags, and the enum must stay in step with the string.
enum SETUP_TAG : int32_t {
    SS_BTTM,
    SS_BANN,
    SS_INST,
    SS_SNST,
    SS_BLOC,
    SS_BAR1,
    SS_INNK = SS_BAR1 + 6,
    SS_LENK,
    SS_SRLK,
    SS_SRLO,
    SS_SRL1,
    SS_SRL3,
    SS_SRL7,
    SS_SRLN,
    SS_GAME,
    SS_INNI,
    SS_COUNT
};
const char tagnames[] =
    "bttmbanninstsnstblocbar1bar2bar3bar4bar5bar6innklenksrlksrlosrl1srl3srl7srlngameinni";

struct SEASON_SETUP {
    FE_SCREEN s;
    SHAPE_HEADER *tags[SS_COUNT];
    SHAPE_HEADER *frames[13]; // mn00-mn03 the rows, mn04-mn08 innings, mn09-mn12 lengths
    SHAPE_HEADER *inning;     // "INNING" under a game of one, "INNINGS" when the bank has none
    SHAPE_HEADER *balls[FE_BUTTONFRAMES];
    SHAPE_HEADER *logos[NUMLOGOS];
    TEAM_FLAG flag;
    FE_HELP help;
    FE_PANEL panel;    // the open row's editor
    int32_t cursor;    // rows 0-3, then slots 4-9
    int32_t choice[3]; // length index, innings index, injury level
    uint8_t slots[SETUPSLOTS];
    // The club the next slot press places. It is moved only through NextFreeTeam, so it is never a
    // club already in a slot and no club can be placed twice.
    int32_t candidate;
    int32_t time; // the buttons' pulse
    int32_t leaving;
};

SEASON_SETUP se;

void resetseasonsetup()
{
    se = SEASON_SETUP{};
}
PC_RESET seasonsetupreset(resetseasonsetup);

// A choice byte of the options outside its range reads as the default,
// which is each row's last value.
int32_t held(int32_t v, int32_t count)
{
    // A stored length byte of 9, with four lengths, reads as 3, and so does -1.
    return v < 0 || v >= count ? count - 1 : v;
}

int onslot()
{
    return se.cursor >= ROWS;
}

void loadcandidate()
{
    LoadTeamFlag(&se.flag, se.candidate, 0, FLAGTICKS, 0);
}

void setup()
{
    // Clearing the whole state first drops the last visit's slots, cursor and panel.
    se = SEASON_SETUP{};
    FE_BeginScreen(&se.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_SEASONSE);
    locateshapes(bank, tagnames, se.tags);
    se.inning = locateshapequiet(bank, "inn1");
    // The one-inning picture falls back to the plain innings picture when the bank has no "inn1".
    if (!se.inning) se.inning = se.tags[SS_INNI];
    FE_GetFrames(bank, 13, se.frames);
    FE_GetFrames(FE_LoadBank(FEF_BALLS), FE_BUTTONFRAMES, se.balls);
    FE_GetFrames(FE_LoadBank(FEF_GOLDTEAM), NUMLOGOS, se.logos);
    se.choice[0] = held(gv.season[0], LENGTHS);
    se.choice[1] = held(gv.season[1], INNINGS);
    se.choice[2] = held(gv.season[2], INJURIES);
    // Slots are filled with NOTEAM, not zero, because zero is a club.
    std::memset(se.slots, NOTEAM, sizeof se.slots);
    se.candidate = FIRSTCANDIDATE;
    FE_ClearScreenPalette(FE_ShapePalette(FEF_SEASONSE, se.tags[SS_BTTM]));
    // The flag is loaded after candidate is set, so the flag shown on entry is club
    // FIRSTCANDIDATE's.
    loadcandidate();
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

// The season's choices go to the schedule screen: the clubs in slot order
// without gaps.
void start()
{
    FE_Effect(FX_CONFIRM);
    // word[0] is the length index and word[1] the injury level, while word[2] turns the innings
    // index into a count: indexes 0-4 give 1, 3, 5, 7 and 9 innings.
    feparam.word[0] = se.choice[0];
    feparam.word[1] = se.choice[2];
    feparam.word[2] = 2 * se.choice[1] + 1;
    feparam.word[3] = 7;
    std::memset(feparam.bytes, NOTEAM, sizeof feparam.bytes);
    int32_t n = 0;
    // Filled slots are packed to the front: slots {255, 3, 255, 7, 255, 255} leave bytes 3 and 7,
    // then NOTEAM.
    for (uint8_t team : se.slots)
        if (team != NOTEAM) feparam.bytes[n++] = team;
    // The indexes are stored back so that the next visit opens on them through held.
    gv.season[0] = (uint8_t)se.choice[0];
    gv.season[1] = (uint8_t)se.choice[1];
    gv.season[2] = (uint8_t)se.choice[2];
    if (FE_NextScreen()) {
        se.leaving = 1;
        FE_LeaveScreen(&se.s);
    }
}

void slotpress()
{
    FE_Effect(FX_CONFIRM);
    uint8_t &slot = se.slots[se.cursor - ROWS];
    // Pressing a filled slot only empties it and leaves the candidate and cursor where they are.
    if (slot != NOTEAM) {
        slot = NOTEAM;
        return;
    }
    slot = (uint8_t)se.candidate;
    // Once placed, the candidate counts as taken, so the search moves it forward to the next free
    // club. With at most six of 28 clubs taken, a free one is always found.
    int32_t next = NextFreeTeam(se.slots, SETUPSLOTS, se.candidate, 1);
    if (next != se.candidate) {
        se.candidate = next;
        loadcandidate();
    }
    // The cursor moves on to the next slot, and from the last slot (9) back to row 0.
    se.cursor = se.cursor == ROWS + SETUPSLOTS - 1 ? 0 : se.cursor + 1;
}

void editorinput(uint32_t press)
{
    // The panel opens only with the cursor on rows 0-2, and the cursor cannot move while the panel
    // is open, so row is safe to index choice.
    int32_t row = se.cursor;
    int32_t &v = se.choice[row];
    int32_t count = row == 0 ? LENGTHS : row == 1 ? INNINGS : INJURIES;
    // The injury row takes up and down, and the length and innings rows take right and left.
    uint32_t up = row == 2 ? FEKEY_UP : FEKEY_RIGHT;
    uint32_t down = row == 2 ? FEKEY_DOWN : FEKEY_LEFT;
    if (press != 0 && (press == up || press == down)) {
        FE_Effect(row == 2 ? FX_MOVE : FX_TURN);
        // Down adds count - 1, which is one back modulo count: length index 0 going down gives (0
        // + 3) % 4 = 3.
        v = (v + (press == up ? 1 : count - 1)) % count;
    } else if (press & (FEKEY_BUTTON1 | FEKEY_BUTTON2 | FEKEY_BACK)) {
        FE_Effect(FX_CLOSE);
        // Setting dir to -1 starts the panel closing, and the value chosen stands.
        se.panel.dir = -1;
    }
}

void movecursor(uint32_t press)
{
    FE_Effect(FX_MOVE);
    int32_t last = ROWS + SETUPSLOTS - 1;
    if (press == FEKEY_DOWN)
        se.cursor = se.cursor == last ? 0 : se.cursor + 1;
    else
        se.cursor = se.cursor == 0 ? last : se.cursor - 1;
}

void input()
{
    // Help takes the frame's input first while it is in use.
    if (FE_HelpFrame(&se.help, &se.s.in, 0)) return;
    uint32_t press = se.s.in.press;
    if (FE_PanelOpen(&se.panel)) {
        editorinput(press);
        return;
    }
    // Presses are dropped while the editor's panel is still shown closing, while the screen is not
    // open, or once leaving is set, so no second screen change can start.
    if (!FE_ScreenOpen(&se.s) || FE_PanelShown(&se.panel) || se.leaving) return;
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: movecursor(press); break;
    case FEKEY_RIGHT:
    // Left and right turn the candidate from any row, skipping clubs already in slots.
    case FEKEY_LEFT: {
        FE_Effect(FX_TURN);
        int32_t next =
            NextFreeTeam(se.slots, SETUPSLOTS, se.candidate, press == FEKEY_RIGHT ? 1 : -1);
        if (next != se.candidate) {
            se.candidate = next;
            loadcandidate();
        }
        break;
    }
    case FEKEY_BUTTON1:
    case FEKEY_BUTTON2:
        if (onslot())
            slotpress();
        else if (se.cursor == STARTROW)
            start();
        else {
            // Rows 0-2 open their editor. FE_StepPanel then drives panel.t, which draweditor zooms
            // by.
            FE_Effect(FX_OPEN);
            se.panel.dir = 1;
        }
        break;
    case FEKEY_BACK:
        if (FE_PrevScreen()) {
            se.leaving = 1;
            FE_LeaveScreen(&se.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&se.help); break;
    default: break;
    }
}

int rowy(int32_t row)
{
    return ROWY + ROWSTEP * row;
}

void draweditor()
{
    // Nothing is drawn until the panel has opened some way, nor with the cursor on the start row
    // or a slot.
    if (se.panel.t <= 0 || se.cursor >= STARTROW) return;
    int32_t v = se.choice[se.cursor];
    int y = rowy(se.cursor);
    switch (se.cursor) {
    case 0:
        FE_ZoomShapeGroup(se.tags[SS_LENK], se.frames[9 + v], se.tags[SS_GAME], ROWX, y,
                          se.panel.t);
        break;
    case 1:
        // Innings index 0, a game of one inning, takes the singular picture.
        FE_ZoomShapeGroup(se.tags[SS_INNK], se.frames[4 + v], v == 0 ? se.inning : se.tags[SS_INNI],
                          ROWX, y, se.panel.t);
        break;
    default:
        // Injury levels 0-4 pick srlo, srl1, srl3, srl7 and srln in enum order.
        FE_ZoomShapeGroup(se.tags[SS_SRLK], se.tags[SS_SRLO + v], nullptr, ROWX, y, se.panel.t);
        break;
    }
}

void drawslots(int dx)
{
    for (int32_t i = 0; i < SETUPSLOTS; i++) {
        const SHAPE_HEADER *bar = se.tags[SS_BAR1 + i];
        FE_DrawShape(bar, dx, 0);
        // The highlight and logo are centred on the bar, which slides with dx.
        int cx = bar->x + bar->width / 2 + dx, cy = bar->y + bar->height / 2;
        if (se.cursor == ROWS + i) FE_DrawShapeCentred(se.tags[SS_SNST], cx, cy);
        if (se.slots[i] < NUMLOGOS) FE_DrawShapeCentred(se.logos[se.slots[i]], cx, cy);
    }
}

void draw()
{
    int32_t f = se.s.fraction;
    // fraction is read as 16.16. At 65536 the block, rows and slots stand 400 px right and the
    // flag 400 px left, and at 32768 half that; at 0 everything rests.
    int slide = (int)(((int64_t)f * 400) >> 16);
    FE_BeginFrame(0);
    FE_RestoreBackground(se.tags[SS_BTTM], 0, f);
    FE_DrawShape(se.tags[SS_BANN], 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawShape(se.tags[SS_BLOC], slide, 0);
    FE_DrawAnimCentred(&se.flag.anim, FLAGX - slide, FLAGY);
    for (int32_t r = 0; r < ROWS; r++)
        FE_DrawButton(se.balls, &se.frames[r], se.time, se.cursor == r, 0, ROWX - slide, rowy(r));
    drawslots(slide);
    draweditor();
    FE_DrawHelp(se.help.panel.dir, se.tags[SS_INST], se.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(se.tags[SS_BTTM]);
    // Frees the flag and releases the three banks setup loaded, which tags, frames, inning, balls
    // and logos point into.
    FreeTeamFlag(&se.flag);
    FE_ReleaseFile(FEF_SEASONSE);
    FE_ReleaseFile(FEF_BALLS);
    FE_ReleaseFile(FEF_GOLDTEAM);
}

} // namespace

int32_t NextFreeTeam(const uint8_t *list, int32_t n, int32_t team, int32_t step)
{
    // A backward step adds 27, which is -1 modulo 28, so the sum never goes negative.
    int32_t by = step > 0 ? 1 : SEASONCLUBS - 1;
    // team is first brought into 0-27, so -1 becomes 27.
    int32_t t = ((team % SEASONCLUBS) + SEASONCLUBS) % SEASONCLUBS;
    // At most a turn of the clubs: a list holding every club leaves the team.
    for (int32_t k = 0; k < SEASONCLUBS; k++) {
        t = (t + by) % SEASONCLUBS;
        int taken = 0;
        for (int32_t i = 0; i < n; i++)
            if (list[i] == t) taken = 1;
        // With list {14, 15}, team 14 and step 1, club 15 is taken and 16 is returned; a step of
        // -1 from 0 tries 27 first.
        if (!taken) return t;
    }
    // The team is returned as given, without reduction.
    return team;
}

void FE_RunSeasonSetup()
{
    setup();
    while (!se.s.done) {
        // FE_StepScreen runs first so that elapsed and press are this frame's for every step after
        // it.
        FE_StepScreen(&se.s);
        // The pulse grows by 1310 a tick and is read by FE_DrawButton for the row buttons.
        se.time += (int32_t)se.s.in.elapsed * 1310;
        FE_AdvanceAnim(&se.flag.anim, (int32_t)se.s.in.elapsed);
        FE_StepPanel(&se.panel, se.s.in.elapsed);
        input();
        // femusicstart is cleared once the music starts, so this happens on the first open frame
        // only.
        if (femusicstart && FE_ScreenOpen(&se.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
