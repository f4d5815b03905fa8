// cards.cpp - the stat card, the roster rows and their lists, and the turned
// picture.
#include "frontend/cards.h"

#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "cmn/loadshp.h"
#include "cmn/shape.h"
#include "font/textman.h"
#include "league/defroster.h"
#include "league/plstats.h"
#include "league/store.h"
#include "rules/injury.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "game/feload.h"
#include "game/format.h"
#include "game/game.h"
#include "fekit/shadow.h"
#include "tga/mapshape.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr uint32_t INK_LIT = 1, INK_ROW = 6;
constexpr int NAMESIZE = 32;
constexpr int CREATEDIDS = 700; // ids from here on are created players
// Only a default team below this number has its photo bank loaded for a player shown on another
// team.
constexpr int LEAGUETEAMS = 28;

// The card's two columns of seven lines: the batter's kinds and the
// pitcher's, each headed by its statistic heading.
constexpr int CARDLINES = 14;
constexpr int32_t batterlines[CARDLINES] = {
    STAT_POS, STAT_BB, STAT_G,   STAT_AB, STAT_RBI, STAT_AVG, STAT_SB, // left column
    STAT_WGT, STAT_HGT, STAT_1B, STAT_2B, STAT_3B,  STAT_HR,  STAT_R,  // right column
};
constexpr int32_t pitcherlines[CARDLINES] = {
    STAT_POS, STAT_BB, STAT_G,   STAT_AB, STAT_SO,  STAT_W, STAT_L,  // left column
    STAT_WGT, STAT_HGT, STAT_SV, STAT_IP, STAT_PBB, STAT_K, STAT_ERA, // right column
};

// Card places, by the card's top-left corner; a card without a photo moves
// everything right of the photo CARD_SHIFT to the left.
constexpr int CARDNAMEX = 113, CARDNAMEY = 256, CARDNAMEMAX = 190;
constexpr int BADGE2X = 338;
constexpr int TITLEX = 370, TITLEY = 20, TITLEMAX = 300;
constexpr int SEASONX = 515, SEASONY = 320;
constexpr int LEFTHEADX = 290, RIGHTHEADX = 440, VALUEGAP = 15;
constexpr int INJURYX = 230, INJURYY = 315;

// Row places within a row window.
constexpr int ROWTEXTY = 8;
constexpr int ROWNAMEMAX = 164;
constexpr int DERBYNAMEMAX = 183;

int linetop(int k)
{
    return 30 * k + k / 2 + 67;
}

// The season label by statistics kind: this season and last; the series
// table has none (the text before them in the table is not a season).
const char *seasonlabel(int32_t kind)
{
    // Any other kind, such as the series table's, gets no label, and FE_DrawStats then draws none.
    if (kind != STATS_SEASON && kind != STATS_DATABASE) return nullptr;
    return FE_GetText(153 - kind);
}

// The name, or its initial-and-surname form when it is at least limit wide
// (atleast) or wider than limit.
void fitname(char *out, const char *name, int limit, int atleast)
{
    int width = gettextwidth(name);
    // With atleast set, a name exactly limit wide is shortened too; otherwise the name is copied,
    // cut to NAMESIZE.
    if (atleast ? width >= limit : width > limit)
        FormatInitialSurname(out, name);
    else
        std::snprintf(out, NAMESIZE, "%s", name);
}

// The photo of a player and its bank when the card had to load one: the
// frame of the shown team's set, another league team's loaded here, or
// none (created players, players of no league team, a missing frame).
struct CARDPHOTO {
    const SHAPE_HEADER *frame;
    void *bank;
    int32_t cardflag;
};

