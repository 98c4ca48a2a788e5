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

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gf
