/*
 * Picks a chapter's look from a level number and returns it by value. The struct's member defaults
 * are the snow look, and the other chapters start from those defaults and overwrite fields. A
 * field a chapter leaves alone therefore keeps its snow value, so changing a default can alter
 * more than the snow levels.
 */
#include "world/ChapterLook.h"

namespace gf::world {

namespace {

// Empty on purpose: the defaults are this chapter.
ChapterLook Snow() {
    return {};
}

// The trunk, wood and barn wall colours and the funnel shade are not set here, so they follow the
// snow defaults.
ChapterLook Farmland() {
    ChapterLook c;
    c.type = ChapterLook::Type::Green;
    c.terrainSeed = 3011;
    c.hillHeight = 10.0f;
    c.outdoor.sky = {0.62f, 0.76f, 0.9f};
    // The lowest fog density of the three chapters; snow uses 1/520 and the desert 1/480.
    c.outdoor.fogDensity = 1.0f / 600.0f;
    c.outdoor.sun = {1.0f, 0.95f, 0.82f};
    c.outdoor.ambient = {0.28f, 0.32f, 0.36f};
    c.outdoor.groundLow = {0.36f, 0.56f, 0.24f};
    c.outdoor.groundHigh = {0.5f, 0.64f, 0.28f};
    c.outdoor.groundSlope = {0.45f, 0.38f, 0.26f};
    c.outdoor.groundPatch = {0.66f, 0.6f, 0.3f};  // ripe fields between the meadows
    c.fallColour = {0.95f, 0.92f, 0.7f, 0.8f};    // seed fluff
    // Sinks at a quarter of the snow's rate, 0.5 against 2.0, and drifts sideways faster than it
    // falls.
    c.fallDrift = {1.2f, -0.5f, 0.6f};
    c.fallSize = 0.08f;
    c.fallCount = 220;
    c.foliage = {0.2f, 0.42f, 0.18f, 1};
    c.foliageTip = {0.3f, 0.52f, 0.2f, 1};
    c.rock = {0.5f, 0.48f, 0.44f, 1};
    c.barnRoof = {0.3f, 0.3f, 0.32f, 1};
    c.bank = {0.24f, 0.4f, 0.18f, 1};  // hedges
    c.dust = {0.4f, 0.3f, 0.18f, 0.8f};
    c.track = {0.25f, 0.22f, 0.12f, 0.4f};
    return c;
}

// Overwrites each field that ChapterLook itself declares, so a change to the snow defaults of
// those fields does not reach the desert.
ChapterLook Desert() {
    ChapterLook c;
    c.type = ChapterLook::Type::Desert;
    c.terrainSeed = 4127;
    c.hillHeight = 18.0f;
    c.outdoor.sky = {0.86f, 0.78f, 0.64f};
    c.outdoor.fogDensity = 1.0f / 480.0f;
    c.outdoor.sun = {1.0f, 0.92f, 0.76f};
    c.outdoor.ambient = {0.34f, 0.3f, 0.28f};
    c.outdoor.groundLow = {0.86f, 0.7f, 0.46f};
    c.outdoor.groundHigh = {0.92f, 0.78f, 0.54f};
    c.outdoor.groundSlope = {0.72f, 0.5f, 0.32f};
    c.outdoor.groundPatch = {0.78f, 0.6f, 0.4f};
    c.fallColour = {0.85f, 0.7f, 0.5f, 0.7f};  // blown sand
    // Almost level: 6 along x for 0.4 down.
    c.fallDrift = {6.0f, -0.4f, 1.5f};
    c.fallSize = 0.07f;
    c.fallCount = 500;
    c.foliage = {0.3f, 0.5f, 0.26f, 1};  // cacti
    c.foliageTip = {0.36f, 0.56f, 0.3f, 1};
    c.trunk = {0.4f, 0.3f, 0.22f, 1};
    c.rock = {0.66f, 0.42f, 0.3f, 1};
    c.wood = {0.5f, 0.38f, 0.26f, 1};
    c.barnWalls = {0.78f, 0.66f, 0.5f, 1};  // adobe
    c.barnRoof = {0.6f, 0.45f, 0.32f, 1};
    c.bank = {0.7f, 0.46f, 0.32f, 1};  // red rock walls
    c.dust = {0.55f, 0.42f, 0.3f, 0.8f};
    c.track = {0.55f, 0.4f, 0.25f, 0.45f};
    c.funnelShade = 0.68f;  // against the beige sky
    return c;
}

}  // namespace

ChapterLook ChapterLook::ForLevel(int level) {
    // Tested from the highest threshold down, as level 21 would also pass the second test. Level
    // 10 gives snow, 11 and 20 farmland, 21 desert; zero and negative levels fall through to snow.
    if (level >= 21) return Desert();
    if (level >= 11) return Farmland();
    return Snow();
}

}  // namespace gf::world