CARDPHOTO findphoto(SHAPE_HEADER *const *photos, int32_t team, int32_t slot)
{
    // The photo is returned with no frame, no bank and card flag 0 when the id is negative,
    // belongs to a created player, or has no default team and photo slot in range.
    CARDPHOTO p{nullptr, nullptr, 0};
    int32_t id = GetRosterPlayerId(team, slot);
    if (id < 0 || id >= CREATEDIDS) return p;
    int32_t home = 0, homeslot = 0;
    if (!FindDefaultTeam(id, &home, &homeslot) || homeslot < 0 || homeslot >= FE_PHOTOS) return p;
    p.cardflag = ReadPlayerCardFlag(id);
    // A player still on his default team uses the caller's photo set. For a player on another
    // team, the bank of his default team is loaded here, and only for the 28 league teams. The
    // frame is used only while that bank is held, and FE_DrawStats frees it after drawing.
    if (home == team) {
        p.frame = photos ? photos[homeslot] : nullptr;
    } else if (home >= 0 && home < LEAGUETEAMS) {
        printdebug("Loading Photos");
        SHAPE_HEADER *frames[FE_PHOTOS];
        p.bank = FE_LoadPhotos(home, frames);
        p.frame = p.bank ? frames[homeslot] : nullptr;
        printdebug("Done Loading Photos");
    }
    return p;
}

// A photo is drawn only with its own palette: one without it is as good as
// missing.
const uint8_t *photopalette(const SHAPE_HEADER *photo)
{
    // Only a SHAPE_PAL6 record is taken, and its colour data starts SHAPERECORDHEADER bytes past
    // the record.
    if (!photo) return nullptr;
    const SHAPE_HEADER *palette = findshapepalette(photo);
    if (!palette || palette->type != SHAPE_PAL6) return nullptr;
    return (const uint8_t *)palette + SHAPERECORDHEADER;
}

void drawbadge(SHAPE_HEADER *const *badge, int x, int y)
{
    if (badge && *badge) drawshapetransb(*badge, x, y);
}

void drawinjury(SHAPE_HEADER *const *icons, int32_t team, int32_t slot, int shift)
{
    if (!icons || slot < 0 || slot >= ROSTERSIZE) return;
    // The injury is read from the game record's attributes: the away side's when team is the away
    // team, otherwise the home side's.
    int32_t side = team == game.team[SIDE_AWAY] ? SIDE_AWAY : SIDE_HOME;
    int32_t id = (int32_t)GetAttr(game.attribs[side][slot], AF_INJURY);
    int32_t severity = GetInjurySeverity(id);
    // A severity outside the icon table, or one with no icon, draws nothing.
    if (severity < 0 || severity >= CARD_INJURYICONS || !icons[severity]) return;
    drawshapetransb(icons[severity], INJURYX - shift, INJURYY);
}

void drawlines(const BATTING_STATS *batting, const PITCHING_STATS *pitching,
               const PLAYER_ATTR *attr, int shift)
{
    // A pitching record selects the pitcher's lines. Headings are right-aligned at the column's x,
    // and values start VALUEGAP pixels past it.
    const int32_t *kinds = pitching ? pitcherlines : batterlines;
    for (int line = 0; line < CARDLINES; line++) {
        int column = line / 7, y = linetop(line % 7);
        int x = (column ? RIGHTHEADX : LEFTHEADX) - shift;
        char value[STATSIZE];
        FormatStat(value, kinds[line], batting, pitching, attr);
        DrawShadowTextRight(INK_LIT, FE_GetText(FET_STATHEADS + kinds[line]), x, y);
        DrawShadowTextLeft(INK_LIT, value, x + VALUEGAP, y);
    }
}

// The statistics kind of the rows: last season's figures until a season
// has started.
int32_t rowkind()
{
    return IsOffSeason() ? STATS_DATABASE : STATS_SEASON;
}

// Height and weight from the attributes: 74 inches is 6'2".
void heighttext(char *out, size_t size, const PLAYER_ATTR &attr)
{
    uint32_t inches = GetAttr(attr, AF_HEIGHT);
    std::snprintf(out, size, "%u'%u\"", (unsigned)(inches / 12), (unsigned)(inches % 12));
}

void weighttext(char *out, size_t size, const PLAYER_ATTR &attr)
{
    std::snprintf(out, size, "%ulb", (unsigned)GetAttr(attr, AF_WEIGHT));
}

