#include "services/FrameClock.h"

#include <algorithm>

namespace gf {

void FrameClock::BeginFrame(double realSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int FrameClock::TakeFixedSteps(int maxSteps) {
    // The epsilon keeps 1/60 s frames from losing a step to rounding every few seconds.
    constexpr double kEpsilon = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + kEpsilon >= kFixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, kFixedDeltaTime);
    return steps;
}

}  // namespace gf
