// The swing's contact: how squarely the bat meets the pitch across the
// plate, for a batter on either side of it.
#include "fieldtest.h"
#include "match/phstate.h"
#include "match/zone.h"

namespace
{

struct Contact : Field {
    // A computer batter on frame 2 of his swing, the pitch at the middle of
    // the box's depth (timing 0) and at x + z = sum across the plate.
    int32_t swing(uint8_t left, int32_t sum)
    {
        game.batter = runner(3);
        game.pitcher = fielder(POS_P);
        game.batleft = left;
        game.boxlat = 0;
        InitStrikeZone();
        game.batter->anim.id = 99;
        game.batter->anim.frame = 2;
        game.pitchflying = 1;
        game.ball.ticksleft = 5;
        game.ball.pos[0] = 0;
        game.ball.pos[2] = sum;
        game.contactfrac = 0;
        EXPECT_EQ(ResolveSwing(), 1);
        EXPECT_EQ(game.play.contacttiming, 0);
        return game.play.contactquality;
    }
};

} // namespace

// Worked by hand. The reach across the plate is -30..30 for either hand; the
// best point lies 8 beyond the edge on the batter's own side: -38 for a
// right-hander, 38 for a left-hander. The ball at d = (x + z) x 0.7071:
// at his own edge q = 8/68 (7710), at the middle 38/68 (36623), at the far
// edge 68/68. The frame without an event record halves the shortfall:
// quality = 1 - (q x 0.5).
TEST_F(Contact, TheBestContactMirrorsForALeftHandedBatter)
{
    struct {
        uint8_t left;
        int32_t sum; // x + z of the ball: -42 gives d = -30, 43 gives d = 30
        int32_t quality;
    } rows[] = {
        {0, -42, 65536 - 3855},  // a right-hander's own edge
        {0, 0, 65536 - 18311},   // the middle of the plate
        {0, 43, 65536 - 32768},  // the far edge
        {1, 43, 65536 - 3855},   // a left-hander's own edge
        {1, 0, 65536 - 18311},   // the middle, as for a right-hander
        {1, -42, 65536 - 32768}, // his far edge
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "left " << (int)row.left << " at " << row.sum);
        SetUp();
        EXPECT_EQ(swing(row.left, row.sum), row.quality);
    }
}
