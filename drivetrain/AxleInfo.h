#pragma once

#include "drivetrain/WheelInfo.h"

namespace gf::drivetrain {

// One axle: two wheels, whether it drives and steers, and its share of the torque.
struct AxleInfo {
    WheelInfo leftWheel;
    WheelInfo rightWheel;
    bool motor = false;
    bool steering = false;
    float steerCoeff = 1.0f;
    float torque = 0.0f;
    float axleRpm = 0.0f;
};

}  // namespace gf::drivetrain
