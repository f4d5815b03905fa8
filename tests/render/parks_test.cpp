// The sample disc's 30 parks, each loaded by the game's own loader: the
// outline the game builds is the wall that is drawn, a ball hit from home
// plate in any direction meets that wall below its top and clears it above,
// everything the game puts on the field lies inside it, and the park keeps
// to the other rules of a park.
#include "stadgen.h"
#include "stadtest.h"
#include "cmn/shpbytes.h"
#include "render/frame.h"

#include <cmath>
#include <algorithm>
#include <set>

namespace
{

struct Parks : testing::Test, StadiumPC {
    PARK park;
    void load(int n)
    {
        std::string error;
        ASSERT_TRUE(makepark(n, park, error)) << error;
        for (const std::string &name : parkfilenames()) {
            BYTES bytes;
            if (name.compare(0, 3, std::string(stadiuminfo[n].model).substr(0, 3)) != 0) continue;
            ASSERT_TRUE(makeparkfile(name, bytes, error)) << error;
            pc.write("stad/" + name, bytes);
        }
        LoadStadium(n);
        ASSERT_NE(curstadium, nullptr) << n;
        ASSERT_EQ(game.matchstate, MATCH_RUNNING) << n;
    }
};

// How far along the ray from home plate in direction (dx, dz) it meets the
// drawn wall, and where; -1 when it does not.
double meets(const PARK_WALL &w, double dx, double dz, double *x, double *z)
{
    double ex = w.x1 - w.x0, ez = w.z1 - w.z0;
    double den = dx * ez - dz * ex;
    if (std::fabs(den) < 1e-9) return -1;
    double t = (w.x0 * ez - w.z0 * ex) / den; // along the ray
    double u = (w.x0 * dz - w.z0 * dx) / den; // along the wall
    if (t <= 0 || u < -1e-9 || u > 1 + 1e-9) return -1;
    *x = dx * t;
    *z = dz * t;
    return t;
}

// Points the game puts players, umpires and runners on.
const int32_t FIELDPOINTS[][2] = {
    {48, -48},     {-673, 689},   {-480, 2000},  {-1632, 1568}, {-2080, 1024}, {-2000, 480},
    {-4400, 1024}, {-3280, 3280}, {-1024, 4400}, {208, -240},   {-480, -480},  {480, 480},
    {-81, -480},   {480, 879},    {96, -96},     {64, 1520},    {-1520, 1520}, {-1520, -80},
    {139, 1394},   {-1700, 1500}, {-1394, -139}, {-32, 1424},   {-1424, 1424}, {-1424, 16},
    {-272, -272},  {272, 272},    {-24, -38},    {38, 24},      {-96, 1424},   {-1360, 16},
};

} // namespace

TEST_F(Parks, TheOutlineIsTheWallThatIsDrawn)
{
    for (int n = 0; n < NUMPARKS; n++) {
        SCOPED_TRACE(n);
        load(n);
        size_t walls = park.walls.size();
        ASSERT_EQ(walloutline.count, (int32_t)walls);
        ASSERT_EQ(actuwall, (int32_t)walls);
        // Each segment is a drawn wall reaching 2 units past its corners
        // (smoothing moved nothing).
        for (int32_t i = 0; i < walloutline.count; i++) {
            const WALL_POINT &a = walloutline.points[2 * i], &b = walloutline.points[2 * i + 1];
            int found = 0;
            for (const PARK_WALL &w : park.walls) {
                auto near = [](const WALL_POINT &p, int32_t x, int32_t z) {
                    return std::abs(p.x - x) <= 2 && std::abs(p.z - z) <= 2;
                };
                found |= (near(a, w.x0, w.z0) && near(b, w.x1, w.z1)) ||
                         (near(a, w.x1, w.z1) && near(b, w.x0, w.z0));
            }
            EXPECT_TRUE(found) << "segment " << i;
        }
        FreeStadium();
    }
}

