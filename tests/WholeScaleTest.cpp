// The whole factors the picture is shown at: a window opening on a desktop,
// and any size it is then given.
#include <gtest/gtest.h>

#include "WholeScale.h"

namespace {

using frontend::openingScale;
using frontend::wholeScale;

// The frame is taken from the usable area first, then the smaller of width / 640 and height / 480,
// rounded down, is the scale, with 1 as the least.
TEST(WholeScale, OpeningScaleIsTheLargestThatFitsTheUsableAreaWithTheFrame) {
    struct Case {
        const char* name;
        int usableWidth, usableHeight, frameWidth, frameHeight, scale;
    };
    // A few pixels decide: 1280 - 2 = 1278 is below 2 x 640, and 1024 - 65 = 959 is below 2 x 480,
    // so both give 1. For 3840 x 2120, 3836 / 640 gives 5 but 2080 / 480 gives 4.
    const Case cases[] = {
        {"1280 x 1024, no panel nor frame", 1280, 1024, 0, 0, 2},
        {"1280 x 1024 less a panel, with a title bar", 1280, 996, 0, 30, 2},
        {"a side border takes 2 away on 1280 wide", 1280, 1024, 2, 30, 1},
        {"a title bar taller than the room left", 1280, 1024, 0, 65, 1},
        {"1920 x 1080 with a panel", 1920, 1053, 0, 37, 2},
        {"2048 x 1536", 2048, 1536, 0, 0, 3},
        {"3840 x 2160 with frame", 3840, 2120, 4, 40, 4},
        {"smaller than the picture still opens at 1", 600, 400, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openingScale(c.usableWidth, c.usableHeight, c.frameWidth, c.frameHeight),
                  c.scale);
    }
}

// Unlike the opening scale, this one can be 0, when either side is too short.
TEST(WholeScale, ShownScaleIsZeroBelowThePictureAndWholeAbove) {
    EXPECT_EQ(wholeScale(639, 480), 0);
    EXPECT_EQ(wholeScale(640, 479), 0);
    EXPECT_EQ(wholeScale(640, 480), 1);
    EXPECT_EQ(wholeScale(1279, 2000), 1);
    EXPECT_EQ(wholeScale(1280, 960), 2);
    EXPECT_EQ(wholeScale(5000, 1439), 2);
}

} // namespace