// Where a roster row's texts go: the position's right edge, the name, and
// the figures (average or height at a, home runs or weight right-aligned at
// b).
struct ROWPLACES {
    int position, name, average, height, right;
};
// Each list place is 10 pixels right of its card place, because list rows are drawn at the panel's
// x plus 10 while the highlight text is drawn from the panel's x itself.
constexpr ROWPLACES cardplaces = {31, 36, 230, 206, 311};
constexpr ROWPLACES listplaces = {41, 46, 240, 216, 321};

void rowtext(int32_t team, int32_t slot, int32_t figures, uint32_t colour, const ROWPLACES &at,
             int x, int y)
{
    // An empty slot draws nothing and leaves only the row's background.
    if (GetRosterPlayerId(team, slot) < 0) return;
    char name[NAMESIZE], shown[NAMESIZE], a[STATSIZE], b[STATSIZE];
    PLAYER_ATTR attr;
    GetRosterPlayerName(team, slot, name);
    ReadPlayerAttr(team, slot, &attr);
    fitname(shown, name, ROWNAMEMAX, 0);
    uint32_t position = GetAttr(attr, AF_POSITION);
    // Positions past POS_DH fall back to abbreviation 0.
    DrawShadowTextRight(colour, FE_GetText(FET_POSABBREVS + (position <= POS_DH ? position : 0)),
                        x + at.position, y);
    DrawShadowTextLeft(colour, shown, x + at.name, y);
    // With figures, a is the average and b the home runs from rowkind()'s statistics; without
    // them, a is the height and b the weight. b is right-aligned at the same place in both cases.
    if (figures) {
        BATTING_STATS batting;
        GetBattingStats(team, slot, &batting, rowkind());
        FormatStat(a, STAT_AVG, &batting, nullptr, &attr);
        FormatStat(b, STAT_HR, &batting, nullptr, &attr);
        DrawShadowTextLeft(colour, a, x + at.average, y);
    } else {
        heighttext(a, sizeof a, attr);
        weighttext(b, sizeof b, attr);
        DrawShadowTextLeft(colour, a, x + at.height, y);
    }
    DrawShadowTextRight(colour, b, x + at.right, y);
}

void derbytext(int32_t team, int32_t slot, uint32_t colour, int xposition, int xname, int xhomers,
               int y)
{
    if (GetRosterPlayerId(team, slot) < 0) return;
    char name[NAMESIZE], shown[NAMESIZE];
    PLAYER_ATTR attr;
    BATTING_STATS batting;
    GetRosterPlayerName(team, slot, name);
    ReadPlayerAttr(team, slot, &attr);
    // The home runs are always the STATS_DATABASE ones, the same figures DrawDerbyCards sorts by.
    GetBattingStats(team, slot, &batting, STATS_DATABASE);
    FitPlayerName(shown, sizeof shown, name, DERBYNAMEMAX, gettextwidth, NAMEFORM_FULL);
    uint32_t position = GetAttr(attr, AF_POSITION);
    DrawShadowTextRight(colour, FE_GetText(FET_POSABBREVS + (position <= POS_DH ? position : 0)),
                        xposition, y);
    DrawShadowTextLeft(colour, shown, xname, y);
    char homers[STATSIZE];
    std::snprintf(homers, sizeof homers, "%i", (int)GetBattingCounter(batting, BC_HOMERUNS));
    DrawShadowTextRight(colour, homers, xhomers, y);
}

// A new row window with its background and, for a player, his line.
WINDOW_HEADER *newrow(const SHAPE_HEADER *background, const void *font)
{
    // The new window is left current, with the font set and the background drawn over a fill of
    // 255; callers save and restore the current window and text state around it, and
    // FreeRosterCards deletes it.
    WINDOW_HEADER *w = newwindow(background->width, background->height, 0);
    setwindow(w);
    resetclip();
    fillrect(0, 0, w->width, w->height, 255);
    setfont(font);
    drawshapetransb(background, 0, 0);
    return w;
}

// The list's panel, its clip and the visible rows' tops: what both lists
// share.
struct LISTFRAME {
    int x0, y0;
    int32_t rowheight, panelheight;
};