TEST_F(Parks, EveryDirectionFromHomeMeetsTheWallBelowItsTopAndClearsAbove)
{
    for (int n = 0; n < NUMPARKS; n++) {
        SCOPED_TRACE(n);
        load(n);
        size_t count = park.walls.size();
        for (int degrees = 0; degrees < 360; degrees += 2) {
            double dx = std::sin(degrees * M_PI / 180), dz = std::cos(degrees * M_PI / 180);
            std::vector<size_t> hit;
            int32_t low = INT32_MAX, high = 0;
            for (size_t k = 0; k < count; k++) {
                double hx, hz;
                if (meets(park.walls[k], dx, dz, &hx, &hz) < 0) continue;
                hit.push_back(k);
                low = std::min(low, park.walls[k].height);
                // A segment's top is the higher of its ends: at a joint
                // that may be the next wall's.
                for (size_t j : {(k + count - 1) % count, k, (k + 1) % count})
                    high = std::max(high, park.walls[j].height);
            }
            ASSERT_FALSE(hit.empty()) << degrees << " degrees: no wall";
            VECTOR3 from = {0, low - 1, 0}, at{};
            VECTOR3 to = {(int32_t)(dx * 20000), low - 1, (int32_t)(dz * 20000)};
            EXPECT_EQ(WallCrossingPoint(&from, &to, &at), WALL_STRUCK) << degrees;
            // The crossing point lies on the drawn wall, within a few units.
            double nearest = 1e9;
            for (size_t k : hit) {
                const PARK_WALL &w = park.walls[k];
                double ex = w.x1 - w.x0, ez = w.z1 - w.z0;
                nearest = std::min(nearest, std::fabs(ez * (at.x - w.x0) - ex * (at.z - w.z0)) /
                                                std::hypot(ex, ez));
            }
            EXPECT_LE(nearest, 4) << degrees << " degrees: " << at.x << ", " << at.z;
            from.y = to.y = high;
            EXPECT_EQ(CrossesWall(&from, &to), WALL_CLEARED) << degrees;
        }
        // And from home plate to every place of the game, no wall.
        for (const auto &p : FIELDPOINTS) {
            VECTOR3 home = {0, 0, 0}, spot = {p[0], 0, p[1]};
            EXPECT_EQ(CrossesWall(&home, &spot), WALL_NONE) << p[0] << " " << p[1];
        }
        FreeStadium();
    }
}

