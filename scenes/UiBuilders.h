#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "core/Scene.h"

namespace gf::scenes {

// Small helpers that scene builders share to place widgets on the 1280 x 720 canvas.
GameObject& AddPanel(Scene& scene, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 colour, GameObject* parent = nullptr);
// A button named after the operation it calls; `onClick` is its one listener.
GameObject& AddButton(Scene& scene, const std::string& name, const std::string& label,
                      glm::vec2 centre, glm::vec2 size, std::function<void()> onClick,
                      GameObject* parent = nullptr, glm::vec4 colour = {0.95f, 0.55f, 0.1f, 1.0f});
GameObject& AddLabel(Scene& scene, const std::string& name, const std::string& text,
                     glm::vec2 centre, glm::vec2 size, int fontSize, GameObject* parent = nullptr);

}  // namespace gf::scenes
