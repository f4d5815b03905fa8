// The park as the simulation loads it, with nothing of the drawing: the
// model and its wall outline from the ".std" file alone (no texture bank,
// no palette on the disc), the park's lighting, and a park that cannot be
// had named on stderr with the match ended.
#include "../render/stadtest.h"
#include "field/park.h"
#include "field/stadfile.h"
#include "field/wall.h"

#include <cstdio>
#include <string>

namespace
{

struct ParkLoad : testing::Test, StadiumPC {
};

} // namespace

TEST_F(ParkLoad, TheModelAndItsWallsLoadWithoutThePictures)
{
    pc.write(std::string("stad/") + stadiuminfo[7].model, writestadium(smallpark()));
    game.matchstate = MATCH_RUNNING;
    LoadPark(7);
    ASSERT_EQ(game.matchstate, MATCH_RUNNING);
    ASSERT_NE(curstadium, nullptr);
    const STADIUM_MODEL &m = *curstadium;
    EXPECT_EQ(m.nvertices, 4 * 4 + 5 * 4 + 2 * 4);
    EXPECT_EQ(m.nstadpolys, 9);
    EXPECT_EQ(actuwall, 4);
    EXPECT_EQ(walloutline.count, 4);
    EXPECT_EQ(m.xsize, 6000);
    // The textures are named for the drawing to look up, none looked up.
    EXPECT_STREQ(m.textures[0].name, "grs ");
    EXPECT_STREQ(m.textures[2].name, "miss");
    EXPECT_EQ(m.textures[0].shape[DETAIL_SMALL], nullptr);
    EXPECT_EQ(m.shapefile[DETAIL_SMALL], nullptr);
    // Park 7 is one of the dark parks.
    EXPECT_EQ(game.lighting, 0);
    // Nothing of the drawing is reserved.
    EXPECT_EQ(findrammemblockbyname("xlate"), nullptr);
    FreePark();
    EXPECT_EQ(curstadium, nullptr);
    EXPECT_EQ(findrammemblockbyname("vertices"), nullptr);
}

TEST_F(ParkLoad, AMissingModelIsNamedOnStderrAndEndsTheMatch)
{
    game.matchstate = MATCH_RUNNING;
    testing::internal::CaptureStderr();
    LoadPark(1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_NE(err.find("Stadium ./stad/fen.std could not be loaded"), std::string::npos) << err;
    EXPECT_STREQ(parkfault, "./stad/fen.std");
    FreePark();
}
