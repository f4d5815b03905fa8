// The match palette built when a park is loaded: the shade factors of the
// lighting classes, the figures' remaps for skin, hair and the home
// uniform, day and night skin colours, the uniforms, the logos and
// pictures, the chalk-line blend table, and what a colour search may pick.
#include "stadtest.h"
#include "cmn/getargb.h"
#include "cmn/loadshp.h"
#include "league/playerdb.h"
#include "render/view.h"

namespace
{

struct Palette : testing::Test, StadiumPC {
    // Skin palettes whose slots 110..161 and 238..240 hold (1, 2, 3) by
    // day and (4, 5, 6) at night.
    void skinfiles()
    {
        for (int night = 0; night < 2; night++) {
            uint8_t p[256][3] = {};
            for (int i = PAL_SKINFIRST; i <= PAL_SKINLAST; i++)
                p[i][0] = (uint8_t)(1 + 3 * night), p[i][1] = (uint8_t)(2 + 3 * night),
                p[i][2] = (uint8_t)(3 + 3 * night);
            for (int i = PAL_FIGUREFIRST; i <= PAL_FIGURELAST; i++)
                p[i][0] = (uint8_t)(1 + 3 * night), p[i][1] = (uint8_t)(2 + 3 * night),
                p[i][2] = (uint8_t)(3 + 3 * night);
            pc.write(night ? "art/nitepal.fsh" : "art/daypal.fsh",
                     writeshapebank({flatshape("mn00", 2, 2, 0, p)}));
        }
    }
    void load(int n)
    {
        writepark(n, writestadium(smallpark()), smalltextures());
        LoadStadium(n);
        ASSERT_NE(curstadium, nullptr);
    }
    std::vector<uint8_t> hardware(int i)
    {
        uint8_t t[3];
        getpalette6(i, 1, t);
        return {t[0], t[1], t[2]};
    }
};

PLAYER_ATTR attrs(uint32_t skin, uint32_t hair)
{
    PLAYER_ATTR a{};
    SetAttr(a, AF_SKIN, skin);
    SetAttr(a, AF_HAIR, hair);
    return a;
}

} // namespace

TEST_F(Palette, ShadeFactorsByLightingClass)
{
    // Grey 40 darkened: shadows 0.7 or 0.5, panel grounds 0.6 or 0.5, dark
    // panels 0.4 or 0.3, lit or not; each to the grey nearest.
    struct {
        int park, lighting, shadow, dim, panel;
    } cases[] = {{0, 1, 28, 24, 16}, {4, 0, 20, 20, 12}};
    for (const auto &c : cases) {
        load(c.park);
        EXPECT_EQ(game.lighting, c.lighting);
        EXPECT_EQ(shadetables[0][40], c.shadow) << c.park;
        EXPECT_EQ(shadetables[1][40], c.dim) << c.park;
        EXPECT_EQ(shadetables[2][40], c.panel) << c.park;
        SelectShadowRemap();
        EXPECT_EQ(shadetable[40], c.shadow);
        SelectDimShade();
        EXPECT_EQ(shadetable[40], c.dim);
        SelectPanelShade();
        EXPECT_EQ(shadetable[40], c.panel);
        FreeStadium();
    }
}

TEST_F(Palette, ShadowRemapDarkensEveryOpaquePixel)
{
    load(0);
    for (int i = 0; i < 255; i++)
        EXPECT_EQ(shadowremap[i], PAL_SHADE) << i;
    EXPECT_EQ(shadowremap[255], PAL_TRANSPARENT);
    SelectShadowRemap();
    EXPECT_EQ(remaptable[17], PAL_SHADE);
}

TEST_F(Palette, FiguresWearTheirSideSkinAndHair)
{
    // Skin codes: 0 ramp 110, 1 ramp 118, others 126; hair codes: 0 ramp
    // 142, 2 ramp 146, others 150.
    struct {
        int player;
        uint32_t skin, hair;
        int skinramp, hairramp;
    } cases[] = {
        {0, 0, 0, 110, 142}, {3, 1, 2, 118, 146}, {12, 2, 1, 126, 150}, {19, 5, 3, 126, 150}};
    PLAYER_ATTR a[20];
    for (int p = 0; p < 20; p++) {
        a[p] = attrs(0, 0);
        game.players[p].attr = &a[p];
    }
    for (const auto &c : cases)
        a[c.player] = attrs(c.skin, c.hair);
    load(0);
    for (const auto &c : cases) {
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(figureremaps[c.player][110 + k], c.skinramp + k) << c.player;
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(figureremaps[c.player][142 + k], c.hairramp + k) << c.player;
    }
    // Home players (0..9) move the uniform shades to the home team's; the
    // visitors and the umpires keep them.
    for (int i = 0; i < UNIFORM_SHADES; i++) {
        EXPECT_EQ(figureremaps[0][162 + i], 196 + i);
        EXPECT_EQ(figureremaps[9][162 + i], 196 + i);
        EXPECT_EQ(figureremaps[10][162 + i], 162 + i);
        EXPECT_EQ(figureremaps[19][162 + i], 162 + i);
    }
    for (int object = 20; object < 24; object++)
        for (int i = 0; i < 256; i++)
            ASSERT_EQ(figureremaps[object][i], i) << object;
    SelectFigureRemap(3);
    EXPECT_EQ(remaptable[110], 118);
    EXPECT_EQ(remaptable[170], 204);
    SelectDefaultRemap();
    EXPECT_EQ(remaptable[110], 110);
}