TEST_F(Parks, EachParkKeepsToTheRulesOfAPark)
{
    std::set<int32_t> centres, tops;
    int corners = 0, domes = 0;
    for (int n = 0; n < NUMPARKS; n++) {
        SCOPED_TRACE(n);
        load(n);
        const STADIUM_MODEL &m = *curstadium;
        // Every stadium polygon within 65535 of the opening camera.
        const CAMERA_REC &c = park.opening;
        for (int32_t i = 0; i < m.nstadpolys; i++) {
            int64_t s[3] = {};
            for (int32_t v : m.stadpolys[i].vertex) {
                s[0] += m.vertices[v].x - c.x;
                s[1] += m.vertices[v].y - c.y;
                s[2] += m.vertices[v].z - c.z;
            }
            double d = std::sqrt(
                (double)(s[0] / 4 * (s[0] / 4) + s[1] / 4 * (s[1] / 4) + s[2] / 4 * (s[2] / 4)));
            EXPECT_LE(d, 65535) << "polygon " << i;
        }
        // No shade or blend entry in the colours that change during a match.
        auto changing = [](int c) { return (c >= 162 && c < 230) || c >= 240; };
        for (int t = 0; t < 3; t++)
            for (int i = 0; i < 256; i++)
                ASSERT_FALSE(changing(shadetables[t][i])) << "shade " << t << " colour " << i;
        for (int i = 0; i < LINEBLENDBYTES - 4; i++)
            ASSERT_FALSE(changing(lineblend[4 + i])) << "blend entry " << i;
        // The park's palette names the slots the game fills with: the
        // ground, the flat field, a white chalk line, a ramp of flat stand
        // colours.
        EXPECT_GT(gamepalette.rgb[PAL_CHALK][0] + gamepalette.rgb[PAL_CHALK][1], 110);
        EXPECT_GT(gamepalette.rgb[PAL_GROUND][1], 0);
        EXPECT_GT(gamepalette.rgb[PAL_FLATFIELD][1], gamepalette.rgb[PAL_FLATFIELD][0]);
        for (int i = PAL_FLATSTAND + 1; i < PAL_FLATSTAND + 8; i++)
            EXPECT_GT(gamepalette.rgb[i][0], gamepalette.rgb[i - 1][0]);
        // Under a low camera the field polygons reaching nearer than the
        // near limit are left out and the ground shows through: it reads
        // as the grass around it, within a sixth of the grass's mean green.
        int64_t green = 0, grass = 0;
        for (int32_t i = 0; i < m.nfieldpolys; i++) {
            const STADIUM_TEXTURE *t = m.fieldpolys[i].texture;
            const SHAPE_HEADER *s = t ? t->shape[DETAIL_SMALL] : nullptr;
            if (!s || s->type != SHAPE_8) continue;
            const uint8_t *px = shapepixels(s);
            for (int32_t k = 0; k < s->width * s->height; k++) {
                const uint8_t *c = gamepalette.rgb[px[k]];
                if (c[1] <= c[0] || c[1] <= c[2]) continue;
                green += c[1];
                grass++;
            }
        }
        ASSERT_GT(grass, 0);
        double mean = (double)green / (double)grass;
        EXPECT_NEAR(gamepalette.rgb[PAL_GROUND][1], mean, mean / 6);
        // Textures the mapper can take; every texture found.
        for (int32_t t = 0; t < m.ntextures; t++) {
            ASSERT_NE(m.textures[t].shape[DETAIL_SMALL], nullptr) << t;
            EXPECT_LE(m.textures[t].shape[DETAIL_SMALL]->height, 480);
            EXPECT_EQ(m.textures[t].shape[DETAIL_SMALL]->type, SHAPE_8);
        }
        // Field tiles: squares of one size side by side, never twice on a
        // place, in texture order.
        std::set<std::pair<int32_t, int32_t>> places;
        for (int32_t i = 0; i < m.nfieldpolys; i++) {
            const VECTOR3 *v[4];
            for (int k = 0; k < 4; k++)
                v[k] = &m.vertices[m.fieldpolys[i].vertex[k]];
            EXPECT_EQ(v[1]->x - v[0]->x, 480);
            EXPECT_EQ(v[2]->z - v[1]->z, 480);
            EXPECT_EQ(v[3]->x, v[0]->x);
            EXPECT_EQ(v[0]->x % 480, 0);
            EXPECT_EQ(v[0]->z % 480, 0);
            EXPECT_TRUE(places.insert({v[0]->x, v[0]->z}).second);
        }
        // Walls in texture order: the tops over the ground corners.
        int32_t highest = 0;
        for (int32_t i = 0; i < m.nwalls; i++) {
            const STADIUM_POLY &w = *m.wallpolys[i];
            const VECTOR3 &t0 = m.vertices[w.vertex[0]], &t1 = m.vertices[w.vertex[1]],
                          &g1 = m.vertices[w.vertex[2]], &g0 = m.vertices[w.vertex[3]];
            EXPECT_EQ(g0.y, 0);
            EXPECT_EQ(g1.y, 0);
            EXPECT_TRUE(t0.x == g0.x && t0.z == g0.z && t1.x == g1.x && t1.z == g1.z);
            EXPECT_GT(t0.y, 0);
            highest = std::max(highest, t0.y);
        }
        tops.insert(highest);
        // The mound at the pitcher's spot, the boards out beyond the wall
        // and above it.
        ASSERT_GT(m.nmounds, 0);
        for (int32_t i = 0; i < m.nmounds; i++)
            for (int32_t v : m.moundpolys[i]->vertex) {
                EXPECT_LE(std::abs(m.vertices[v].x + 667), 200);
                EXPECT_LE(std::abs(m.vertices[v].z - 667), 200);
            }
        int boards[2] = {};
        for (int32_t i = 0; i < m.nstadpolys; i++) {
            const STADIUM_POLY &p = m.stadpolys[i];
            if (p.type != SPT_LINESCORE && p.type != SPT_VIDEOBOARD) continue;
            boards[p.type == SPT_VIDEOBOARD]++;
            const VECTOR3 &v = m.vertices[p.vertex[3]];
            VECTOR3 home = {0, 0, 0}, base = {v.x, 0, v.z};
            EXPECT_NE(CrossesWall(&home, &base), WALL_NONE);
            EXPECT_GT(v.y, highest);
        }
        EXPECT_EQ(boards[0], 1);
        EXPECT_EQ(boards[1], 1);
        EXPECT_EQ(class4polys, 1);
        // A dome covers the field; an open park has nothing over it.
        int roof = 0;
        for (int32_t i = 0; i < m.nvertices; i++)
            roof |= m.vertices[i].y > 2400 && std::abs(m.vertices[i].x + 1500) < 1500 &&
                    std::abs(m.vertices[i].z - 1500) < 1500;
        EXPECT_EQ(roof, stadiuminfo[n].dome);
        domes += roof;
        // Different depths: where the line to centre field meets the wall.
        for (const PARK_WALL &w : park.walls) {
            double x, z;
            if (meets(w, -M_SQRT1_2, M_SQRT1_2, &x, &z) > 0)
                centres.insert((int32_t)std::hypot(x, z));
        }
        // A park of corners: few turns from one wall to the next.
        int turns = 0;
        for (size_t k = 0; k < park.walls.size(); k++) {
            const PARK_WALL &a = park.walls[k], &b = park.walls[(k + 1) % park.walls.size()];
            double turn =
                std::atan2(b.z1 - b.z0, b.x1 - b.x0) - std::atan2(a.z1 - a.z0, a.x1 - a.x0);
            turns += std::fabs(std::remainder(turn, 2 * M_PI)) > 0.004;
        }
        corners += turns < 16;
        FreeStadium();
    }
    EXPECT_GE(centres.size(), 10u);
    EXPECT_GE(tops.size(), 5u);
    EXPECT_GE(corners, 5);
    EXPECT_EQ(domes, 4);
}

