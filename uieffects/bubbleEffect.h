#pragma once

#include "core/Component.h"

namespace gf::uieffects {

// A slow breathing pulse: shrink to 0.9 and grow back over 0.6 s each, from the first update
// on, forever, in real time.
class bubbleEffect : public Component {
  public:
    void bubbleEffect1();
    void bubbleEffect2();

  protected:
    void Start() override { bubbleEffect1(); }
};

}  // namespace gf::uieffects
