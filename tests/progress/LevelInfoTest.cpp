/*
 * Checks sample rows of the built-in level table, and that levels outside 1 to 25 are refused
 * without touching the current values.
 */
#include <gtest/gtest.h>

#include "progress/LevelInfo.h"

namespace gf::test {
namespace {

using progress::LevelInfo;

TEST(LevelInfoTest, BuiltInRowsAndOutOfRangeLevels) {
    // The values are static and shared by the whole process, so the test resets them before and
    // after.
    LevelInfo::Reset();
    EXPECT_EQ(LevelInfo::currentlevel, 0);
    EXPECT_FLOAT_EQ(LevelInfo::dangerZoneTime, 0.0f);
    const std::tuple<int, int, float, int> rows[] = {
        {1, 5, 2, 7}, {5, 10, 12, 9}, {17, 23, 25, 15}, {25, 35, 39, 20}};
    for (const auto& [level, radius, time, speed] : rows) {
        ASSERT_TRUE(LevelInfo::UseBuiltIn(level));
        EXPECT_EQ(LevelInfo::currentlevel, level);
        EXPECT_EQ(LevelInfo::radius, radius);
        EXPECT_FLOAT_EQ(LevelInfo::dangerZoneTime, time);
        EXPECT_EQ(LevelInfo::tornadoSpeed, speed);
    }
    for (int bad : {0, 26, -3}) EXPECT_FALSE(LevelInfo::UseBuiltIn(bad));
    EXPECT_EQ(LevelInfo::currentlevel, 25);  // unchanged by a refused level
    LevelInfo::Reset();
}

}  // namespace
}  // namespace gf::test
