#pragma once

#include "core/Component.h"

namespace gf::uieffects {

// A quick pulse (to 0.92 and back, 0.2 s each half) that runs while the component is enabled,
// in real time; disabling it cancels both half-cycles and leaves the scale where it was.
class BubbleFast : public Component {
  public:
    void bubbleEffect1();
    void bubbleEffect2();
    bool pulsing() const;

  protected:
    void OnEnable() override { bubbleEffect1(); }
    void OnDisable() override;

  private:
    int id1 = 0;
    int id2 = 0;
};

}  // namespace gf::uieffects
