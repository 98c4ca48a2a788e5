#pragma once

#include <glm/glm.hpp>
#include <string>

#include "core/Component.h"

namespace gf {

// A coloured panel or icon; `sprite` names the icon the desktop runner draws, if any.
class Image : public Component {
  public:
    std::string sprite;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace gf
