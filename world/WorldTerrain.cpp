/*
 * Builds a chapter's height field by adding a raised border to generated hills, and keeps the
 * result for later calls. ForChapter does the work once per seed, with BankRise giving the extra
 * height of each sample.
 */
#include "world/WorldTerrain.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gf::world {

float WorldTerrain::BankRise(float x, float z) {
    // The larger axis distance makes the bank square: it starts at 415, reaches 13 at 455 and
    // levels off at 26 from 495.
    const float r = std::max(std::abs(x), std::abs(z));
    const float t = std::clamp((r - (kPlayHalf - 25.0f)) / 80.0f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t) * 26.0f;
}

std::shared_ptr<const TerrainData> WorldTerrain::ForChapter(const ChapterLook& chapter) {
    static std::map<std::uint32_t, std::shared_ptr<const TerrainData>> made;
    // The seed alone is the key, so a later look with the same seed gets the terrain already
    // built, whatever its hillHeight.
    auto& slot = made[chapter.terrainSeed];
    if (slot) return slot;
    auto data = TerrainData::Generate(chapter.terrainSeed, kSamples, kSize, chapter.hillHeight);
    std::vector<float> heights = data->heights();
    const float half = kSize * 0.5f, spacing = data->spacing();
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(kSamples) +
                    static_cast<std::size_t>(x)] +=
                BankRise(-half + static_cast<float>(x) * spacing,
                         -half + static_cast<float>(z) * spacing);
    data->SetHeights(heights);
    slot = data;
    return slot;
}

}  // namespace gf::world
