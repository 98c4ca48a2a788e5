#pragma once

namespace gf::render {

// Spares the software renderer most depth-buffer clears: each frame draws into its own band of
// the depth range, nearer than the bands of the frames before it, so whatever depths earlier
// frames left behind lie behind everything this frame draws. The buffer is cleared when the
// bands run out and when the window's size changes (its depths are then undefined).
class DepthBands {
  public:
    struct Band {
        float nearValue, farValue;  // for glDepthRange
        bool clear;                 // clear the depth buffer before drawing
    };
    Band Next(int width, int height);

    static constexpr int kBands = 4;  // each band keeps 22 of the buffer's 24 bits

  private:
    int frame_ = 0;
    int width_ = -1, height_ = -1;
};

}  // namespace gf::render
