#pragma once

namespace gf::progress {

// One row of the built-in level table.
struct LevelRow {
    int radius;
    float dangerZoneTime;
    int tornadoSpeed;
};

// The chosen level's parameters, handed from the level screens to the gameplay scene. Process-wide
// and never saved; all fields start at 0.
class LevelInfo {
  public:
    static int currentlevel;
    static int tornadoSpeed;
    static float dangerZoneTime;
    static int radius;
    // Declared by the level data, never set or read by the game.
    static int distanceToTravel;
    static int driftCount;
    static int airTime;
    static int speedTime;
    static int distriction;

    static constexpr int kBuiltInLevels = 25;
    // Row `level` (1-based) of the built-in table.
    static const LevelRow& BuiltIn(int level);
    // Sets currentlevel and the three parameters from the built-in row; false (and nothing
    // changed) for a level outside 1..25.
    static bool UseBuiltIn(int level);
    // Back to the start-of-application state (tests).
    static void Reset();
};

}  // namespace gf::progress
