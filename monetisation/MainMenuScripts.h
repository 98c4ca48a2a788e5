#pragma once

#include "core/Component.h"

namespace gf::monetisation {

// The main menu's ad hook: each operation asks for its ad placement, then loads its scene (if any)
// by name in the background. No control of the game's scenes is bound to them; scripts may call
// them.
class MainMenuScripts : public Component {
  public:
    void MainMenuPlay();

    void Publish(ScriptFace& face) override;
};

}  // namespace gf::monetisation
