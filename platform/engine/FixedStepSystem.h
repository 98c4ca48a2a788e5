#pragma once

namespace gf {

// A system stepped once per fixed step, after every FixedUpdate (physics, navigation).
class FixedStepSystem {
  public:
    virtual ~FixedStepSystem() = default;
    virtual void FixedStep(double seconds) = 0;
};

}  // namespace gf
