/*
 * Splits seconds into hours, minutes and seconds by truncating casts, so fractions are dropped:
 * 7384.9 leaves 184.9 after 2 hours, then 4.9 after 3 minutes, giving "2:3:4".
 */
#include "monetisation/TimeText.h"

namespace gf::monetisation {

std::string ConvertToTime(float seconds) {
    const int h = static_cast<int>(seconds / 3600.0f);
    const float r = seconds - static_cast<float>(h) * 3600.0f;
    const int m = static_cast<int>(r / 60.0f);
    const int s = static_cast<int>(r - static_cast<float>(m) * 60.0f);
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

}  // namespace gf::monetisation
