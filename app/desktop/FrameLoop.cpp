/*
 * Runs the frame callbacks in turn, moving the next frame's advance between drawing and showing
 * when time is short. The stepped flag carries that over, so no frame is stepped twice.
 */
#include "app/desktop/FrameLoop.h"

#include <utility>

namespace gf::app {

FrameLoop::FrameLoop(Pacing pacing, Clock clock, Sleep sleep)
    : pacing_(pacing), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FrameLoop::Run(const Frame& frame) {
    bool ahead = pacing_ == Pacing::Free;
    bool stepped = false;  // the next frame's step has run already
    double began = clock_();
    for (;;) {
        if (!stepped && !frame.advance()) return;
        frame.draw();
        if (!frame.drawn()) {
            frame.show();
            return;
        }
        stepped = ahead;
        if (stepped && !frame.advance()) {
            // This frame is already drawn, so it is still shown before stopping.
            frame.show();
            return;
        }
        frame.show();
        if (pacing_ == Pacing::Timer) {
            const double spent = clock_() - began;
            if (spent < kPeriod) sleep_(kPeriod - spent);
            // Takes effect from the next frame: 20 ms spent steps ahead, 10 ms does not.
            ahead = spent >= kPeriod;
        }
        began = clock_();
    }
}

}  // namespace gf::app
