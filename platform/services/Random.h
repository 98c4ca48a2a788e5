#pragma once

#include <cstdint>
#include <random>

namespace gf {

// The game's random source; a seed makes a run repeatable.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max]
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace gf
