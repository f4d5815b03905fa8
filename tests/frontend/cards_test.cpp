// The players' stat card (its photo, the overlay of a marked card, the
// no-photo path that moves everything 101 pixels left, the badges, the
// season label, the injury icon), the roster rows and the derby's order,
// the lists' clipping band, and the turned picture.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/cards.h"
#include "league/defroster.h"
#include "league/deftables.h"
#include "cmn/loadshp.h"
#include "tga/movdfl.h"
#include "league/plstats.h"
#include "league/store.h"
#include "rules/injury.h"
#include "font/textman.h"
#include "fekit/feanim.h"
#include "game/feload.h"
#include "fekit/shadow.h"
#include "league/gamesetup.h"

namespace
{

constexpr int32_t TEAM = 3;    // the team whose card is shown
constexpr int32_t PLAYER = 12; // its slot of the player shown

struct Cards : ScreenTest {
    std::vector<DB_PLAYER> players = makeleague();
    FeShape card = feshape8(530, 340, 0, 0, [](int, int) { return 255; });
    FeShape small = feshape8(432, 340, 0, 0, [](int, int) { return 9; });
    FeShape overlay = feshape8(192, 265, 0, 0, [](int, int) { return 12; });
    FeShape badge1 = feshape8(10, 10, 0, 0, [](int, int) { return 20; });
    FeShape badge2 = feshape8(10, 10, 0, 0, [](int, int) { return 21; });
    SHAPE_HEADER *badge1ref = nullptr, *badge2ref = nullptr;
    SHAPE_HEADER *photos[FE_PHOTOS] = {};
    void *photobank = nullptr;
    const void *cardfont = nullptr, *namefont = nullptr;
    WINDOW_HEADER *window = nullptr;
    uint8_t palette[CARD_PALETTEBYTES] = {};

    Cards()
    {
        for (FeShape *s : {&card, &small}) {
            s->shape()->x = 55;
            s->shape()->y = 100;
        }
        badge1ref = badge1.shape();
        badge2ref = badge2.shape();
    }
    ~Cards()
    {
        if (window) deletewindow(window);
        if (photobank) FreeFileBlock(photobank);
        for (int32_t id : {(int32_t)FEF_STANDFONT, (int32_t)35})
            if (fefiletab[id].block) FE_ReleaseFile(id);
        FreePlayerDatabase();
    }
    int32_t id(int32_t team, int32_t slot) { return defaultrosters.team[team].ids[slot]; }
    void bank(int32_t team)
    {
        static std::map<int32_t, BYTES> made;
        char name[16];
        std::snprintf(name, sizeof name, "BPICT%02d.fsh", (int)team);
        if (!made.count(team)) {
            ARTFONTS fonts;
            std::string error;
            EXPECT_TRUE(artfonts(fonts, error)) << error;
            EXPECT_TRUE(makelineupbank(fonts, name, made[team], error)) << error;
        }
        pc.write(std::string("fegfx/") + name, made[team]);
    }
    void load()
    {
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(players));
        LoadPlayerDatabase();
        InitGame(0, TEAM, 17, -1, -1, 0, -1, -1, -1);
        files({"stand.ffn", "big.ffn"});
        bank(TEAM);
        photobank = FE_LoadPhotos(TEAM, photos);
        cardfont = FE_LoadFile(FEF_STANDFONT);
        namefont = FE_LoadFile(35);
        window = newwindow(530, 340, 0);
    }
    int draw(int32_t team, int32_t slot, int32_t kind, SHAPE_HEADER *const *icons = nullptr)
    {
        return FE_DrawStats(window, small.shape(), card.shape(), overlay.shape(), photos,
                            &badge1ref, &badge2ref, icons, team, slot, cardfont, namefont, kind,
                            palette);
    }
    std::vector<uint8_t> pixels() { return fewindowpixels(window); }
    uint8_t at(const std::vector<uint8_t> &p, int x, int y) { return p[(size_t)y * 530 + x]; }
    uint8_t photopixel(const SHAPE_HEADER *photo, int x, int y)
    {
        return shapepixels(photo)[(size_t)y * shaperowbytes(photo) + x];
    }
    std::vector<uint8_t> photopalette(const SHAPE_HEADER *photo)
    {
        const uint8_t *p = (const uint8_t *)findshapepalette(photo) + SHAPERECORDHEADER;
        return std::vector<uint8_t>(p + 3 * CARD_PHOTOPALETTE, p + 3 * 255);
    }
};

} // namespace

