#pragma once

#include <string>

namespace gf::monetisation {

// Seconds as hours, minutes and seconds joined by ":", without leading zeros (3725.5 → "1:2:5").
std::string ConvertToTime(float seconds);

}  // namespace gf::monetisation
