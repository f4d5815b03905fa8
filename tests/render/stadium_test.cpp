// The stadium loader: a small park read from its files into the model,
// its textures, the order of its field polygons, the rows of the stadium
// table, a park that cannot be had, and damaged models refused by name.
#include "stadtest.h"
#include "cmn/inittmr.h"
#include "cmn/shpbytes.h"
#include "render/fieldgfx.h"
#include "render/overlay.h"
#include "tga/drawrect.h"
#include "tga/readpix.h"
#include "windowpicture.h"

#include <algorithm>

namespace
{

// Each test gets its own StadiumPC, built before the test body and torn down after it, so one
// test's stadium, tables, timer and screen never reach the next.
struct Stadium : testing::Test, StadiumPC {
    // Writes model m under the file names of stadium row n, then loads by number, which defaults
    // to n. Another number loads that stadium while only row n's files exist.
    void load(int n, const STD_MODEL &m, int32_t number = -1)
    {
        std::string error;
        BYTES file = writestadium(m, &error);
        // An empty file means writestadium refused the model, and error says why. ASSERT here only
        // leaves load, so callers still check curstadium themselves.
        ASSERT_FALSE(file.empty()) << error;
        writepark(n, file, smalltextures());
        LoadStadium(number < 0 ? n : number);
    }
};

// Where each part of a model file starts.
size_t polyat(const STD_MODEL &m, size_t i)
{
    // The file holds the header, the texture records, the vertex records and then the stadium
    // polygon records, so polygon i starts after all of them plus i records. In the small park (3
    // textures, 44 vertices), polygon 5 starts at 12 + 24 + 528 + 190 = 754.
    return STDHEADERBYTES + m.textures.size() * STDTEXTUREBYTES +
           m.vertices.size() * STDVERTEXBYTES + i * STDPOLYBYTES;
}

} // namespace

TEST_F(Stadium, ASmallParkIsReadWhole)
{
    load(0, smallpark());
    ASSERT_EQ(game.matchstate, MATCH_RUNNING);
    ASSERT_NE(curstadium, nullptr);
    const STADIUM_MODEL &m = *curstadium;
    // Four corners each for 4 walls, 5 board polygons and 2 field tiles.
    EXPECT_EQ(m.nvertices, 4 * 4 + 5 * 4 + 2 * 4);
    EXPECT_EQ(m.nstadpolys, 9);
    EXPECT_EQ(m.nfieldpolys, 2);
    EXPECT_EQ(m.ntextures, 3);
    EXPECT_EQ(m.nwalls, 4);
    EXPECT_EQ(m.nmounds, 1);
    EXPECT_EQ(actuwall, 4);
    EXPECT_EQ(class4polys, 2); // types 4 and 6
    EXPECT_EQ(class3polys, 2); // types 5 and 7
    EXPECT_EQ(m.sorted, 0);
    EXPECT_EQ(m.xsize, 6000);
    EXPECT_EQ(m.ysize, 400);
    EXPECT_EQ(m.zsize, 6000);
    // debugshows compares whole console lines with their trailing blanks dropped, so the spacing
    // inside the text must match exactly.
    EXPECT_TRUE(debugshows("stadium is 6000 x 400 x 6000         actuwall:4"));
    // The four walls are the model's first stadium polygons and the mound is its fifth, so the
    // lists point straight into stadpolys in file order.
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(m.wallpolys[i], &m.stadpolys[i]);
    EXPECT_EQ(m.moundpolys[0], &m.stadpolys[4]);

    // "grs" is found as "grs " at every level, with its one pixel of 255.
    const STADIUM_TEXTURE &grs = m.textures[0];
    ASSERT_NE(grs.shape[DETAIL_SMALL], nullptr);
    EXPECT_EQ(grs.shape[DETAIL_MEDIUM], grs.shape[DETAIL_SMALL]);
    EXPECT_EQ(grs.shape[DETAIL_LARGE], grs.shape[DETAIL_SMALL]);
    // The 255 pixel makes "grs " transparent. "wall", filled with 4 by flatshape, is not
    // transparent and reads 4 at its first pixel.
    EXPECT_EQ(grs.transparent[DETAIL_LARGE], 1);
    EXPECT_EQ(m.textures[1].transparent[DETAIL_SMALL], 0);
    EXPECT_EQ(shapepixels(m.textures[1].shape[DETAIL_SMALL])[0], 4);
    // "miss" is in no bank.
    EXPECT_EQ(m.textures[2].shape[DETAIL_SMALL], nullptr);
    // The missing texture leaves a null shape and two console lines, yet the load completes, as
    // the running match asserted above shows.
    EXPECT_TRUE(debugshows("Shape miss NOT FOUND in the small shape file"));
    EXPECT_TRUE(debugshows("Error.  No available shape #2"));

    // After loading: the initial camera, the wall outline, the park's
    // lighting and no dome.
    EXPECT_EQ(curcamera.viewx, DEFAULTVIEWX);
    EXPECT_EQ(curcamera.x, 0);
    EXPECT_EQ(camtransition, -1);
    EXPECT_EQ(walloutline.count, 4);
    EXPECT_EQ(game.lighting, 1);
    EXPECT_EQ(stadiumdome, 0);
    EXPECT_NE(findrammemblockbyname("xlate"), nullptr);
    EXPECT_NE(findrammemblockbyname("final"), nullptr);
    EXPECT_NE(findrammemblockbyname("dists"), nullptr);
    // The model file and the palette file are gone again.
    EXPECT_EQ(findrammemblockbyname("ori.std"), nullptr);
    EXPECT_EQ(findrammemblockbyname("orip.fsh"), nullptr);
}

