#pragma once

#include "core/Component.h"
#include "sequences/Sequence.h"

namespace gf::gameplay {

// The first scene's only behaviour: 3 s of game time, then the main menu, loaded directly.
class Splash : public Component {
  protected:
    void Start() override;

  private:
    Sequence OpenMainMenu();
};

}  // namespace gf::gameplay