LISTFRAME beginlist(const SHAPE_HEADER *panel, int x, int y, int32_t rowheight)
{
    FE_DrawShape(panel, x, y);
    // x0 and y0 are the panel's corner on screen: its picture offset plus x and y.
    LISTFRAME f{panel->x + x, panel->y + y, rowheight, panel->height};
    // The clip runs from 2 pixels inside the panel's left edge (at most 636) to 3 inside its right
    // edge, or to 640 when the panel reaches 643; vertically it runs from 83 below the panel's top
    // to 12 above its bottom.
    int left = f.x0 + 2 < 636 ? f.x0 + 2 : 636;
    int right = f.x0 + panel->width >= 643 ? 640 : f.x0 + panel->width - 3;
    setclip(left, right, f.y0 + 83, f.y0 + panel->height - 12);
    return f;
}

// The top of list position i within the panel.
int32_t rowtop(int32_t i, int32_t first, int32_t scroll, int32_t rowheight)
{
    // The first visible row sits 78 below the panel's top, moved by scroll, and each later row is
    // rowheight lower.
    return scroll + (i - first) * rowheight + 78;
}

int rowvisible(const LISTFRAME &f, int32_t t)
{
    // True when any part of the row can fall inside the clip: with rowheight 30 and a panel 400
    // high, that is tops from 54 to 417.
    return 83 - f.rowheight < t && t < f.rowheight + f.panelheight - 12;
}

void endlist()
{
    setclip(0, FE_WIDTH, 0, FE_HEIGHT);
}

} // namespace

int FE_DrawStats(WINDOW_HEADER *window, const SHAPE_HEADER *small, const SHAPE_HEADER *card,
                 const SHAPE_HEADER *overlay, SHAPE_HEADER *const *photos,
                 SHAPE_HEADER *const *badge1, SHAPE_HEADER *const *badge2,
                 SHAPE_HEADER *const *injuryicons, int32_t team, int32_t slot,
                 const void *cardfont, const void *namefont, int32_t kind, uint8_t *paletteout)
{
    printdebug("Entering FE_DrawStats");
    char name[NAMESIZE], shown[NAMESIZE];
    PLAYER_ATTR attr;
    BATTING_STATS batting;
    PITCHING_STATS pitching;
    GetRosterPlayerName(team, slot, name);
    ReadPlayerAttr(team, slot, &attr);
    GetBattingStats(team, slot, &batting, kind);
    // Pitching figures are read only for pitchers, and the card lines then use the pitcher's
    // layout.
    int pitcher = GetAttr(attr, AF_POSITION) == POS_P;
    if (pitcher) GetPitchingStats(team, slot, &pitching, kind);

    CARDPHOTO photo = findphoto(photos, team, slot);
    const uint8_t *palette = photopalette(photo.frame);

    // The current window and text state are saved here and restored after drawing, so the caller
    // keeps its own.
    WINDOW_HEADER savedwindow = curwindow;
    TEXT_STATE savedtext;
    savetextstate(&savedtext);
    setwindow(window);
    resetclip();
    fillrect(0, 0, window->width, window->height, 255);
    int shift = 0;
    // The full card and photo are drawn only when the photo has a palette; otherwise the small
    // card is drawn, placed by its offset from the full card's origin.
    if (palette) {
        drawshapetransb(card, 0, 0);
        drawshapeb(photo.frame, CARD_PHOTOX, CARD_PHOTOY);
        // Card flag 1 lays the overlay over the photo; otherwise a bar of colour 0 is filled
        // across it.
        if (photo.cardflag == 1 && overlay)
            drawshapetransb(overlay, CARD_PHOTOX, CARD_PHOTOY);
        else
            fillrect(CARD_PHOTOX, CARD_BARY, CARD_PHOTOW, CARD_BARH, 0);
        // The palette copy starts at entry CARD_PHOTOPALETTE, three bytes to an entry.
        if (paletteout)
            std::memcpy(paletteout, palette + CARD_PHOTOPALETTE * 3, CARD_PALETTEBYTES);
        drawbadge(badge1, CARD_PHOTOX, CARD_BADGEY);
        setfont(cardfont);
        fitname(shown, name, CARDNAMEMAX, 1);
        DrawShadowTextCentred(INK_LIT, shown, CARDNAMEX, CARDNAMEY);
    } else {
        drawshapetransb(small, small->x - card->x, small->y - card->y);
        shift = CARD_SHIFT;
    }
    drawbadge(badge2, BADGE2X - shift, CARD_BADGEY);
    // The title uses namefont and the plain wider-than test, and the remaining text goes back to
    // cardfont.
    setfont(namefont);
    fitname(shown, name, TITLEMAX, 0);
    DrawShadowTextCentred(INK_LIT, shown, TITLEX - shift, TITLEY);
    setfont(cardfont);
    if (const char *label = seasonlabel(kind))
        DrawShadowTextRight(INK_LIT, label, SEASONX - shift, SEASONY);
    drawlines(&batting, pitcher ? &pitching : nullptr, &attr, shift);
    drawinjury(injuryicons, team, slot, shift);
    restoretextstate(&savedtext);
    curwindow = savedwindow;
    // A bank loaded for another team's photo is freed once drawing is done.
    if (photo.bank) FreeFileBlock(photo.bank);
    // 1 tells the caller that a photo was drawn and, when paletteout was given, that its colours
    // were copied there.
    return palette ? 1 : 0;
}

