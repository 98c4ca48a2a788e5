#pragma once

#include <optional>
#include <string_view>

namespace gf {

// The number a whole text spells, when it is finite: "nan", "inf" and values beyond the range
// of a double are refused, as are leading or trailing blanks. The one parse for every input
// that becomes a number (scripts, the command line).
std::optional<double> ParseFiniteNumber(std::string_view text);
// The same, refused also when it does not fit a float.
std::optional<float> ParseFiniteFloat(std::string_view text);

}  // namespace gf