// The opening camera is the scoreboard view's too: from it every park
// shows its line score's board whole, and on a 320x200 screen at no less
// than the board picture's own 256 x 48, so that no row or column of a
// figure or a name is lost on the way.
TEST_F(Parks, TheScoreboardViewShowsTheBoardWholeAndAtItsPicturesSize)
{
    initgraphics(320, 200, 8);
    for (int n = 0; n < NUMPARKS; n++) {
        SCOPED_TRACE(n);
        load(n);
        SetCamera(&park.opening);
        TransformScene();
        const STADIUM_MODEL &m = *curstadium;
        for (int32_t i = 0; i < m.nstadpolys; i++) {
            const STADIUM_POLY &p = m.stadpolys[i];
            if (p.type != SPT_LINESCORE) continue;
            // Corners top left, top right, bottom right, bottom left.
            int32_t x[4], y[4];
            for (int k = 0; k < 4; k++) {
                x[k] = finalpts[2 * p.vertex[k]] >> 16;
                y[k] = finalpts[2 * p.vertex[k] + 1] >> 16;
                EXPECT_GE(x[k], 0) << k;
                EXPECT_LT(x[k], 320) << k;
                EXPECT_GE(y[k], 0) << k;
                EXPECT_LT(y[k], 200) << k;
            }
            EXPECT_GE(std::min(x[1] - x[0], x[2] - x[3]), 256);
            EXPECT_GE(std::min(y[3] - y[0], y[2] - y[1]), 48);
        }
        FreeStadium();
    }
}

TEST_F(Parks, TheDebugLineOfAParksExtents)
{
    load(0);
    int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const VECTOR3 &v : park.model.vertices) {
        const int32_t c[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
    }
    char line[80];
    std::snprintf(line, sizeof line, "stadium is %d x %d x %d         actuwall:%d", hi[0] - lo[0],
                  hi[1] - lo[1], hi[2] - lo[2], (int)park.walls.size());
    EXPECT_TRUE(debugshows(line)) << line;
}

TEST(ParkFiles, EveryRowsFilesTheSameBytesEachTime)
{
    std::vector<std::string> names = parkfilenames();
    ASSERT_EQ(names.size(), 4u * NUMPARKS);
    for (const STADIUM_INFO &row : stadiuminfo) {
        std::string b = row.shapes, p = b, w = b;
        p[3] = 'p';
        w[3] = 'w';
        for (const std::string &name : {std::string(row.model), b, p, w})
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    std::string error;
    for (const char *name : {"ori.std", "crnb.fsh", "metp.fsh", "mysw.fsh"}) {
        BYTES a, b;
        ASSERT_TRUE(makeparkfile(name, a, error)) << error;
        ASSERT_TRUE(makeparkfile("fen.std", b, error)) << error; // another park between
        ASSERT_TRUE(makeparkfile(name, b, error)) << error;
        EXPECT_TRUE(a == b) << name;
    }
    BYTES none;
    EXPECT_FALSE(makeparkfile("xyz.std", none, error));
}
