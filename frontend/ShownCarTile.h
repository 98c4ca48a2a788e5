#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Image;
}  // namespace gf

namespace gf::frontend {

class VehicleSelectionScript;

// Lights the garage's number tile of the vehicle on show, so the row of numbers says which one
// is turning on the stand, however it was reached (arrows or a tile).
class ShownCarTile : public Component {
  public:
    Ref<VehicleSelectionScript> garage;
    std::vector<Ref<Image>> tiles;  // by vehicle index
    // The tile colours, from the screen's palette.
    glm::vec4 shown{1.0f}, other{0.5f, 0.5f, 0.5f, 1.0f};

  protected:
    void LateUpdate() override;
};

}  // namespace gf::frontend
