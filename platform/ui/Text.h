#pragma once

#include <glm/glm.hpp>
#include <string>

#include "core/Component.h"

namespace gf {

// A text label.
class Text : public Component {
  public:
    std::string text;
    int fontSize = 24;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace gf