TEST_F(Cards, APhotoCardShowsThePhotoItsBarAndBothBadges)
{
    players[id(TEAM, PLAYER)].cardflag = 0;
    load();
    ASSERT_NE(photos[PLAYER], nullptr);
    EXPECT_EQ(draw(TEAM, PLAYER, STATS_DATABASE), 1);
    std::vector<uint8_t> p = pixels();
    EXPECT_EQ(at(p, 17 + 96, 19 + 100), photopixel(photos[PLAYER], 96, 100));
    EXPECT_EQ(at(p, 17, 19), photopixel(photos[PLAYER], 0, 0));
    EXPECT_EQ(at(p, 18, 252), 0); // the black bar under the photo
    EXPECT_EQ(at(p, 18, 285), 20);
    EXPECT_EQ(at(p, 339, 285), 21);
    EXPECT_EQ(at(p, 5, 5), 255); // the card background: transparent here
    EXPECT_EQ(std::vector<uint8_t>(palette, palette + CARD_PALETTEBYTES),
              photopalette(photos[PLAYER]));
}

TEST_F(Cards, AMarkedCardLaysTheOverlayOverThePhoto)
{
    players[id(TEAM, PLAYER)].cardflag = 1;
    load();
    EXPECT_EQ(draw(TEAM, PLAYER, STATS_DATABASE), 1);
    std::vector<uint8_t> p = pixels();
    EXPECT_EQ(at(p, 18, 20), 12);
    EXPECT_EQ(at(p, 18, 252), 12);
}

// A bank without the player's frame: the card is drawn as one without a
// photo, 101 pixels to the left, with neither the first badge nor the
// name under the photo.
TEST_F(Cards, AMissingPhotoFrameGivesTheCardWithoutAPhoto)
{
    load();
    photos[PLAYER] = nullptr;
    uint8_t untouched[CARD_PALETTEBYTES];
    std::memset(palette, 77, sizeof palette);
    std::memcpy(untouched, palette, sizeof palette);
    EXPECT_EQ(draw(TEAM, PLAYER, STATS_DATABASE), 0);
    std::vector<uint8_t> p = pixels();
    EXPECT_EQ(at(p, 5, 5), 9);             // the small background at the card's place
    EXPECT_EQ(at(p, 338 - 101 + 1, 285), 21); // the second badge moved left
    EXPECT_EQ(at(p, 18, 285), 9);           // no first badge
    EXPECT_EQ(at(p, 18, 252), 9);           // no bar
    EXPECT_EQ(std::memcmp(palette, untouched, sizeof palette), 0);
}

// An All-Star's photo is his own club's: the card loads that club's bank
// and frees it again.
TEST_F(Cards, AnotherClubsPlayerHasThePhotoOfHisClubsBank)
{
    players[(size_t)defaultrosters.team[28].ids[0]].cardflag = 0;
    load();
    int32_t home = 0, homeslot = 0;
    ASSERT_TRUE(FindDefaultTeam(GetRosterPlayerId(28, 0), &home, &homeslot));
    bank(home);
    SHAPE_HEADER *expected = FE_LoadPhoto(home, homeslot);
    ASSERT_NE(expected, nullptr);
    // The bank a card loads is given back: from the second card on (the
    // first leaves blocks that later ones reuse) drawing leaves the memory
    // as it was.
    EXPECT_EQ(draw(28, 0, STATS_DATABASE), 1);
    int32_t freebefore = getlargestfree(0);
    EXPECT_EQ(draw(28, 0, STATS_DATABASE), 1);
    EXPECT_EQ(getlargestfree(0), freebefore);
    std::vector<uint8_t> p = pixels();
    for (auto [x, y] : {std::pair{40, 40}, {96, 120}, {150, 200}})
        EXPECT_EQ(at(p, 17 + x, 19 + y), photopixel(expected, x, y)) << x << "," << y;
    FreeFileBlock(expected);
}