TEST_F(Stadium, TheLoadingPictureIsCentredOnABlackScreen)
{
    // "load" of the pause bank, as the field graphics hold it.
    BYTES bank = writeshapebank({flatshape("load", 100, 40, 77)});
    // The bank sits in a managed memory block, so pauseshapes points into memory the memory
    // manager owns.
    void *loaded = reservememadr("pause.fsh", (int32_t)bank.size(), 0);
    std::memcpy(loaded, bank.data(), bank.size());
    pauseshapes = (SHAPE_FILE *)loaded;
    setscreenwindow();
    // Filling with 9 first means any pixel read back as 0 was blanked by the loader, not left over
    // from before.
    clearwindow(9);
    load(0, smallpark());
    pauseshapes = nullptr;
    setscreenwindow();
    // A 100 x 40 picture centred on 640 x 480 starts at ((640 - 100) / 2, (480 - 40) / 2) = (270,
    // 220) and ends at (369, 259). The points check both inside corners, the pixel just past each
    // edge, and the screen's own corners.
    struct {
        int x, y, pixel;
    } points[] = {{270, 220, 77}, {369, 259, 77}, {269, 220, 0}, {370, 259, 0},
                  {270, 219, 0},  {369, 260, 0},  {0, 0, 0},     {639, 479, 0}};
    for (const auto &p : points)
        EXPECT_EQ(readpixel(p.x, p.y), (uint32_t)p.pixel) << p.x << " " << p.y;
    EXPECT_EQ(dimmedpanel.x, 270);
    EXPECT_EQ(dimmedpanel.y, 220);
    EXPECT_EQ(dimmedpanel.width, 100);
    EXPECT_EQ(dimmedpanel.height, 40);
}

TEST_F(Stadium, FreeStadiumGivesEveryBlockBack)
{
    load(0, smallpark());
    ASSERT_NE(curstadium, nullptr);
    FreeStadium();
    EXPECT_EQ(curstadium, nullptr);
    // Any block left behind by the model's arrays, the load's tables or the bank fails with its
    // own name.
    for (const char *name : {"stadium", "vertices", "stadpolys", "fieldpolys", "moundpolys",
                             "wallpolys", "textures", "xlate", "final", "dists", "orib.fsh"})
        EXPECT_EQ(findrammemblockbyname(name), nullptr) << name;
    // With curstadium already null, a second call must do nothing, and the fixture's destructor
    // calls it once more.
    FreeStadium(); // twice is nothing
}

TEST_F(Stadium, TextureIndicesPastTheCountTakeTextureZero)
{
    STD_MODEL m = smallpark();
    // Index 3 is one past the three textures and 9999 is far past them; neither stops the load.
    m.stadpolys[0].texture = 3;
    m.fieldpolys[1].texture = 9999;
    load(0, m);
    ASSERT_NE(curstadium, nullptr);
    EXPECT_EQ(curstadium->stadpolys[0].texture, &curstadium->textures[0]);
    // Polygon 1 keeps its valid index 1, showing that only the out-of-range index is replaced.
    EXPECT_EQ(curstadium->stadpolys[1].texture, &curstadium->textures[1]);
}

