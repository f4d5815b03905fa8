// The newspaper: the inning window, the blank cells, the pitchers of
// record, the player of the game and the headlines worked from made-up
// game records; the page drawn whole on the sample disc's paper; and the
// stadium intro's table.
#include "screentest.h"
#include "discnews.h"
#include "discpics.h"
#include "cmn/bldtbl.h"
#include "cmn/getargb.h"
#include "tga/drawrect.h"
#include "frontend/news.h"
#include "game/stats.h"
#include "pc/cdrom.h"
#include "fekit/movie.h"
#include "shell/demogame.h"
#include "rules/stats.h"

#include <cstring>
#include <string>

namespace
{

constexpr int HOME = 6, VISITORS = 14; // the fixture's teams (InitGame 6 v 14)

const ARTFONTS &newsfonts()
{
    static ARTFONTS fonts;
    static int made = 0;
    std::string error;
    if (!made) {
        EXPECT_TRUE(artfonts(fonts, error)) << error;
    }
    made = 1;
    return fonts;
}

BYTES newsfile(const std::string &name)
{
    BYTES out;
    std::string error;
    EXPECT_TRUE(makenewsfile(newsfonts(), name, out, error)) << error;
    return out;
}

struct News : ScreenTest {
    News()
    {
        for (int side = 0; side < 2; side++) {
            game.nplayers[side] = ROSTERSIZE;
            game.starter[side] = (uint8_t)(side ? 11 : 10);
            for (int slot = 0; slot < ROSTERSIZE; slot++) {
                std::snprintf(game.names[side][slot], sizeof game.names[side][slot],
                              "Player %c%d", side ? 'V' : 'H', slot);
                game.pitchidx[side][slot] = 255;
            }
        }
        game.winpitcher = game.losepitcher = NOPITCHERSLOT;
        game.winside = game.loseside = SIDE_NONE;
    }
    // A game of so many innings whose runs by inning are given per side;
    // the side that batted last.
    void innings(int n, int lastbatting)
    {
        game.inning = (uint8_t)n;
        game.batside = (uint8_t)lastbatting;
        for (int side = 0; side < 2; side++)
            for (int k = 1; k <= MAXINNINGS; k++)
                game.runsbyinning[side][k] = (uint8_t)(k <= n ? 1 : 0);
    }
    void score(int home, int visitors)
    {
        game.linescore[SIDE_HOME][0] = (uint8_t)home;
        game.linescore[SIDE_AWAY][0] = (uint8_t)visitors;
    }
    void add(int side, int slot, int32_t id, int times = 1)
    {
        for (int k = 0; k < times; k++)
            AddBattingStat(nullptr, &game.batbox[side][slot], id);
    }
};

std::string nick(int team)
{
    return FE_GetText(FET_NICKNAMES + team);
}

} // namespace

TEST(NewsWindow, NineInningsEndingPastInningsSevenInStepsOfThree)
{
    struct {
        int innings, first;
    } cases[] = {{1, 0}, {7, 0}, {9, 0}, {10, 3}, {12, 3}, {13, 6}, {15, 6}, {16, 9}, {25, 18}, {30, 21}};
    for (auto &c : cases)
        EXPECT_EQ(NewsInningWindow(c.innings), c.first) << c.innings;
}

TEST_F(News, TheInningCellsShowOnlyInningsPlayedAndRecorded)
{
    struct {
        int innings, lastbatting, side, n, runs;
    } cases[] = {
        {9, SIDE_AWAY, SIDE_AWAY, 9, 1},  // the visitors' ninth
        {9, SIDE_AWAY, SIDE_HOME, 9, -1}, // the home team did not bat in it
        {9, SIDE_AWAY, SIDE_HOME, 8, 1},
        {9, SIDE_HOME, SIDE_HOME, 9, 1},  // a walk-off: its cell is shown
        {10, SIDE_HOME, SIDE_HOME, 10, 1},
        {10, SIDE_HOME, SIDE_AWAY, 11, -1}, // the window's innings past the game
        {10, SIDE_HOME, SIDE_HOME, 12, -1},
        {27, SIDE_HOME, SIDE_AWAY, 25, 1},
        {27, SIDE_HOME, SIDE_AWAY, 26, -1}, // past the record's 25 innings
        {27, SIDE_HOME, SIDE_HOME, 27, -1},
        {9, SIDE_HOME, SIDE_AWAY, 0, -1},
    };
    for (auto &c : cases) {
        innings(c.innings, c.lastbatting);
        EXPECT_EQ(NewsInningRuns(c.side, c.n), c.runs)
            << c.innings << " innings, side " << c.side << ", inning " << c.n;
    }
}

