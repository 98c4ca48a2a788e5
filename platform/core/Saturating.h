#pragma once

#include <cstdint>
#include <limits>

namespace gf {

// Whole numbers that stop at the ends of int instead of wrapping around.
inline int SaturateToInt(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : (value > high ? high : value));
}

inline int SaturatingAdd(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) + b);
}

}  // namespace gf