TEST_F(Palette, DayAndNightSkinColours)
{
    skinfiles();
    for (int night = 0; night < 2; night++) {
        game.night = (uint8_t)night;
        load(0);
        std::vector<uint8_t> want = {(uint8_t)(1 + 3 * night), (uint8_t)(2 + 3 * night),
                                     (uint8_t)(3 + 3 * night)};
        for (int i : {110, 140, 161, 238, 240}) {
            EXPECT_EQ(std::vector<uint8_t>(gamepalette.rgb[i], gamepalette.rgb[i] + 3), want) << i;
            EXPECT_EQ(hardware(i), want) << i;
        }
        // Next to them, the park's own colours.
        EXPECT_EQ(hardware(109), std::vector<uint8_t>(dflt[109], dflt[109] + 3));
        EXPECT_EQ(hardware(162 + 68), std::vector<uint8_t>(dflt[230], dflt[230] + 3));
        FreeStadium();
        AllocPaletteTables(0); // the next match loads the skin files anew
    }
    // The hot key's reload: the lighting of the view, the game's night kept.
    game.night = 0;
    load(0);
    EXPECT_EQ(view.night, 0);
    view.night = 1;
    SetSkinPalette();
    EXPECT_EQ(game.night, 0);
    EXPECT_EQ(hardware(120), (std::vector<uint8_t>{4, 5, 6}));
}

TEST_F(Palette, UniformsOfTheVisitorsOnTheRoadAndOfTheHomeTeam)
{
    load(0);
    for (int i = 0; i < UNIFORM_SHADES; i++)
        for (int c = 0; c < 3; c++) {
            EXPECT_EQ(gamepalette.rgb[162 + i][c], UNIFORM_COLOURS[11][i][c]);
            EXPECT_EQ(gamepalette.rgb[196 + i][c], UNIFORM_COLOURS[3][UNIFORM_SHADES + i][c]);
        }
    EXPECT_EQ(hardware(200),
              std::vector<uint8_t>(UNIFORM_COLOURS[3][38], UNIFORM_COLOURS[3][38] + 3));
    // Team 0's road shades start with the dark ramp.
    const uint8_t dark[4] = {0, 6, 12, 17};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(UNIFORM_COLOURS[0][i][c], dark[i]);
}

TEST_F(Palette, NoShadeOrBlendPicksAColourThatChangesDuringTheMatch)
{
    // Grey uniforms as close as can be to the park's greys: still never
    // picked.
    for (int i = 162; i < 230; i++)
        dflt[i][0] = dflt[i][1] = dflt[i][2] = (uint8_t)(i % 64);
    load(0);
    auto changing = [](int c) { return (c >= 162 && c < 230) || c >= 240; };
    for (int t = 0; t < 3; t++)
        for (int i = 0; i < 256; i++)
            EXPECT_FALSE(changing(shadetables[t][i])) << "shade " << t << " colour " << i;
    ASSERT_NE(lineblend, nullptr);
    for (int i = 0; i < 4096; i++)
        EXPECT_FALSE(changing(lineblend[4 + i])) << "blend entry " << i;
    EXPECT_FALSE(changing(lineblend[0]));
    // The colour search of the rest of the match neither.
    EXPECT_FALSE(changing(nearestusablecolour(0xFF000000u | 0x808080)));
    AllocPaletteTables(0);
    EXPECT_EQ(usablecolours[200], 1); // given back after the match
}

