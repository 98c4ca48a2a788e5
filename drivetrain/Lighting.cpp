/*
 * Sets both rear lights together, or neither if one is missing; only gear 0, reverse, is below 1,
 * so neutral stays dim.
 */
#include "drivetrain/Lighting.h"

#include "drivetrain/CarController.h"
#include "view/Light.h"

namespace gf::drivetrain {

void Lighting::Main(CarController& c) {
    Light* left = rearLeft.Get();
    Light* right = rearRight.Get();
    if (!left || !right) return;
    const float intensity = c.transmission.gear < 1 || c.brake ? 8.0f : 4.0f;
    left->intensity = right->intensity = intensity;
}

}  // namespace gf::drivetrain