void DrawRosterCards(int32_t team, ROSTER_REC *roster, WINDOW_HEADER **rows,
                     const SHAPE_HEADER *background, const void *font, int32_t figures)
{
    // Each of the CARD_ROWS slots gets a new window, an empty slot only its background; the row
    // text uses the card places at the row's own origin.
    CopyRoster(team, roster);
    WINDOW_HEADER saved = curwindow;
    TEXT_STATE text;
    savetextstate(&text);
    for (int32_t slot = 0; slot < CARD_ROWS; slot++) {
        rows[slot] = newrow(background, font);
        rowtext(team, slot, figures, INK_ROW, cardplaces, 0, ROWTEXTY);
    }
    restoretextstate(&text);
    curwindow = saved;
}

void DrawDerbyCards(int32_t team, ROSTER_REC *roster, WINDOW_HEADER **rows,
                    const SHAPE_HEADER *background, const void *font, int32_t *order)
{
    CopyRoster(team, roster);
    int32_t count = CountRoster(team);
    if (count > CARD_ROWS) count = CARD_ROWS;
    int32_t keys[CARD_ROWS];
    for (int32_t i = 0; i < CARD_ROWS; i++) {
        order[i] = i;
        BATTING_STATS batting;
        GetBattingStats(team, i, &batting, STATS_DATABASE);
        keys[i] = (int32_t)GetBattingCounter(batting, BC_HOMERUNS);
    }
    // Only the first count entries are sorted, most home runs first, and the rest keep slot order.
    // Row i then holds the player order[i], so these rows are already in list order.
    sortdescending(count, keys, order);
    WINDOW_HEADER saved = curwindow;
    TEXT_STATE text;
    savetextstate(&text);
    for (int32_t i = 0; i < CARD_ROWS; i++) {
        rows[i] = newrow(background, font);
        derbytext(team, order[i], INK_ROW, 35, 40, 304, ROWTEXTY);
    }
    restoretextstate(&text);
    curwindow = saved;
}

void FreeRosterCards(WINDOW_HEADER **rows)
{
    // Null entries are passed over and every entry is left null, so a second call deletes nothing.
    for (int i = 0; i < CARD_ROWS; i++) {
        if (rows[i]) deletewindow(rows[i]);
        rows[i] = nullptr;
    }
}