TEST_F(News, ThePitchersOfRecord)
{
    struct {
        const char *what;
        int home, visitors;
        uint8_t winside, winpitcher, loseside, losepitcher, homestarter;
        int32_t sides[2], slots[2];
    } cases[] = {
        {"as recorded", 5, 3, SIDE_HOME, 2, SIDE_AWAY, 7, 10, {0, 1}, {2, 7}},
        {"no losing pitcher: the losing side's starter", 2, 4, SIDE_AWAY, 3, SIDE_AWAY, 63, 10,
         {1, 0}, {3, 10}},
        {"one side recorded twice: the loser is the other", 5, 3, SIDE_HOME, 2, SIDE_HOME, 7, 10,
         {0, 1}, {2, 7}},
        {"a tie has none: the home starter, then the visitors'", 4, 4, SIDE_NONE, 63, SIDE_NONE,
         63, 10, {0, 1}, {10, 11}},
        {"no starter either: no line", 4, 4, SIDE_NONE, 63, SIDE_NONE, 63, 63, {0, 1},
         {NEWS_NOPLAYER, 11}},
        {"a slot past the roster count", 5, 3, SIDE_HOME, 30, SIDE_AWAY, 7, 10, {0, 1}, {10, 7}},
    };
    for (auto &c : cases) {
        score(c.home, c.visitors);
        game.winside = c.winside;
        game.winpitcher = c.winpitcher;
        game.loseside = c.loseside;
        game.losepitcher = c.losepitcher;
        game.starter[SIDE_HOME] = c.homestarter;
        int32_t sides[2], slots[2];
        NewsPitchersOfRecord(sides, slots);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(sides[k], c.sides[k]) << c.what << " line " << k;
            EXPECT_EQ(slots[k], c.slots[k]) << c.what << " line " << k;
        }
    }
}

TEST_F(News, ThePlayerOfTheGameIsNobodyWhenNobodyScores)
{
    score(3, 1);
    int32_t side = 0, slot = 0;
    NewsPlayerOfGame(&side, &slot);
    EXPECT_EQ(slot, NEWS_NOPLAYER);
    // Two runs batted in (20) beat a run scored and a putout (4).
    add(SIDE_HOME, 4, BS_RBI, 2);
    add(SIDE_HOME, 7, BS_RUNS);
    add(SIDE_HOME, 7, BS_PUTOUTS);
    NewsPlayerOfGame(&side, &slot);
    EXPECT_EQ(side, SIDE_HOME);
    EXPECT_EQ(slot, 4);
}

TEST_F(News, HeadlinesByCodeAndGameType)
{
    struct {
        int32_t code, type;
        int home, visitors;
        std::string headline;
    } cases[] = {
        {RUN_NEWS_GAME, GT_EXHIBITION, 2, 5, nick(VISITORS) + " Win!"},
        {RUN_NEWS_GAME, GT_EXHIBITION, 5, 2, nick(HOME) + " Win!"},
        {RUN_NEWS_GAME, GT_EXHIBITION, 3, 3, nick(HOME) + " Win!"}, // a tie names the home team
        {RUN_NEWS_CLINCH, GT_SEASON, 1, 0, nick(HOME) + " Win!"},
        {RUN_NEWS_DIVSERIES, GT_EXHIBITION, 0, 1, nick(VISITORS) + " Win!"},
        {RUN_NEWS_DIVCLINCH, GT_SEASON, 0, 4, nick(VISITORS) + " win Pennant!"},
        {RUN_NEWS_WORLDSERIES, GT_PLAYOFFS, 6, 4, nick(HOME) + " Win World Series!"},
    };
    for (auto &c : cases) {
        SetGameType(c.type);
        score(c.home, c.visitors);
        char text[HEADLINESIZE];
        MakeHeadline(text, c.code);
        EXPECT_EQ(std::string(text), c.headline) << c.code << " " << c.type;
    }
}

namespace
{
NEWS_SERIES givenseries;
NEWS_SERIES readgiven(int32_t)
{
    return givenseries;
}
} // namespace

