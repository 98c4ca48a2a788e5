/*
 * Parses a whole text into a finite double or float, or gives nullopt.
 */
#include "core/FiniteNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace gf {

std::optional<double> ParseFiniteNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" is refused because parsing stops at the x, short of end.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
    const std::optional<double> value = ParseFiniteNumber(text);
    // Checked before the cast, since converting a double such as 1e39 to float is undefined.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace gf
