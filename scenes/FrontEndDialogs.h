#pragma once

#include <functional>
#include <string>

#include "core/Scene.h"

namespace gf::frontend {
class CashText;
}

namespace gf::scenes {

// A dialog: an inactive modal group named `name` (it dims the whole canvas behind it) whose first
// child, `name`.Panel, is the panel that pops in; returns the panel for its contents.
GameObject& AddDialog(Scene& scene, const std::string& name, const std::string& title,
                      glm::vec2 size);

// A button action that calls an operation of the scene's shared-dialog handler.
std::function<void()> Shared(void (frontend::CashText::*operation)());

// The shared dialogs of a front-end scene (exit, settings, free-cash offer) and their handler.
frontend::CashText& BuildSharedDialogs(Scene& scene);

}  // namespace gf::scenes
