#include "render/DepthBands.h"

namespace gf::render {

DepthBands::Band DepthBands::Next(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        frame_ = 0;
    }
    const int band = frame_ % kBands;
    ++frame_;
    const float size = 1.0f / kBands;
    // The first band after a clear is the farthest, the depth test being "less".
    const float farValue = 1.0f - static_cast<float>(band) * size;
    return {farValue - size, farValue, band == 0};
}

}  // namespace gf::render
