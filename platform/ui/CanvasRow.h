#pragma once

#include "core/Component.h"

namespace gf {

// Lays its active children side by side across its centre, `gap` apart in canvas units, so a
// dialog whose controls come and go never shows a hole where one was: a lone control sits in the
// middle. The children's own x places are ignored while they are active; their y places hold.
class CanvasRow : public Component {
  public:
    float gap = 20.0f;
};

}  // namespace gf
