#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace gf {
class GameObject;
class Scene;
}  // namespace gf

namespace gf::scenes {

// Small helpers that scene builders share to place widgets on the 1280 x 720 canvas. `centre` is
// where the widget sits on the canvas as built; it is kept relative to the parent, so a child
// moves and scales with its parent afterwards.
GameObject& AddGroup(Scene& scene, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     GameObject* parent = nullptr);
GameObject& AddPanel(Scene& scene, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 colour, GameObject* parent = nullptr);
// The colour of a screen's main choices, and of what marks the one picked or under way.
inline constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.1f, 1.0f};
// The colour of a button that is not the screen's main choice (back, no, close, ...).
inline constexpr glm::vec4 kQuiet{0.3f, 0.35f, 0.45f, 1.0f};
// Label colours: dark ink for words over the pale sky of the 3D view, and a muted one for a
// secondary line on a dark panel.
inline constexpr glm::vec4 kSkyInk{0.08f, 0.1f, 0.16f, 1.0f};
inline constexpr glm::vec4 kMutedInk{0.7f, 0.76f, 0.86f, 1.0f};
// A button named after the operation it calls; `onClick` is its one listener.
GameObject& AddButton(Scene& scene, const std::string& name, const std::string& label,
                      glm::vec2 centre, glm::vec2 size, std::function<void()> onClick,
                      GameObject* parent = nullptr, glm::vec4 colour = kAccent);
GameObject& AddLabel(Scene& scene, const std::string& name, const std::string& text,
                     glm::vec2 centre, glm::vec2 size, int fontSize, GameObject* parent = nullptr);
// While the dialog is shown, a dimming shade covers the whole canvas behind it and takes every
// press that misses the dialog.
void MakeModal(GameObject& dialog);

}  // namespace gf::scenes
