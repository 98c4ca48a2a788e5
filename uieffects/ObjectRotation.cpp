/*
 * Turns an object about its chosen axes at `speed` degrees per second of engine time, starting
 * from no rotation at each enabling.
 */
#include "uieffects/ObjectRotation.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"

namespace gf::uieffects {

void ObjectRotation::OnEnable() {
    transform().SetRotation(glm::quat(1, 0, 0, 0));
}

void ObjectRotation::Update() {
    const float degrees = speed * static_cast<float>(engine().time().deltaTime());
    // Keep the order x, y, z: turns about different axes don't commute.
    if (x) transform().Rotate({1, 0, 0}, degrees);
    if (y) transform().Rotate({0, 1, 0}, degrees);
    if (z) transform().Rotate({0, 0, 1}, degrees);
}

}  // namespace gf::uieffects
