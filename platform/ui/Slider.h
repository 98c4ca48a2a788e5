#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>

#include "core/Component.h"

namespace gf {

// A horizontal bar showing value between minValue and maxValue, filled in `fill` or, without
// one, from red when empty to green when full (a health bar's colours).
class Slider : public Component {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    std::optional<glm::vec4> fill;

    float value() const { return value_; }
    void SetValue(float v) { value_ = std::clamp(v, minValue, std::max(minValue, maxValue)); }
    // 0..1 along the bar.
    float normalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
    }

  private:
    float value_ = 0.0f;
};

}  // namespace gf
