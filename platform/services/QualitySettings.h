#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace gf {

// The engine's quality levels, chosen by index. The desktop renderer draws fewer particles and
// less terrain detail on the lower ones.
class QualitySettings {
  public:
    static constexpr std::array<const char*, 7> kNames = {
        "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic", "Ultra"};
    static constexpr int kLevels = static_cast<int>(kNames.size());

    int level() const { return level_; }
    // Out-of-range indexes are clamped to the list.
    void SetQualityLevel(int index) { level_ = std::clamp(index, 0, kLevels - 1); }
    const char* name() const { return kNames[static_cast<std::size_t>(level_)]; }
    // Share of particles drawn, 0.4 at the lowest level to 1 from level 3 on.
    float particleShare() const { return std::min(1.0f, 0.4f + 0.2f * static_cast<float>(level_)); }
    // Models with fewer facets and no small parts, up to "Simple" (the settings' "Low").
    bool lowDetail() const { return level_ <= 2; }
    // The three detail steps the player chooses among: 0 low (levels up to 2), 1 medium (3 and
    // 4), 2 high (5 and 6). Draw distances and ground detail follow it.
    int detailTier() const { return level_ <= 2 ? 0 : level_ <= 4 ? 1 : 2; }

  private:
    int level_ = 3;
};

}  // namespace gf
