#include "render/DepthBands.h"

#include <algorithm>
#include <cmath>

namespace gf::render {

DepthBands::DepthBands(int depthBits) {
    constexpr int kKeptBits = 22;
    const double step = std::ldexp(1.0, kKeptBits - std::max(depthBits, kKeptBits));
    for (double far = 1.0;; far -= std::max(far / 4.0, step)) {
        farEnds_.push_back(far);
        if (far - std::max(far / 4.0, step) < step) break;  // the rest joins the last band
    }
}

DepthBands::Band DepthBands::Next(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        frame_ = 0;
    }
    const auto band = static_cast<std::size_t>(frame_ % count());
    ++frame_;
    // The first band after a clear is the farthest, the depth test being "less".
    const double farValue = farEnds_[band];
    const double nearValue = band + 1 < farEnds_.size() ? farEnds_[band + 1] : 0.0;
    return {static_cast<float>(nearValue), static_cast<float>(farValue), band == 0};
}

}  // namespace gf::render
