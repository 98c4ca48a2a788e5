#pragma once

#include "core/Component.h"

namespace gf::uieffects {

// A big pulse: grows to 1.3 times over 1 s, jumps back and grows again, endlessly, in real time.
// Every enabling starts another one; nothing stops them.
class bubbleEffectBig : public Component {
  public:
    void bubbleEffect1();
    void bubbleEffect2();

  protected:
    void OnEnable() override { bubbleEffect1(); }
};

}  // namespace gf::uieffects
