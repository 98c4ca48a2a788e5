#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace gf {
class GameObject;
class Scene;
}  // namespace gf

namespace gf::frontend {
class CashText;
class GameSettingsManager;
}  // namespace gf::frontend

namespace gf::scenes {

// A dialog: an inactive modal group named `name` (it dims the whole canvas behind it) whose first
// child, `name`.Panel, is the panel that pops in; returns the panel for its contents.
GameObject& AddDialog(Scene& scene, const std::string& name, const std::string& title,
                      glm::vec2 size);

// A button action that calls an operation of the scene's shared-dialog handler.
std::function<void()> Shared(void (frontend::CashText::*operation)());

// The settings screen's controller, on an object of its own outside the hidden dialog, so the
// saved settings apply when the scene starts. A scene that needs it to start before some other
// component calls this first; the shared dialogs then use that one.
frontend::GameSettingsManager& AddSettingsManager(Scene& scene);
// The settings screen's graphics level stepper (`SetGfxLeft`, `gfxText`, `SetGfxRight`) at
// height `y` of `panel`, wired to `manager`.
void AddGraphicsStepper(Scene& scene, frontend::GameSettingsManager& manager, GameObject& panel,
                        float y);

// The shared dialogs of a front-end scene (exit, settings, free-cash offer) and their handler.
frontend::CashText& BuildSharedDialogs(Scene& scene);

}  // namespace gf::scenes
