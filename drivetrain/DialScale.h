#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Text;
}  // namespace gf

namespace gf::drivetrain {

class GUIController;

// The rev counter's scale: a mark and a number for each thousand rpm of the dial's range, where
// the needle points at that rpm, so a reading can be taken from the needle. It follows the range
// as the panel follows another vehicle; marks beyond it are hidden. Sits on the dial, whose
// children the marks and numbers are, placed relative to its centre.
class DialScale : public Component {
  public:
    Ref<GUIController> gui;
    std::vector<Ref<GameObject>> marks;  // long side along the radius
    std::vector<Ref<Text>> numbers;      // one per mark, inside the ring of marks
    float markRadius = 100.0f;
    float numberRadius = 76.0f;

    // The rpm between marks for a dial range: a thousand, or more when the marks would not fit.
    static float Step(float range, std::size_t markCount);

  protected:
    void LateUpdate() override;
};

}  // namespace gf::drivetrain
