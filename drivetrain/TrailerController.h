#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "drivetrain/WheelInfo.h"

namespace gf {
class Joint;
}

namespace gf::drivetrain {

struct TrailerAxleInfo {
    WheelInfo leftWheel;
    WheelInfo rightWheel;
};

// A trailer on a joint: its wheels brake with its tractor (with its anti-lock) and otherwise roll
// with a small drive; the air drags it.
class TrailerController : public Component {
  public:
    std::vector<TrailerAxleInfo> trailerAxleInfos;
    float trailerBrakeTorque = 100000.0f;
    float axleNo = 0.0f;
    Ref<Joint> joint;
    Ref<GameObject> tractor;
    float dragArea = 1.0f;  // square metres, on top of the tractor's

    void UpdateWheelVisuals(std::vector<TrailerAxleInfo>& axles);
    static void UpdateWheel(WheelInfo& wheel);

  protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace gf::drivetrain
