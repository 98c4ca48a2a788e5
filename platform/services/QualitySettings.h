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
    // The three detail steps the renderer draws: 0 low, 1 medium, 2 high. The settings screen's
    // Low, Medium and High are levels 0, 1 and 2, and they are what the levels are played at: the
    // garage and level selection apply them when they start. The quality panel's 2, 3 and 6 hold
    // only in the main menu, which draws no world; 3 to 6 keep medium and high for the bench.
    int detailTier() const {
        static constexpr std::array<int, kLevels> kTiers = {0, 1, 2, 1, 1, 2, 2};
        return kTiers[static_cast<std::size_t>(level_)];
    }
    // Models with fewer facets and no small parts, and a plainer interface, at the low step.
    bool lowDetail() const { return detailTier() == 0; }
    // Share of particles drawn: 0.4 at the low step, all of them above it.
    float particleShare() const { return lowDetail() ? 0.4f : 1.0f; }

  private:
    int level_ = 3;
};

}  // namespace gf
