#pragma once

#include <glm/glm.hpp>
#include <string>

#include "core/Scene.h"

namespace gf::scenes {

// Small helpers that scene builders share to place widgets on the 1280 x 720 canvas.
GameObject& AddPanel(Scene& scene, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 colour, GameObject* parent = nullptr);
GameObject& AddLabel(Scene& scene, const std::string& name, const std::string& text,
                     glm::vec2 centre, glm::vec2 size, int fontSize, GameObject* parent = nullptr);

}  // namespace gf::scenes