TEST_F(News, SeriesHeadlinesByState)
{
    newsseriesreader = readgiven;
    constexpr int A = 3, B = 20;
    struct {
        int32_t type, state, teama, teamb;
        int home, visitors; // runs
        std::string headline;
    } cases[] = {
        {GT_SERIES, 0, A, B, 1, 0, nick(A) + " Lead Series!"},
        {GT_SERIES, 1, A, B, 1, 0, nick(B) + " Lead Series!"},
        {GT_SERIES, 2, A, B, 0, 2, nick(VISITORS) + " tie up Series!"},
        {GT_SERIES, 2, A, B, 2, 2, nick(HOME) + " tie up Series!"},
        {GT_SERIES, 3, A, B, 1, 0, nick(A) + " win Series!"},
        {GT_SERIES, 4, A, B, 1, 0, nick(B) + " win Series!"},
        {GT_SERIES, 5, A, B, 0, 1, nick(VISITORS) + " win Series!"},
        {GT_SERIES, 6, A, B, 1, 0, ""},
        {GT_SERIES, -1, A, B, 1, 0, ""},
        // Playoffs: the state stands when the game's teams are the series'.
        {GT_PLAYOFFS, 0, VISITORS, HOME, 1, 0, nick(VISITORS) + " Lead Series!"},
        {GT_PLAYOFFS, 4, HOME, VISITORS, 1, 0, nick(VISITORS) + " win Series!"},
        // Neither game team is team A, or neither is team B: state 5.
        {GT_PLAYOFFS, 0, A, HOME, 1, 0, nick(HOME) + " win Series!"},
        {GT_PLAYOFFS, 1, VISITORS, B, 0, 3, nick(VISITORS) + " win Series!"},
    };
    for (auto &c : cases) {
        SetGameType(c.type);
        score(c.home, c.visitors);
        givenseries = NEWS_SERIES{c.state, c.teama, c.teamb};
        char text[HEADLINESIZE];
        MakeHeadline(text, RUN_NEWS_GAME);
        EXPECT_EQ(std::string(text), c.headline) << c.type << " state " << c.state;
    }
}

namespace
{

// Dark pixels (ink, not paper or the boxes' tint) in a rectangle of the
// screen.
int inkin(const std::vector<uint8_t> &pixels, int x0, int y0, int x1, int y1)
{
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const uint8_t *c = pal + 3 * pixels[(size_t)y * 640 + x];
            if (c[0] + c[1] + c[2] < 3 * 128) n++;
        }
    return n;
}

// The cell of inning window column i (0..8) in a row (y as the page draws).
int cellink(const std::vector<uint8_t> &pixels, int column, int y)
{
    int x = 152 + 37 * column;
    return inkin(pixels, x - 16, y, x + 16, y + 18);
}

} // namespace

struct NewsPage : News {
    NewsPage()
    {
        files({"head.ffn", "med.ffn"});
        pc.write("fegfx/paper.fsh", newsfile("paper.fsh"));
        SetGameType(GT_EXHIBITION);
    }
};

TEST_F(NewsPage, ATenInningGameShowsInningsFourToTwelveWithRunsToTen)
{
    innings(10, SIDE_HOME);
    score(7, 6);
    add(SIDE_HOME, 2, BS_ATBATS, 4);
    add(SIDE_HOME, 2, BS_SINGLES, 2);
    add(SIDE_HOME, 2, BS_RBI);
    FE_RunNewsScreen(RUN_NEWS_GAME);
    expectreleased();
    std::vector<uint8_t> page = fescreenpixels();
    if (const char *png = std::getenv("KORVA_NEWS_PNG")) feframepng(png);
    for (int i = 0; i < 9; i++) {
        EXPECT_GT(cellink(page, i, 123), 0) << "inning number " << 4 + i;
        bool played = 4 + i <= 10;
        EXPECT_EQ(cellink(page, i, 147) > 0, played) << "visitors, inning " << 4 + i;
        EXPECT_EQ(cellink(page, i, 177) > 0, played) << "home, inning " << 4 + i;
    }
    // The one hitter with at-bats has his row at y 379, and only he.
    EXPECT_GT(inkin(page, 22, 379, 360, 397), 0);
    EXPECT_EQ(inkin(page, 22, 403, 360, 421), 0);
    // The player of the game and the two starters' lines.
    EXPECT_GT(inkin(page, 22, 239, 300, 257), 0);
    EXPECT_GT(inkin(page, 30, 299, 300, 317), 0);
    EXPECT_GT(inkin(page, 30, 323, 300, 341), 0);
}

TEST_F(NewsPage, NineInningsWonWithoutTheHomeNinthAndNobodyOfNote)
{
    innings(9, SIDE_AWAY);
    score(3, 1);
    game.starter[SIDE_HOME] = game.starter[SIDE_AWAY] = NOPITCHERSLOT;
    FE_RunNewsScreen(RUN_NEWS_GAME);
    std::vector<uint8_t> page = fescreenpixels();
    for (int i = 0; i < 9; i++) {
        EXPECT_GT(cellink(page, i, 147), 0) << "visitors, inning " << 1 + i;
        EXPECT_EQ(cellink(page, i, 177) > 0, i < 8) << "home, inning " << 1 + i;
    }
    // No player of the game, no starter's line, no hitter with an at-bat.
    EXPECT_EQ(inkin(page, 22, 239, 300, 257), 0);
    EXPECT_EQ(inkin(page, 30, 299, 300, 341), 0);
    EXPECT_EQ(inkin(page, 22, 379, 360, 440), 0);
}