TEST_F(Stadium, FieldPolygonsNearestFirstAndFarOnesAsDeepCentre)
{
    // Centres (each the mean of four corners): the last lies beyond x 960
    // and so counts as (-4800, 4800), behind the one at 4000 from home.
    const int32_t centres[4][2] = {{1000, 0}, {-400, 400}, {-2000, 2400}, {0, 100}};
    STD_MODEL m = smallpark();
    m.fieldpolys.clear();
    for (const auto &c : centres) {
        STD_FIELD f;
        for (int k = 0; k < 4; k++) {
            // Corners k = 0 to 3 sit at (-8, -8), (+8, -8), (+8, +8) and (-8, +8) from the centre,
            // so the four x's sum to exactly four times the centre's x.
            m.vertices.push_back({c[0] + (k == 1 || k == 2 ? 8 : -8), 0, c[1] + (k >= 2 ? 8 : -8)});
            f.vertex[k] = (uint16_t)(m.vertices.size() - 1);
        }
        m.fieldpolys.push_back(f);
    }
    load(0, m);
    ASSERT_NE(curstadium, nullptr);
    // The 6788 is the length of (-4800, 4800), about 4800 x 1.414, so the tile at x 1000, truly
    // second nearest, sorts last.
    const int32_t order[4] = {3, 1, 2, 0}; // distances 100, 566, 3124, 6788
    for (int i = 0; i < 4; i++) {
        const FIELD_POLY &f = curstadium->fieldpolys[i];
        int32_t x = 0;
        for (int k = 0; k < 4; k++)
            x += curstadium->vertices[f.vertex[k]].x;
        EXPECT_EQ(x / 4, centres[order[i]][0]) << i;
    }
}

TEST_F(Stadium, PolygonRecordsAre38BytesWithThePlaneAndItsSmallestCoefficient)
{
    STD_MODEL m = smallpark();
    const int32_t planes[4][4] = {
        {1, -5, 9, -100000}, {-7, 2, -9, 5}, {100, 200, 50, 0}, {-2147483647 - 1, 3, 3, 1}};
    for (int i = 0; i < 4; i++)
        std::memcpy(m.stadpolys[i].plane, planes[i], sizeof planes[i]);
    std::string error;
    BYTES file = writestadium(m, &error);
    // The 10 reserved bytes of every record hold anything.
    for (size_t i = 0; i < m.stadpolys.size(); i++)
        std::memset(&file[polyat(m, i) + STDPOLYFIELDBYTES], 0xEE,
                    STDPOLYBYTES - STDPOLYFIELDBYTES);
    writepark(0, file, smalltextures());
    LoadStadium(0);
    ASSERT_NE(curstadium, nullptr);
    const uint8_t smallest[4] = {0, 1, 2, 2}; // the least of |a|, |b|, |c|; a tie gives c
    for (int i = 0; i < 4; i++) {
        const STADIUM_POLY &p = curstadium->stadpolys[i];
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(p.plane[k], planes[i][k]) << i << " " << k;
        // For plane 0 the least of 1, 5 and 9 is a, giving 0. For plane 1 the least of 7, 2 and 9
        // is b, giving 1. Plane 2's least, 50, is c, giving 2.
        EXPECT_EQ(p.smallest, smallest[i]) << i;
        EXPECT_EQ(p.type, SPT_WALL);
    }
    EXPECT_EQ(curstadium->stadpolys[8].type, SPT_VIDEOBOARD);
}

TEST_F(Stadium, StadiumNumbersFrom30LoadStadiumZero)
{
    // Only row 0's files are written, so a nine-polygon park with row 0's lighting shows that each
    // number was taken as stadium 0.
    for (int32_t n : {30, 31, 255}) {
        load(0, smallpark(), n);
        ASSERT_NE(curstadium, nullptr) << n;
        EXPECT_EQ(game.matchstate, MATCH_RUNNING) << n;
        EXPECT_EQ(curstadium->nstadpolys, 9) << n;
        EXPECT_EQ(game.lighting, 1) << n;
    }
}

