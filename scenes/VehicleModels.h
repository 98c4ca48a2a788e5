#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "view/MeshData.h"

namespace gf::scenes {

// The five body shapes of the garage.
enum class VehicleStyle { Pickup, Rally, Muscle, Jeep, Monster };

// Full detail, or fewer facets and no small parts for the Low quality level.
enum class ModelDetail { Low, Full };

// What colour a part of a model takes: the paint and accent of the vehicle, or a fixed material.
enum class PartRole { Paint, Accent, Glass, Trim, Chrome, Headlight, Taillight, Tyre, Rim };

struct ModelPart {
    PartRole role;
    std::shared_ptr<const MeshData> mesh;
};

// Sizes of a vehicle in its root's space (x right, y up, z forward): the body collider's size,
// the wheels, and the height of the wheel centres when the car rests (the ground lies one wheel
// radius below them).
struct VehicleShape {
    VehicleStyle style = VehicleStyle::Pickup;
    glm::vec3 bodySize{1.9f, 1.0f, 4.2f};
    float wheelRadius = 0.4f;
    float track = 1.6f;
    float wheelbase = 2.6f;
    float wheelCentreY = 0.6f;
};

// The drawn body of a vehicle in its root's space, one mesh per colour. Built once per shape and
// detail and shared by every copy.
const std::vector<ModelPart>& VehicleBody(const VehicleShape& shape, ModelDetail detail);

// One wheel centred on the origin, axle along x, outer face toward +x (turn it half round for
// the left side): tyre and rim. Rear wheels of some styles are wider.
const std::vector<ModelPart>& VehicleWheel(const VehicleShape& shape, bool rear,
                                           ModelDetail detail);

// Drawn width of a wheel of the shape.
float WheelWidth(const VehicleShape& shape, bool rear);

}  // namespace gf::scenes
