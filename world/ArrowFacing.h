#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Camera;
}

namespace gf::world {

// Turns the direction arrow's flat shape, a child of the arrow, so that its face and not its edge
// is towards the camera whichever way the arrow points. The shape rolls about the line it points
// along; pointing away from the camera it also raises its tip, which opens it up to a view from
// behind and above. The arrow itself keeps the direction its rule gives it.
class ArrowFacing : public Component {
  public:
    float raise = 38.0f;  // degrees the tip rises while the arrow points straight away

    // The roll about the pointing axis (local z) that turns the shape's face (local +y) most
    // towards `toViewer`, a direction in the same frame; radians.
    static float RollTowards(const glm::vec3& toViewer);
    // The tip's rise for an arrow pointing along `pointing` seen along `viewing` (both world
    // directions): full when they agree, none from side on and beyond; degrees.
    float RiseFor(const glm::vec3& pointing, const glm::vec3& viewing) const;

  protected:
    void LateUpdate() override;

  private:
    Ref<Camera> camera_;  // found at the first frame, and again should it go
};

}  // namespace gf::world
