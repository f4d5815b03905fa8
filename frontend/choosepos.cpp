// choosepos.cpp - screen 5, the choice of positions: the players of one
// side share out the nine fielding positions, each with his own cursor.
#include "frontend/controls.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"
#include "frontend/teamflag.h"

#include "cmn/loadshp.h"
#include "font/textman.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "fekit/shadow.h"
#include "pc/machine.h"

namespace
{

constexpr uint32_t REPEATMASK = 0x13;
// Pitch of the nine position rows: position p's row starts at top + 34 * p, so position 3 sits 102
// pixels below the first row, and the cursor column uses the same pitch.
constexpr int ROWSTEP = 34;
constexpr int NAMEX = 19, NAMEY = 19;                // the position's short name in its row
constexpr int OWNERX = 90, OWNERY = 10;              // the owner's icon
constexpr int MARKX = 57, MARKY = 20, MARKSTEP = 15; // the exclusion marks
constexpr int CURSORX = 182, CURSORY = 10;           // the cursors' column
constexpr int FLAGX = 430, FLAGY = 110;
constexpr int32_t FLAGTICKS = 5;
// Text index shown over the icon of any device numbered 8 or higher.
constexpr int32_t MODEMTEXT = 174;

// The tags of the slots' markers on the field and of their exclusion
// marks, by slot.
const char markertags[] = "mn03mn05mn01mn04mn02mn00";
// Four characters per tag; locateshapes fills ps.markers and ps.marks in this order, so entry i
// belongs to slot i.
const char excludedtags[] = "mn09mn11mn07mn10mn08mn06";

// One per fielding position; the press counter lives here, so every slot pressing on this position
// advances the same cycle.
struct POSITION_STATE {
    int32_t owner;     // slot, -1 none
    uint32_t excluded; // bit per slot
    // Cycles 0, 1, 2 whichever slot presses: a first press by one slot and a second by another
    // make the second slot the owner.
    int32_t presses;   // 0-2: what the next press of button 2 does
};

struct POSITIONS {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *banp, *insp, *blok, *fild, *arrow;
    SHAPE_HEADER *markers[NUMSLOTS], *marks[NUMSLOTS], *spots[NUMFIELDPOSITIONS];
    SLOT_ICONS icons;
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    TEAM_FLAG flag;
    int32_t side;
    // Only slots on this side that hold a device, so every loop over ps.slots skips idle slots.
    int32_t slots[NUMSLOTS]; // the side's slots in slot order
    int32_t nslots;
    // Setup starts cursor k on position k, so cursors begin on distinct positions.
    int32_t cursor[NUMSLOTS]; // by index into slots
    POSITION_STATE pos[NUMFIELDPOSITIONS];
};

POSITIONS ps;

// The screen's blocks went with the PC's memory.
void resetchoosepos()
{
    ps = POSITIONS{};
}
PC_RESET chooseposreset(resetchoosepos);

// The owner is the first of the side's playing slots that IsControlOwner reports; exclusion bits
// are ORed in, which relies on setup having zeroed the state.
void readmasks()
{
    for (int p = 0; p < NUMFIELDPOSITIONS; p++) {
        POSITION_STATE &st = ps.pos[p];
        st.owner = -1;
        for (int k = 0; k < ps.nslots; k++) {
            int32_t slot = ps.slots[k];
            if (st.owner < 0 && IsControlOwner(ps.side, slot, p)) st.owner = slot;
            if (IsControlExcluded(ps.side, slot, p)) st.excluded |= 1u << slot;
        }
    }
}

void setup()
{
    ps = POSITIONS{};
    FE_BeginScreen(&ps.s, REPEATMASK);
    // Any value other than SIDE_AWAY opens the home side.
    ps.side = feparam.word[0] == SIDE_AWAY ? SIDE_AWAY : SIDE_HOME;
    const SHAPE_FILE *bank = FE_LoadBank(FEF_CHOOSEPO);
    SHAPE_HEADER *found[6];
    locateshapes(bank, "bttmbanpinspblokfildarow", found);
    ps.bttm = found[0];
    ps.banp = found[1];
    ps.insp = found[2];
    ps.blok = found[3];
    ps.fild = found[4];
    ps.arrow = found[5];
    locateshapes(bank, markertags, ps.markers);
    locateshapes(bank, excludedtags, ps.marks);
    for (int p = 0; p < NUMFIELDPOSITIONS; p++) {
        char tag[5];
        // The spot frames are numbered from 12, one per position.
        FE_FrameName(12 + p, tag);
        ps.spots[p] = locateshape(bank, tag);
    }
    LocateSlotIcons(bank, ps.icons);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ps.spin);
    FE_LoadFile(FEF_MEDFONT);
    setfont(fefiletab[FEF_MEDFONT].block);
    settextblend(0);
    FE_InitAnim(&ps.spinner, ps.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    // Collecting the slots must come before readmasks, which only visits ps.slots.
    for (int32_t slot = 0; slot < NUMSLOTS; slot++)
        if (GetSlotSide(slot) == ps.side && game.slots[slot].device >= 0) {
            ps.cursor[ps.nslots] = ps.nslots;
            ps.slots[ps.nslots++] = slot;
        }
    readmasks();
    FE_ClearScreenPalette(FE_ShapePalette(FEF_CHOOSEPO, ps.bttm));
    FE_ScreenTextColours();
    // Either side's flag is shown in the first team range, so the home file.
    LoadTeamFlag(&ps.flag, GetSideTeam(ps.side), 0, FLAGTICKS, 0);
    FE_Effect(FX_ENTER);
}

// except is an index into ps.slots, not a slot number.
int occupied(int32_t position, int32_t except)
{
    for (int k = 0; k < ps.nslots; k++)
        if (k != except && ps.cursor[k] == position) return 1;
    return 0;
}

// The nearest free position in the direction, wrapping round the nine.
void movecursor(int k, int32_t step)
{
    FE_Effect(FX_MOVE);
    int32_t p = ps.cursor[k];
    for (int n = 1; n < NUMFIELDPOSITIONS; n++) {
        // The double modulo keeps negative steps in range: from position 0 stepping -1, n = 1
        // gives (-1 % 9 + 9) % 9 = 8. n stops at 8, so if every other position is taken the cursor
        // stays put.
        int32_t q = ((p + step * n) % NUMFIELDPOSITIONS + NUMFIELDPOSITIONS) % NUMFIELDPOSITIONS;
        if (!occupied(q, k)) {
            ps.cursor[k] = q;
            return;
        }
    }
}

// The position's press counter, not the slot's, decides: toggle the
// exclusion, take the position, give it up.
void pressposition(int k)
{
    FE_Effect(FX_CONFIRM);
    int32_t slot = ps.slots[k];
    POSITION_STATE &st = ps.pos[ps.cursor[k]];
    // Example: the first press excludes the slot, the second makes it the owner and lifts its
    // exclusion, and the third clears the owner whoever it is.
    switch (st.presses) {
    case 0: st.excluded ^= 1u << slot; break;
    case 1:
        st.owner = slot;
        st.excluded &= ~(1u << slot);
        break;
    default: st.owner = -1; break;
    }
    st.presses = (st.presses + 1) % 3;
}

void input()
{
    // Nothing is read while the help panel takes the frame or the screen is not yet open.
    if (FE_HelpFrame(&ps.help, &ps.s.in, 0) || !FE_ScreenOpen(&ps.s)) return;
    for (int k = 0; k < ps.nslots; k++) {
        int32_t device = game.slots[ps.slots[k]].device;
        // A device outside the sources gives no press rather than reading past the channels.
        uint32_t press = device >= 0 && device < NUMSOURCES ? ps.s.in.channel[device].press : 0;
        if (press == FEKEY_UP)
            movecursor(k, -1);
        else if (press == FEKEY_DOWN)
            movecursor(k, 1);
        else if (press == FEKEY_BUTTON2)
            pressposition(k);
    }
    // Screen-wide presses are handled after each slot has moved its own cursor in the same frame.
    switch (ps.s.in.press) {
    case FEKEY_BUTTON1:
        FE_NextScreen();
        FE_LeaveScreen(&ps.s);
        break;
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        FE_LeaveScreen(&ps.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&ps.help); break;
    default: break;
    }
}

void drawicon(int32_t slot, int x, int y)
{
    int32_t device = game.slots[slot].device;
    SHAPE_HEADER *icon = SlotIcon(ps.icons, slot, device);
    FE_DrawShapeAt(icon ? icon : ps.arrow, x, y);
    // The modem text is centred over the icon, or at x when the arrow is drawn.
    if (device >= 8)
        FE_TextCentred(1, FE_GetText(MODEMTEXT), x + (icon ? icon->width / 2 : 0), y - 14);
}

void drawrows(int left, int top)
{
    for (int p = 0; p < NUMFIELDPOSITIONS; p++) {
        int y = top + ROWSTEP * p;
        DrawShadowString(6, FE_GetText(FET_POSABBREVS + p), left + NAMEX, y + NAMEY);
        const POSITION_STATE &st = ps.pos[p];
        // An owned position shows only its owner's icon and skips the exclusion marks.
        if (st.owner >= 0) {
            drawicon(st.owner, left + OWNERX, y + OWNERY);
            continue;
        }
        // Marks are packed left to right: with slots 1 and 4 excluded they go at MARKX and MARKX +
        // 15.
        int n = 0;
        for (int32_t slot = 0; slot < NUMSLOTS; slot++)
            if (st.excluded & (1u << slot))
                FE_DrawShapeAt(ps.marks[slot], left + MARKX + MARKSTEP * n++, y + MARKY);
    }
    for (int k = 0; k < ps.nslots; k++)
        drawicon(ps.slots[k], left + CURSORX, top + ROWSTEP * ps.cursor[k] + CURSORY);
}

void draw()
{
    int32_t f = ps.s.fraction;
    // The fraction is 16.16; at 32768 the panel is 200 pixels left and the field 300 right, and at
    // 0 nothing moves.
    int panelshift = (int)(((int64_t)f * 400) >> 16);
    int fieldshift = (int)(((int64_t)f * 600) >> 16);
    FE_BeginFrame(0);
    FE_RestoreBackground(ps.bttm, 0, f);
    FE_DrawShape(ps.banp, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&ps.spinner, FE_SPINX - fieldshift, ps.banp->y + ps.banp->height / 2);
    FE_DrawShape(ps.blok, -panelshift, 0);
    FE_DrawShape(ps.fild, fieldshift, 0);
    for (SHAPE_HEADER *spot : ps.spots)
        FE_DrawShape(spot, fieldshift, 0);
    for (int k = 0; k < ps.nslots; k++) {
        const SHAPE_HEADER *spot = ps.spots[ps.cursor[k]];
        // Each slot's marker is centred on the spot of the position its cursor is on, moving with
        // the field.
        FE_DrawShapeCentred(ps.markers[ps.slots[k]], spot->x + spot->width / 2 + fieldshift,
                            spot->y + spot->height / 2);
    }
    drawrows(ps.blok->x - panelshift, ps.blok->y);
    FE_DrawAnimCentred(&ps.flag.anim, FLAGX + (int)(((int64_t)f * 500) >> 16), FLAGY);
    FE_DrawHelp(ps.help.panel.dir, ps.insp, ps.help.panel.t);
    FE_Present();
}

// For every position, each playing slot's exclusion bit is written and its owner mark cleared; the
// single owner is set only after the clearing, so it survives. Slots not on this side's list are
// left as they were.
void storemasks()
{
    for (int p = 0; p < NUMFIELDPOSITIONS; p++) {
        const POSITION_STATE &st = ps.pos[p];
        for (int k = 0; k < ps.nslots; k++) {
            int32_t slot = ps.slots[k];
            if (st.excluded & (1u << slot))
                SetControlExcluded(ps.side, slot, p);
            else
                ClearControlExcluded(ps.side, slot, p);
            ClearControlOwner(ps.side, slot, p);
        }
        if (st.owner >= 0) SetControlOwner(ps.side, st.owner, p);
    }
}

void leave()
{
    FE_FinalRedraw(ps.bttm);
    // The masks are written only on leaving, so changes stay local until the screen closes.
    storemasks();
    FreeTeamFlag(&ps.flag);
    FE_ReleaseFile(FEF_CHOOSEPO);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_MEDFONT);
}

} // namespace

// Each frame steps the screen, advances both animations by the elapsed ticks, then reads input and
// draws, until the screen reports done.
void FE_RunChoosePositions()
{
    setup();
    while (!ps.s.done) {
        FE_StepScreen(&ps.s);
        FE_AdvanceAnim(&ps.spinner, (int32_t)ps.s.in.elapsed);
        FE_AdvanceAnim(&ps.flag.anim, (int32_t)ps.s.in.elapsed);
        input();
        draw();
    }
    leave();
}