// The season label: "'96" for this season, "'95" for last; the series
// table has none.
TEST_F(Cards, OnlyTheTwoSeasonKindsHaveALabel)
{
    load();
    struct {
        int32_t kind;
        bool label;
    } cases[] = {{STATS_SEASON, true}, {STATS_DATABASE, true}, {STATS_SERIES, false}};
    for (auto &c : cases) {
        draw(TEAM, PLAYER, c.kind);
        std::vector<uint8_t> p = pixels();
        int inked = 0;
        for (int y = 316; y < 340; y++)
            for (int x = 440; x < 520; x++)
                inked += at(p, x, y) != 255;
        EXPECT_EQ(inked > 0, c.label) << c.kind;
    }
}

TEST_F(Cards, AnInjuredPlayerShowsTheIconOfHisInjurysSeverity)
{
    load();
    std::vector<FeShape> icons;
    SHAPE_HEADER *refs[CARD_INJURYICONS];
    for (int i = 0; i < CARD_INJURYICONS; i++)
        icons.push_back(feshape8(8, 8, 0, 0, [i](int, int) { return 30 + i; }));
    for (int i = 0; i < CARD_INJURYICONS; i++)
        refs[i] = icons[(size_t)i].shape();
    const uint32_t injury = 14;
    SetAttr(game.attribs[SIDE_HOME][PLAYER], AF_INJURY, injury);
    draw(TEAM, PLAYER, STATS_DATABASE, refs);
    std::vector<uint8_t> p = pixels();
    EXPECT_EQ(at(p, 231, 316), 30 + GetInjurySeverity(injury));
}

// A roster row without figures: position, name, height and weight at their
// places in colour 6; 74 inches is 6'2". The row drawn by hand from the
// same pieces must be the same picture.
TEST_F(Cards, ARosterRowShowsHeightInFeetAndInches)
{
    DB_PLAYER &pl = players[id(TEAM, PLAYER)];
    pl.height = 74;
    pl.weight = 215;
    pl.position = POS_SS;
    pl.name = "Al Roe";
    load();
    FeShape bg = feshape8(316, 30, 0, 0, [](int x, int) { return x < 300 ? 9 : 255; });
    const void *font = cardfont;
    ROSTER_REC roster;
    WINDOW_HEADER *rows[CARD_ROWS];
    DrawRosterCards(TEAM, &roster, rows, bg.shape(), font, 0);
    EXPECT_EQ(roster.ids[PLAYER], id(TEAM, PLAYER));

    WINDOW_HEADER *hand = newwindow(316, 30, 0);
    WINDOW_HEADER saved = curwindow;
    setwindow(hand);
    fillrect(0, 0, 316, 30, 255);
    drawshapetransb(bg.shape(), 0, 0);
    setfont(font);
    DrawShadowTextRight(6, "SS", 31, 8);
    DrawShadowTextLeft(6, "Al Roe", 36, 8);
    DrawShadowTextLeft(6, "6'2\"", 206, 8);
    DrawShadowTextRight(6, "215lb", 311, 8);
    curwindow = saved;
    EXPECT_EQ(fewindowpixels(rows[PLAYER]), fewindowpixels(hand));
    deletewindow(hand);
    FreeRosterCards(rows);
    for (WINDOW_HEADER *w : rows)
        EXPECT_EQ(w, nullptr);
}

// The free agents' pool starts empty: 25 rows of background alone, and
// the derby's order keeps every slot in its place.
TEST_F(Cards, EmptySlotsGiveRowsWithoutText)
{
    load();
    FeShape bg = feshape8(316, 30, 0, 0, [](int, int) { return 9; });
    ROSTER_REC roster;
    WINDOW_HEADER *rows[CARD_ROWS];
    int32_t order[CARD_ROWS];
    DrawDerbyCards(30, &roster, rows, bg.shape(), cardfont, order);
    for (int i = 0; i < CARD_ROWS; i++) {
        EXPECT_EQ(order[i], i);
        for (uint8_t v : fewindowpixels(rows[i]))
            ASSERT_EQ(v, 9) << i;
    }
    FreeRosterCards(rows);
}

