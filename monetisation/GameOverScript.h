#pragma once

#include "core/Component.h"

namespace gf::monetisation {

// The results screen's ad hooks: each operation asks for its ad placement, then loads its scene (if
// any) by name in the background. No control of the game's scenes is bound to them; scripts may
// call them.
class GameOverScript : public Component {
  public:
    void GOHome();
    void GO_NextPlay();
    void GO_RestartPlay();

    void Publish(ScriptFace& face) override;
};

}  // namespace gf::monetisation
