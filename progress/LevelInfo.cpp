/*
 * Holds the chosen level's parameters in static fields and fills them from a fixed table.
 * UseBuiltIn checks the level, fetches its row through BuiltIn and copies it over. The fields are
 * one shared state without locking, so the latest call sets what every reader sees.
 */
#include "progress/LevelInfo.h"

#include <array>

namespace gf::progress {

int LevelInfo::currentlevel = 0;
int LevelInfo::tornadoSpeed = 0;
float LevelInfo::dangerZoneTime = 0.0f;
int LevelInfo::radius = 0;
int LevelInfo::distanceToTravel = 0;
int LevelInfo::driftCount = 0;
int LevelInfo::airTime = 0;
int LevelInfo::speedTime = 0;
int LevelInfo::distriction = 0;

namespace {
// Harder levels shrink the danger zone, ask for a longer stay and make the tornado faster.
constexpr std::array<LevelRow, LevelInfo::kBuiltInLevels> kTable = {{
    {5, 2, 7},    {5, 3, 7},    {5, 3, 8},    {5, 9, 8},    {10, 12, 9},
    {10, 12, 9},  {10, 15, 10}, {10, 15, 10}, {15, 17, 11}, {15, 17, 11},
    {15, 18, 12}, {15, 18, 12}, {20, 20, 13}, {20, 20, 13}, {20, 22, 14},
    {20, 22, 14}, {23, 25, 15}, {23, 25, 15}, {25, 30, 16}, {25, 30, 16},
    {30, 30, 17}, {30, 35, 17}, {35, 38, 20}, {35, 39, 20}, {35, 39, 20},
}};
}  // namespace

// Level 1 is row 0. The checked at() throws std::out_of_range outside 1..25: level 0 turns into a
// huge unsigned index.
const LevelRow& LevelInfo::BuiltIn(int level) {
    return kTable.at(static_cast<std::size_t>(level - 1));
}

bool LevelInfo::UseBuiltIn(int level) {
    // Tested before BuiltIn, which would throw instead.
    if (level < 1 || level > kBuiltInLevels) return false;
    const LevelRow& row = BuiltIn(level);
    currentlevel = level;
    radius = row.radius;
    dangerZoneTime = row.dangerZoneTime;
    tornadoSpeed = row.tornadoSpeed;
    return true;
}

void LevelInfo::Reset() {
    currentlevel = tornadoSpeed = radius = 0;
    dangerZoneTime = 0.0f;
    distanceToTravel = driftCount = airTime = speedTime = distriction = 0;
}

}  // namespace gf::progress