TEST_F(Cards, TheDerbyOrderIsByLastSeasonsHomeRuns)
{
    for (int32_t slot = 0; slot < CARD_ROWS; slot++)
        players[id(TEAM, slot)].batting[DBBAT_HOMERUNS] = 0;
    players[id(TEAM, 20)].batting[DBBAT_HOMERUNS] = 40;
    players[id(TEAM, 5)].batting[DBBAT_HOMERUNS] = 33;
    players[id(TEAM, 12)].batting[DBBAT_HOMERUNS] = 21;
    load();
    FeShape bg = feshape8(316, 30, 0, 0, [](int, int) { return 9; });
    ROSTER_REC roster;
    WINDOW_HEADER *rows[CARD_ROWS];
    int32_t order[CARD_ROWS];
    DrawDerbyCards(TEAM, &roster, rows, bg.shape(), cardfont, order);
    EXPECT_EQ(order[0], 20);
    EXPECT_EQ(order[1], 5);
    EXPECT_EQ(order[2], 12);
    std::vector<int32_t> sorted(order, order + CARD_ROWS);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < CARD_ROWS; i++)
        EXPECT_EQ(sorted[(size_t)i], i);
    FreeRosterCards(rows);
}

// The list's band: rows from 78 below the panel's top at the row pitch,
// clipped to 83 .. height - 12 below it and to the panel's sides (the
// screen's right edge once the panel reaches past 643).
TEST_F(Cards, ListRowsAreClippedToThePanelsBand)
{
    load();
    FeShape panel = feshape8(340, 392, 0, 0, [](int, int) { return 255; });
    WINDOW_HEADER *rows[CARD_ROWS];
    for (WINDOW_HEADER *&w : rows) {
        w = newwindow(316, 30, 0);
        WINDOW_HEADER saved = curwindow;
        setwindow(w);
        fillrect(0, 0, 316, 30, 7);
        curwindow = saved;
    }
    struct {
        int x, y;
        int32_t scroll, first;
        int px, py;
        bool row;
    } cases[] = {
        {0, 0, 0, 0, 20, 82, false},   {0, 0, 0, 0, 20, 83, true},
        {0, 0, 0, 0, 20, 379, true},   {0, 0, 0, 0, 20, 380, false},
        {0, 0, 0, 0, 9, 100, false},   {0, 0, 0, 0, 10, 100, true},
        {0, 0, 0, 0, 325, 100, true},  {0, 0, 0, 0, 326, 100, false},
        {0, 40, 0, 0, 20, 122, false}, {0, 40, 0, 0, 20, 123, true},
        {0, 0, 0, 24, 20, 107, true},  {0, 0, 0, 24, 20, 108, false}, // the last row alone
        {0, 0, -40, 25, 20, 100, false},                              // none left
        {600, 0, 0, 0, 639, 100, true},  {600, 0, 0, 0, 601, 100, false},
        {-100, 0, 0, 0, 0, 100, true},
    };
    for (auto &c : cases) {
        FE_BeginFrame(0);
        resetclip();
        fillrect(0, 0, 640, 480, 0);
        DrawRosterList(panel.shape(), rows, nullptr, -1, CARD_ROWS, c.first, c.scroll, 30, c.x,
                       c.y, TEAM, cardfont, 1);
        std::vector<uint8_t> p = fewindowpixels(FE_GetBackBuffer());
        EXPECT_EQ(p[(size_t)c.py * 640 + c.px] == 7, c.row)
            << c.x << "," << c.y << " scroll " << c.scroll << " first " << c.first << " at "
            << c.px << "," << c.py;
    }
    FreeRosterCards(rows);
}

