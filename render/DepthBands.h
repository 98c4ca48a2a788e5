#pragma once

#include <vector>

namespace gf::render {

// Spares the software renderer most depth-buffer clears: each frame draws into its own band of
// the depth range, nearer than the bands of the frames before it, so whatever depths earlier
// frames left behind lie behind everything this frame draws. The buffer is cleared when the
// bands run out and when the window's size changes (its depths are then undefined).
//
// Every band keeps 22 bits of depth: at least 2^22 steps of the buffer, and at least a quarter
// of its far end, since depths are interpolated as floats (whose steps grow with the value).
// A 24-bit buffer holds four bands; a 32-bit one (software renderers) 23, so a clear comes
// one frame in 23; a smaller one is cleared every frame.
class DepthBands {
  public:
    explicit DepthBands(int depthBits);

    struct Band {
        float nearValue, farValue;  // for glDepthRange
        bool clear;                 // clear the depth buffer before drawing
    };
    Band Next(int width, int height);
    int count() const { return static_cast<int>(farEnds_.size()); }

  private:
    std::vector<double> farEnds_;  // from 1 toward 0; a band reaches to the next one's far end
    int frame_ = 0;
    int width_ = -1, height_ = -1;
};

}  // namespace gf::render