TEST_F(NewsPage, ThePageLeavesTheColourTableItFound)
{
    // A palette of black with white at entry 9, and its table.
    uint8_t palette[768] = {};
    palette[27] = palette[28] = palette[29] = 255;
    setpalette8(0, 256, palette);
    ASSERT_EQ(initinversetbl(), 1);
    uint8_t *before = inversetable;
    ASSERT_EQ(findcolour(0xFFFFFFFF), 9u);
    innings(9, SIDE_HOME);
    FE_RunNewsScreen(RUN_NEWS_GAME);
    EXPECT_EQ(inversetable, before);
    // The paper's palette is on the screen now: only the table put back
    // still finds white at 9.
    EXPECT_EQ(findcolour(0xFFFFFFFF), 9u);
}

struct Intro : ScreenTest {
    Intro()
    {
        cddrive = 4;
        pc.write("DISC/VIDEO/PARK05.TGV", newsfile("park05.tgv"));
        EXPECT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
    }
};

TEST_F(Intro, TheTableAndTheDiscAgree)
{
    std::vector<std::string> movies = newsmovienames();
    EXPECT_EQ(std::strcmp(stadiumintros[28], "NOVID"), 0);
    // The rewind movie and one intro for each of the other 29 parks.
    ASSERT_EQ(movies.size(), 30u);
    EXPECT_EQ(movies[0], "rewf.tgv");
    for (int s = 0, k = 1; s < NUMSTADIUMINTROS; s++)
        if (s != 28) {
            EXPECT_EQ(movies[k++], stadiumintros[s]) << s;
        }
}

TEST_F(Intro, NoMovieLeavesTheScreenAsItWas)
{
    for (int stadium : {28, 30, 255}) {
        FE_SetVideoMode();
        FE_BeginFrame(1);
        clearwindow(7);
        FE_Present();
        uint64_t before = feframehash();
        SetStadium(stadium);
        EXPECT_EQ(PlayStadiumIntro(), 0) << stadium;
        EXPECT_EQ(feframehash(), before) << stadium;
    }
}

TEST_F(Intro, AParkMoviePlaysAndTheFrontEndModeComesBack)
{
    SetStadium(5);
    EXPECT_EQ(PlayStadiumIntro(), 0);
    EXPECT_GT(movie.framesshown, 0);
    EXPECT_EQ(screenwindow.width, 640);
    EXPECT_EQ(screenwindow.height, 480);
    // A key that goes down while the movie starts and is still down at its
    // first frame stops it, and says so; the front-end mode comes back.
    script("+100 press space\n+900 release space\n");
    EXPECT_EQ(PlayStadiumIntro(), 1);
    EXPECT_EQ(screenwindow.width, 640);
}


TEST_F(Intro, AKeyDuringTheDemoGamesIntroEndsTheAttractModeAndGivesBackTheOptions)
{
    // The attract mode's pictures (its movies are not on this disc, which
    // it passes over): three held for three seconds each, then the demo
    // game's intro, whose first frame comes about 0.4 s after it starts.
    for (const char *name : {"lgxlegal.fsh", "ydqlegal.fsh", "lgxmerch.fsh"}) {
        BYTES bank;
        std::string error;
        ASSERT_TRUE(makepicturebank(newsfonts(), name, bank, error)) << error;
        pc.write(std::string("fegfx/") + name, bank);
    }
    gv.innings = 2; // the player's choice, which the demo's set-up replaces
    GAME_OPTIONS player = gv;
    StartDemoGame();
    SetStadium(5);
    uint64_t start = pcclock_us();
    script("+9100 press space\n+1400 release space\n");
    EXPECT_EQ(RunAttractMode(1), 1);
    // Stopped in the intro at the key (its time counts from the script's
    // start, a moment before ours), before the match loaded anything.
    EXPECT_GT(pcclock_us(), start + 9000000);
    EXPECT_LT(pcclock_us(), start + 10500000);
    EXPECT_EQ(gamefonts.fonthelv12, nullptr);
    EXPECT_EQ(demooptionsheld, 0);
    EXPECT_EQ(std::memcmp(&gv, &player, sizeof gv), 0);
}
