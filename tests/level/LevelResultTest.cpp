// The stars a clear earns and the bests kept per level, against stored values this game did not write.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "level/LevelResult.h"

namespace {

using level::LevelRecordKeys;
using level::LevelResult;

TEST(LevelResult, StarsStandForClearingNotDyingAndBeatingPar) {
    struct Case {
        float seconds;
        int livesLost;
        float par;
        int stars;
    };
    // Clearing gives one star, losing no life a second, and meeting the par time a third. Exactly
    // 90 against a par of 90 still counts. A par of 0 means there is none to beat, so even 0
    // seconds earns two stars.
    const Case cases[] = {{100, 2, 90, 1}, {100, 0, 90, 2}, {80, 3, 90, 2},
                          {90, 0, 90, 3},  {10, 0, 0, 2},   {0, 0, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelResult::StarsFor(c.seconds, c.livesLost, c.par), c.stars)
            << c.seconds << " s, " << c.livesLost << " lost, par " << c.par;
}

TEST(LevelResult, ANeverClearedLevelHasNoRecordAndAStrangeStoreIsReadIntoRange) {
    testing_support::TestWorld t;
    const LevelRecordKeys keys("Level3");
    EXPECT_EQ(LevelResult::Best(keys).stars, 0);
    // Stars are cut to the highest possible, 9 becoming 3, and negative times and kills are raised
    // to 0.
    host::Settings::SetInt(keys.stars, 9);
    host::Settings::SetInt(keys.time, -50);
    host::Settings::SetInt(keys.kills, -3);
    LevelResult best = LevelResult::Best(keys);
    EXPECT_EQ(best.stars, 3);
    EXPECT_EQ(best.seconds, 0.0f);
    EXPECT_EQ(best.kills, 0);
}

TEST(LevelResult, TheClockReadsMinutesAndSeconds) {
    EXPECT_EQ(level::ClockText(0), "0:00");
    // Parts of a second are dropped, not rounded, or this would read 1:06.
    EXPECT_EQ(level::ClockText(65.9f), "1:05");
    EXPECT_EQ(level::ClockText(600), "10:00");
    EXPECT_EQ(level::ClockText(-4), "0:00");
}

}  // namespace
