#pragma once

#include "core/Component.h"

namespace gf::monetisation {

// The pause panel's ad hooks: each operation asks for its ad placement, then loads its scene (if
// any) by name in the background. No control of the game's scenes is bound to them; scripts may
// call them.
class PauseMenuScript : public Component {
  public:
    void PauseMenuPlay();
    void PauseMenu_HomePlay();
    void PauseMenu_RestartPlay();
    void Next_Scene();

    void Publish(ScriptFace& face) override;
};

}  // namespace gf::monetisation
