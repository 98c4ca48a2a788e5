#pragma once

#include <functional>

namespace gf::app {

// The order of a window's frames: read input and step the game, draw, show. A software renderer
// goes on drawing in its own threads after the draw calls return, and showing the frame waits for
// them. When a frame has no time to spare, the loop therefore reads the next frame's input and
// steps it while those threads finish, and shows the frame after: more frames a second on a slow
// machine, for input read a frame earlier. With time to spare, input is read just before the
// frame it drives. Either way each frame draws the game as its own step left it.
class FrameLoop {
  public:
    enum class Pacing {
        Display,  // showing waits for the display: never steps ahead
        Timer,    // sleeps to hold 60 frames a second; steps ahead after a frame that missed it
        Free,     // as fast as it goes (screenshots, the bench): always steps ahead
    };
    struct Frame {
        std::function<bool()> advance;  // input and one step; false: stop
        std::function<void()> draw;     // sends the frame's drawing, without waiting for it
        std::function<bool()> drawn;    // after the drawing is sent; false: show it and stop
        std::function<void()> show;     // waits for the drawing and shows it
    };
    using Clock = std::function<double()>;  // seconds, rising
    using Sleep = std::function<void(double seconds)>;

    static constexpr double kPeriod = 1.0 / 60.0;

    FrameLoop(Pacing pacing, Clock clock, Sleep sleep);

    void Run(const Frame& frame);

  private:
    Pacing pacing_;
    Clock clock_;
    Sleep sleep_;
};

}  // namespace gf::app
