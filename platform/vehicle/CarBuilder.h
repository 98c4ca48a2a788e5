#pragma once

#include <glm/glm.hpp>
#include <string>

#include "vehicle/VehicleController.h"

namespace gf {

class GameObject;

// Dimensions of a four-wheeled car, in metres.
struct CarLayout {
    glm::vec3 bodySize{1.9f, 1.0f, 4.2f};  // width, height, length of the body collider
    float wheelRadius = 0.38f;
    float track = 1.6f;      // distance between left and right wheels
    float wheelbase = 2.6f;  // distance between front and rear axles
    float rideHeight =
        0.45f;  // wheel mounts above the body's bottom... body bottom above ground at rest
    VehicleTuning tuning;
    std::string colliderTag = "Untagged";
};

// Fills `root` with a drivable car: rigid body, a body collider on child "Body", four wheel
// colliders on children "WheelFL", "WheelFR", "WheelRL", "WheelRR" and a VehicleController.
// Returns the controller.
VehicleController& BuildCar(GameObject& root, const CarLayout& layout);

}  // namespace gf
