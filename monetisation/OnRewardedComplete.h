#pragma once

#include "core/Component.h"

namespace gf::monetisation {

// Pays the free-cash reward: 100 cash once per pending free-cash request, however many reward
// notices arrive.
class OnRewardedComplete : public Component {
  public:
    static OnRewardedComplete* instance();
    void GiveReward();

  protected:
    void Awake() override;
};

}  // namespace gf::monetisation
