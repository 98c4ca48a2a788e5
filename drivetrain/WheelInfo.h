#pragma once

#include "core/Ref.h"

namespace gf {
class GameObject;
class WheelCollider;
}  // namespace gf

namespace gf::drivetrain {

// One wheel of a drivetrain: its collider, the drawn wheel, and this step's torques.
struct WheelInfo {
    Ref<WheelCollider> collider;
    Ref<GameObject> visual;
    float torque = 0.0f;
    float brakeTorque = 0.0f;
    bool slip = false;
};

}  // namespace gf::drivetrain
