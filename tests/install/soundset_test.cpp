// The sound card's detection: once a run, its driver number and list row.
#include "testpc.h"
#include "install/soundset.h"
#include "install/state.h"

#include <gtest/gtest.h>

namespace
{
// probes counts the calls to the fake detection, and detected is the number it reports.
int probes;
int32_t detected;
int32_t fakedetection()
{
    probes++;
    return detected;
}
} // namespace

// The driver number is the number detected, with -2 giving 0. The row comes from a table: 1→4,
// 2→5, 3→1, 4→2, 5→3, 6→6 and 0→0. card_driver maps each row back to its driver.
TEST(Autodetect, SelectsTheDetectedCardsRow)
{
    struct {
        int32_t found, driver;
        int16_t row;
    } cases[] = {{0, 0, 0}, {1, 1, 4}, {2, 2, 5}, {3, 3, 1},
                 {4, 4, 2}, {5, 5, 3}, {6, 6, 6}, {-2, 0, 0}};
    for (const auto &c : cases) {
        TestPC pc;
        card_detection = fakedetection;
        detected = c.found;
        autodetect_sound();
        EXPECT_EQ(DDrvType, c.driver) << c.found;
        EXPECT_EQ(souncard, c.row) << c.found;
        EXPECT_EQ(card_driver[souncard], c.driver);
    }
}

// The second call restores the first result (driver 5, row 3) over the user's choice of 0, without
// probing again.
TEST(Autodetect, ASecondCallAsksTheHardwareNoMore)
{
    TestPC pc;
    probes = 0;
    card_detection = fakedetection;
    detected = 5;
    autodetect_sound();
    DDrvType = 0;
    souncard = 0; // the user picked "None"
    detected = 1;
    autodetect_sound();
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(DDrvType, 5);
    EXPECT_EQ(souncard, 3);
}
