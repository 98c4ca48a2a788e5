#pragma once

#include <cstdint>

namespace gf {

// Frame time, game time and the global time scale.
// deltaTime() is the scaled frame time, or the fixed step while fixed steps run.
class FrameClock {
  public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaxFrameTime = 0.333;

    double deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return time_; }  // game time since start
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Engine use: begins a frame of `realSeconds` (capped), and brackets the fixed steps.
    void BeginFrame(double realSeconds);
    // Whole fixed steps due now (at most `maxSteps`); the rest carries over.
    int TakeFixedSteps(int maxSteps);
    void SetInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

  private:
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace gf
