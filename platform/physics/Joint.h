#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {

class Rigidbody;

// A ball joint that couples this object's rigid body to another at `anchor` (in this object's
// space): a trailer hitch, for example.
class Joint : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    // The two bodies collide with each other (away from the joint itself).
    bool enableCollision = false;
    // How far, in degrees, this body may turn against the connected one from the two lined up:
    // about the up axis, the sideways axis and the forward axis. All 0: a free ball joint.
    float yawLimit = 0.0f;
    float pitchLimit = 0.0f;
    float rollLimit = 0.0f;

    bool limited() const { return yawLimit > 0.0f || pitchLimit > 0.0f || rollLimit > 0.0f; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gf