TEST_F(Stadium, DarkParksGetLightingZeroAndDomesTheirFlag)
{
    for (int n = 0; n < NUMSTADIUMROWS; n++) {
        load(n, smallpark());
        ASSERT_NE(curstadium, nullptr) << n;
        // The dark rows and the four domed rows, each of them also dark, are the expected contents
        // of the stadium table.
        int dark = n == 4 || n == 7 || n == 9 || n == 12 || n == 16 || n == 18 || n == 20 ||
                   n == 21 || n == 22 || n == 23;
        EXPECT_EQ(game.lighting, dark ? 0 : 1) << n;
        EXPECT_EQ(stadiumdome, n == 9 || n == 12 || n == 16 || n == 21) << n;
    }
}

// A park that cannot be had is named on the screen, on stderr and on the
// debug console, and the match ends.
TEST_F(Stadium, AParkThatCannotBeLoadedEndsTheMatchNamingTheFile)
{
    std::string error;
    BYTES file = writestadium(smallpark(), &error);
    struct {
        const char *remove, *named;
    } cases[] = {{"stad/fen.std", "./stad/fen.std"}, {"stad/fenb.fsh", "./stad/fenb.fsh"}};
    for (const auto &c : cases) {
        writepark(1, file, smalltextures());
        std::remove(pc.path(c.remove).c_str());
        // The previous case left the match aborted, so it is set running again for this load to
        // abort.
        game.matchstate = MATCH_RUNNING;
        uint32_t start = gettimerticks();
        testing::internal::CaptureStderr();
        LoadStadium(1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game.matchstate, MATCH_ABORTED) << c.remove;
        // It waited for a key, at most 300 ticks.
        EXPECT_GE(getticksince(start), 300) << c.remove;
        EXPECT_LT(getticksince(start), 310) << c.remove;
        // The console shows this fixed line whichever file is missing; the next line names the
        // file.
        EXPECT_TRUE(debugshows("NOT ENOUGH MEMORY TO LOAD STADIUM!!!!!!!!!!!!!")) << c.remove;
        EXPECT_TRUE(debugshows(std::string(c.named) + " could not be loaded"));
        EXPECT_NE(err.find(std::string("Stadium ") + c.named + " could not be loaded"),
                  std::string::npos)
            << err;
        // The message is drawn over the cleared screen.
        std::vector<uint32_t> shown = windowpicture();
        std::sort(shown.begin(), shown.end());
        // More than one distinct pixel value means something was drawn over the uniformly cleared
        // screen.
        EXPECT_GT(std::unique(shown.begin(), shown.end()) - shown.begin(), 1)
            << "nothing shown for " << c.remove;
        // Freeing after the failed load must leave no block of the park's model or bank.
        FreeStadium();
        EXPECT_EQ(findrammemblockbyname("fen.std"), nullptr);
        EXPECT_EQ(findrammemblockbyname("fenb.fsh"), nullptr);
    }
}

// With no timer running the failure's wait still ends, by the PC's clock.
TEST_F(Stadium, TheFailuresWaitEndsWithoutATimer)
{
    writepark(1, writestadium(smallpark()), smalltextures());
    std::remove(pc.path("stad/fen.std").c_str());
    // With the timer given back, timerticks stays frozen, so the check below proves that no timer
    // tick ended the wait.
    restoretimer();
    uint32_t frozen = timerticks;
    LoadStadium(1);
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_EQ(timerticks, frozen);
}

