#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class GroundMarks;
class WheelCollider;
}  // namespace gf

namespace gf::world {

// Gives every spawned vehicle a soft shadow and lays tyre tracks behind its grounded wheels
// into the ground marks on this object.
class VehicleGroundEffects : public Component {
  public:
    glm::vec4 trackColour{0.3f, 0.34f, 0.45f, 0.45f};  // scene-set
    float trackWidth = 0.32f;
    float shadowRadius = 2.6f;

    void Adopt(GameObject& vehicle);

    static constexpr float kMarkLength = 0.9f;  // a new quad each time a wheel goes this far

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Track {
        Ref<WheelCollider> wheel;
        glm::vec2 last{0.0f};
        bool laying = false;
    };
    std::vector<Track> tracks_;
};

}  // namespace gf::world
