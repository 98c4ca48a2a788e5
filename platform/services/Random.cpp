/*
 * Draws numbers from one seeded engine; an empty range returns early and does not advance the
 * sequence.
 */
#include "services/Random.h"

namespace gf {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both bounds, so Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> dist(min, max);
    return dist(engine_);
}

}  // namespace gf