// A 40 x 20 picture at (100, 100): its edges w cos(angle) apart about its
// middle, sheared by h sin(angle) depth; the rectangle recorded is the
// corners' box widened by one. 0x2AAB is 60 degrees (step 170 of 1024):
// cos 0.5035 gives edges 10 either side of 120, sin 0.864 lifts 8.
TEST_F(Cards, ATurnedPictureNarrowsAndShears)
{
    load();
    FeShape picture = feshape8(40, 20, 0, 0, [](int, int) { return 7; });
    struct {
        int32_t angle, depth;
        FE_RECT rect;
        int inside, outside; // x of a pixel on row 110 drawn and one not
    } cases[] = {
        {0, 0x10000, {99, 141, 99, 121}, 101, 98},
        {0x2AAB, 0, {109, 131, 99, 121}, 111, 105},
        {0x2AAB, 0x10000, {109, 131, 91, 129}, 111, 135},
        {0x8000, 0x10000, {99, 141, 99, 121}, 139, 142},
    };
    for (auto &c : cases) {
        FE_BeginFrame(0);
        resetclip();
        fillrect(0, 0, 640, 480, 0);
        fedirtycount = 0;
        FE_DrawTurnedShape(picture.shape(), c.angle, 100, 100, c.depth);
        ASSERT_EQ(fedirtycount, 1);
        const FE_RECT &r = fedirty[0];
        EXPECT_EQ(r.x0, c.rect.x0) << c.angle;
        EXPECT_EQ(r.x1, c.rect.x1) << c.angle;
        EXPECT_EQ(r.y0, c.rect.y0) << c.angle;
        EXPECT_EQ(r.y1, c.rect.y1) << c.angle;
        std::vector<uint8_t> p = fewindowpixels(FE_GetBackBuffer());
        EXPECT_EQ(p[110 * 640 + c.inside], 7) << c.angle;
        EXPECT_EQ(p[110 * 640 + c.outside], 0) << c.angle;
    }
}

// The disc's pictures keep to the palette entries their screens leave
// them: photos 193-254 (the card's screen loads each photo's own), the
// shared arrows, plaques and small logos the menus' common 0-63, the
// editor's art 0-127 with its marked-and-chosen colour at 88 in both
// backgrounds. Photos differ from player to player and come out the same
// every time.
TEST(CardPictures, EachKeepsToItsPaletteEntries)
{
    ARTFONTS fonts;
    std::string error;
    ASSERT_TRUE(artfonts(fonts, error)) << error;
    struct {
        const char *bank;
        int first, last; // painted entries besides the transparent 255
    } cases[] = {
        {"BPICT05.fsh", 193, 254}, {"BPICT30.fsh", 193, 254}, {"aarow.fsh", 0, 63},
        {"goldteam.fsh", 0, 63},   {"slogo.fsh", 0, 63},      {"defroste.fsh", 0, 127},
    };
    for (auto &c : cases) {
        std::vector<SHPIMAGE> shapes;
        ASSERT_TRUE(lineuppictures(fonts, c.bank, shapes, error)) << error;
        ASSERT_FALSE(shapes.empty());
        for (const SHPIMAGE &s : shapes)
            for (uint8_t v : s.pixels)
                if (v != 255) {
                    ASSERT_TRUE(v >= c.first && v <= c.last) << c.bank << " " << s.name;
                }
    }
    std::vector<SHPIMAGE> editor;
    ASSERT_TRUE(lineuppictures(fonts, "defroste.fsh", editor, error));
    ASSERT_EQ(editor[0].name, "btt1");
    ASSERT_EQ(editor[1].name, "btt2");
    EXPECT_EQ(editor[0].palette[LINEUPBOTHINK], editor[1].palette[LINEUPBOTHINK]);
    for (int i = 0; i < 64; i++)
        EXPECT_EQ(editor[0].palette[(size_t)i], editor[1].palette[(size_t)i]) << i;

    std::vector<SHPIMAGE> a, b;
    ASSERT_TRUE(lineuppictures(fonts, "BPICT05.fsh", a, error));
    ASSERT_TRUE(lineuppictures(fonts, "BPICT05.fsh", b, error));
    ASSERT_EQ(a.size(), 25u);
    for (size_t i = 0; i < a.size(); i++) {
        char name[8];
        std::snprintf(name, sizeof name, "mn%02d", (int)i);
        EXPECT_EQ(a[i].name, name);
        EXPECT_EQ(a[i].pixels, b[i].pixels);
        EXPECT_EQ(a[i].palette, b[i].palette);
        EXPECT_EQ(a[i].width, PHOTOW);
        EXPECT_EQ(a[i].height, PHOTOH);
        if (i > 0) {
            EXPECT_NE(a[i].pixels, a[i - 1].pixels) << i;
        }
    }
}
