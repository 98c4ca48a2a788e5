#pragma once

#include <string>

namespace gf {

// A number as the fewest digits that read back as the same float: 5 → "5", 15.5 → "15.5".
std::string ShortestText(float value);

}  // namespace gf
