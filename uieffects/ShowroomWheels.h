#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf::uieffects {

// Shows off a standing vehicle's wheels: all of them roll slowly about their axles (local x) and
// the front ones steer from side to side (about local y), in game time.
class ShowroomWheels : public Component {
  public:
    std::vector<Ref<GameObject>> frontWheels;
    std::vector<Ref<GameObject>> rearWheels;
    float rpm = 12.0f;
    float steerDegrees = 24.0f;  // to either side
    float steerPeriod = 6.0f;    // seconds for a sweep right, left and back

    // Where the wheels stand now.
    float spinDegrees() const;
    float steerAngle() const;

  protected:
    void Update() override;

  private:
    double clock_ = 0.0;
};

}  // namespace gf::uieffects