TEST_F(Palette, ChalkLineBlendTable)
{
    dflt[PAL_CHALK][0] = dflt[PAL_CHALK][1] = dflt[PAL_CHALK][2] = 60;
    load(0);
    // The line colour's nearest is the grey 60 before it in the palette;
    // its 8-bit colour; row 16 takes every colour all the way.
    EXPECT_EQ(lineblend[0], 60);
    EXPECT_EQ(lineblend[1], 240);
    EXPECT_EQ(lineblend[2], 240);
    EXPECT_EQ(lineblend[3], 240);
    for (int i = 0; i < 100; i++)
        EXPECT_EQ(lineblend[4 + 15 * 256 + i], 60) << i;
    // Grey 20 moved 8/16 of the way to 60: 40; 4/16: 30.
    EXPECT_EQ(lineblend[4 + 7 * 256 + 20], 40);
    EXPECT_EQ(lineblend[4 + 3 * 256 + 20], 30);
    FreeLineBlend();
    EXPECT_EQ(findrammemblockbyname("AALIAS"), nullptr);
}

TEST_F(Palette, LogoAndPictureColoursGoToTheirSlots)
{
    load(0);
    uint8_t logo[256][3];
    for (int i = 0; i < 256; i++)
        logo[i][0] = logo[i][1] = logo[i][2] = 33;
    BYTES bank = writeshapebank({flatshape("lg00", 64, 64, 245, logo)});
    // The logo blocks as the field graphics copy them: the shape, its
    // pixels and its palette record.
    const SHAPE_HEADER *shape = locateshape((const SHAPE_FILE *)bank.data(), "lg00");
    ASSERT_EQ(shapenext(shape), 16 + 64 * 64);
    for (const char *name : {"hlogo", "vlogo"}) {
        uint8_t *block = (uint8_t *)reservememadr(name, 4896, 0);
        std::memcpy(block, shape, 4896);
    }
    const uint8_t before241 = gamepalette.rgb[241][0], before240 = gamepalette.rgb[240][0];
    SetLogoPalettes();
    for (int i = 243; i < 255; i++)
        EXPECT_EQ(hardware(i), (std::vector<uint8_t>{33, 33, 33})) << i;
    EXPECT_EQ(gamepalette.rgb[241][0], before241);
    EXPECT_EQ(gamepalette.rgb[240][0], before240);
    LoadPicturePalette((const SHAPE_HEADER *)getmemaddress(findrammemblockbyname("hlogo")));
    EXPECT_EQ(hardware(240), (std::vector<uint8_t>{33, 33, 33}));
    EXPECT_EQ(hardware(239)[0], gamepalette.rgb[239][0]);
}

// Empty palette files (the park's or a skin palette) are refused by name
// when they are loaded, not passed on as nothing to the palette set-up.
TEST(PaletteDeath, EmptyPaletteFilesEndTheProgramNamingThem)
{
    struct {
        const char *file;
        int night;
    } cases[] = {{"stad/orip.fsh", 0}, {"art/daypal.fsh", 0}, {"art/nitepal.fsh", 1}};
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                tostderr();
                StadiumPC s;
                game.night = (uint8_t)c.night;
                s.writepark(0, writestadium(smallpark()), smalltextures());
                s.pc.write(c.file, BYTES{});
                LoadStadium(0);
            },
            testing::ExitedWithCode(2), std::string("loadfile - .*") + (c.file + 5) + " - EMPTY FILE");
}

TEST(PaletteDeath, MissingPalettesEndTheProgram)
{
    struct {
        const char *message;
        void (*run)(StadiumPC &s);
    } cases[] = {
        {"FATAL ERROR pal6bit not found for DFLT",
         [](StadiumPC &s) {
             s.writepark(0, writestadium(smallpark()), smalltextures());
             s.pc.write("stad/orip.fsh", writeshapebank({flatshape("DFLT", 4, 4, 1)}));
             LoadStadium(0);
         }},
        {"FATAL ERROR pal not found for skinpal \\(nitepal.fsh\\)",
         [](StadiumPC &s) {
             game.night = 1;
             s.pc.write("art/nitepal.fsh", writeshapebank({flatshape("mn00", 2, 2, 0)}));
             s.writepark(0, writestadium(smallpark()), smalltextures());
             LoadStadium(0);
         }},
        {"FATAL ERROR pal6bit not found for logo  team:11",
         [](StadiumPC &s) {
             s.writepark(0, writestadium(smallpark()), smalltextures());
             LoadStadium(0);
             LoadLogoPalette(curstadium->textures[0].shape[0], 1);
         }},
        {"FATAL ERROR pal6bit not found for scoreanim or batter pix",
         [](StadiumPC &s) {
             s.writepark(0, writestadium(smallpark()), smalltextures());
             LoadStadium(0);
             LoadPicturePalette(curstadium->textures[1].shape[0]);
         }},
    };
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                tostderr();
                StadiumPC s;
                c.run(s);
            },
            testing::ExitedWithCode(2), c.message);
}
