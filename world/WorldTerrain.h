#pragma once

#include <memory>

#include "physics/Terrain.h"
#include "world/ChapterLook.h"

namespace gf::world {

// The ground of a chapter: 1,024 units square of hills from the chapter's seed, rising into a
// bank all round past the edge of the playable square, so the map's end shows and the
// boundary's walls stand on a slope.
class WorldTerrain {
  public:
    static constexpr float kSize = 1024.0f;
    static constexpr int kSamples = 257;
    // Half the side of the square the vehicle can drive in.
    static constexpr float kPlayHalf = 440.0f;

    // Made once per chapter and shared by every scene of it.
    static std::shared_ptr<const TerrainData> ForChapter(const ChapterLook& chapter);
    // Height the bank adds at a point (0 well inside the playable square).
    static float BankRise(float x, float z);
};

}  // namespace gf::world
