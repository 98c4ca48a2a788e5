#pragma once

#include "core/Component.h"
#include "sequences/Sequence.h"

namespace gf::hazards {

// A pooled rock: back to the pool 7 s after each throw; hurts the vehicle on every contact.
class Rock : public Component {
  protected:
    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    Sequence Disable();
};

}  // namespace gf::hazards