void DrawRosterList(const SHAPE_HEADER *panel, WINDOW_HEADER *const *rows, const int32_t *order,
                    int32_t selected, int32_t count, int32_t first, int32_t scroll,
                    int32_t rowheight, int x, int y, int32_t team, const void *font,
                    int32_t figures)
{
    LISTFRAME f = beginlist(panel, x, y, rowheight);
    if (count > CARD_ROWS) count = CARD_ROWS;
    for (int32_t i = 0; i < count; i++) {
        int32_t t = rowtop(i, first, scroll, rowheight);
        // Roster rows are stored by slot, so order maps a list position to its row; with no order,
        // position and slot are the same.
        int32_t slot = order ? order[i] : i;
        if (!rowvisible(f, t) || slot < 0 || slot >= CARD_ROWS || !rows[slot]) continue;
        drawshapetransb(windowshape(rows[slot]), f.x0 + 10, f.y0 + t);
    }
    // The selected row's text is drawn again in the lit ink over its row, from the panel's x with
    // the list places.
    if (selected >= 0 && selected < count) {
        int32_t slot = order ? order[selected] : selected;
        TEXT_STATE text;
        savetextstate(&text);
        setfont(font);
        rowtext(team, slot, figures, INK_LIT, listplaces, f.x0,
                f.y0 + rowtop(selected, first, scroll, rowheight) + ROWTEXTY);
        restoretextstate(&text);
    }
    endlist();
}

void DrawDerbyList(const SHAPE_HEADER *panel, WINDOW_HEADER *const *rows, const int32_t *order,
                   int32_t selected, int32_t count, int32_t first, int32_t scroll,
                   int32_t rowheight, int x, int y, int32_t team, const void *font)
{
    LISTFRAME f = beginlist(panel, x, y, rowheight);
    if (count > CARD_ROWS) count = CARD_ROWS;
    for (int32_t i = 0; i < count; i++) {
        int32_t t = rowtop(i, first, scroll, rowheight);
        // Derby rows are already stored in list order, so rows[i] is taken directly, while the
        // selected player's slot still comes from order.
        if (!rowvisible(f, t) || !rows[i]) continue;
        drawshapetransb(windowshape(rows[i]), f.x0 + 10, f.y0 + t);
    }
    if (selected >= 0 && selected < count) {
        TEXT_STATE text;
        savetextstate(&text);
        setfont(font);
        derbytext(team, order[selected], INK_LIT, f.x0 + 45, f.x0 + 50, f.x0 + 314,
                  f.y0 + rowtop(selected, first, scroll, rowheight) + ROWTEXTY);
        restoretextstate(&text);
    }
    endlist();
}

void FE_DrawTurnedShape(const SHAPE_HEADER *picture, int32_t angle, int x, int y, int32_t depth)
{
    // A zero angle needs no mapping, and this function adds no dirty rectangle for it.
    if (angle == 0) {
        FE_DrawShapeAt(picture, x, y);
        return;
    }
    // 512 steps a turn on the table's 1024.
    int32_t step = ((angle & 0xffff) >> 7) * 2;
    // Angle 0x4000, a quarter turn, gives step 256, a quarter of the table, where the cosine is 0
    // and the picture stands edge-on with width 0.
    int32_t c = getcos(step);
    int32_t s = (int32_t)((int64_t)getsin(step) * depth >> 16);
    // Past a quarter turn the cosine is negative; both factors flip so the width stays positive
    // and the tilt reverses.
    if (c < 0) {
        c = -c;
        s = -s;
    }
    int32_t w = picture->width, h = picture->height;
    // c and s are 16.16 factors: the half width is w*c/2, and lift moves the left edge up and the
    // right edge down by h*s/2.
    int32_t half = (int32_t)((int64_t)w * c / 2 >> 16);
    int32_t middle = x + w / 2;
    int32_t left = middle - half, right = middle + half;
    int32_t lift = (int32_t)((int64_t)h * s / 2 >> 16);
    // The corners run top-left, top-right, bottom-right, bottom-left, with x and y for each.
    int32_t quad[8] = {left, y - lift, right, y + lift, right, y + h + lift, left, y + h - lift};
    mapshape(picture, quad);
    int32_t top = quad[1] < quad[3] ? quad[1] : quad[3];
    int32_t bottom = quad[5] > quad[7] ? quad[5] : quad[7];
    // The dirty rectangle covers the turned quad with one pixel to spare on each side.
    FE_AddRect(left - 1, right + 1, top - 1, bottom + 1);
}