// Each case damages a freshly written small park and loads it in a child process. The child must
// exit with code 2 and print the path and the fault, matched as a regular expression, hence the
// escaped parentheses.
TEST(StadiumDeath, DamagedModelsAreRefusedByName)
{
    // In the header, bytes 6 and 7 give the wall count high byte first, so 2 and 1 make 0x0201 =
    // 513. Byte 9 is the mound count's low byte, and bytes 10 and 11 hold the texture count.
    struct {
        const char *fault;
        // A texture record's name field begins at byte 3, so zeroing byte 5 of texture 0 cuts
        // "grs" to two characters, and byte 7 of texture 1 ends "wall". Polygon vertex indices
        // take two bytes each from record byte 4, so byte 11 is the fourth index's low byte.
        void (*damage)(STD_MODEL &m, BYTES &file);
    } cases[] = {
        // 12 + 3 x 8 + 44 x 12 + 9 x 38 + 2 x 10 = 926 bytes.
        {"FILE IS 925 BYTES, ITS COUNTS GIVE 926", [](STD_MODEL &, BYTES &f) { f.pop_back(); }},
        {"FILE IS 927 BYTES, ITS COUNTS GIVE 926", [](STD_MODEL &, BYTES &f) { f.push_back(0); }},
        {"FILE OF 11 BYTES HAS NO HEADER", [](STD_MODEL &, BYTES &f) { f.resize(11); }},
        {"NO TEXTURES", [](STD_MODEL &, BYTES &f) { f[10] = f[11] = 0; }},
        {"HEADER GIVES 5 WALL POLYGONS, THE FILE HAS 4", [](STD_MODEL &, BYTES &f) { f[7] = 5; }},
        // Type 0x0102 is a wall by its byte, as the model keeps it.
        {"HEADER GIVES 4 WALL POLYGONS, THE FILE HAS 5",
         [](STD_MODEL &m, BYTES &f) { f[polyat(m, 5) + 2] = 1, f[polyat(m, 5) + 3] = 2; }},
        {"HEADER GIVES 0 MOUND POLYGONS, THE FILE HAS 1", [](STD_MODEL &, BYTES &f) { f[9] = 0; }},
        {"513 WALL POLYGONS, THE OUTLINE HOLDS 512",
         [](STD_MODEL &, BYTES &f) { f[6] = 2, f[7] = 1; }},
        {"TEXTURE 1: NAME DOES NOT END INSIDE ITS FIELD",
         [](STD_MODEL &, BYTES &f) { f[12 + 8 + 3 + 4] = 'x'; }},
        {"TEXTURE 0: NAME OF 2 CHARACTERS \\(3 OR 4 WANTED\\)",
         [](STD_MODEL &, BYTES &f) { f[12 + 3 + 2] = 0; }},
        {"STADIUM POLYGON 6: VERTEX 44 OUTSIDE THE MODEL",
         [](STD_MODEL &m, BYTES &f) { f[polyat(m, 6) + 4 + 7] = 44; }},
        {"FIELD POLYGON 1: VERTEX 65535 OUTSIDE THE MODEL",
         [](STD_MODEL &, BYTES &f) { f[f.size() - 1] = f[f.size() - 2] = 0xFF; }},
        // A stand's vertex beyond the frame render's reach (0x4E20 = 20000).
        {"VERTEX 20: 20000 OUTSIDE THE PARK'S REACH",
         [](STD_MODEL &m, BYTES &f) {
             // Vertex records are 12 bytes with x first; vertex 20 is the first corner of the line
             // score, the sixth polygon.
             size_t at = STDHEADERBYTES + m.textures.size() * STDTEXTUREBYTES + 20 * STDVERTEXBYTES;
             f[at] = 0, f[at + 1] = 0, f[at + 2] = 0x4E, f[at + 3] = 0x20;
         }},
        {"WALL POLYGON 2: CORNER 0 OUTSIDE 16 BITS",
         [](STD_MODEL &m, BYTES &f) {
             // Vertex 8 (the third wall's first corner) at x = 40000.
             size_t at = STDHEADERBYTES + m.textures.size() * STDTEXTUREBYTES + 8 * STDVERTEXBYTES;
             // 0x9C40 = 40000, past 32767, the largest signed 16-bit value.
             f[at] = 0, f[at + 1] = 0, f[at + 2] = 0x9C, f[at + 3] = 0x40;
         }},
    };
    for (const auto &c : cases) {
        // Writing and damaging inside the child gives every case a fresh StadiumPC and an
        // undamaged park.
        EXPECT_EXIT(
            {
                tostderr();
                StadiumPC run;
                STD_MODEL m = smallpark();
                BYTES file = writestadium(m);
                c.damage(m, file);
                run.writepark(1, file, smalltextures());
                LoadStadium(1);
            },
            testing::ExitedWithCode(2), std::string("LoadStadium - ./stad/fen.std - ") + c.fault);
    }
}

// The palette bank holds only a lower-case "dflt", so the load finds no "DFLT" and ends the
// program with code 2.
TEST(StadiumDeath, APaletteFileWithoutDfltEndsTheProgramNamingIt)
{
    EXPECT_EXIT(
        {
            tostderr();
            StadiumPC run;
            run.writepark(2, writestadium(smallpark()), smalltextures());
            run.pc.write("stad/tigp.fsh", writeshapebank({flatshape("dflt", 4, 4, 1, run.dflt)}));
            LoadStadium(2);
        },
        testing::ExitedWithCode(2), "FATAL ERROR could not find DFLT in ./stad/tigp.fsh");
}
