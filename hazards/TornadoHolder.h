#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf::hazards {

// Spins the tornado's four visual layers about world up around the holder, in game time.
class TornadoHolder : public Component {
  public:
    std::vector<Ref<GameObject>> rotationObjects;  // funnel, cloud, cone, shards
    std::vector<float> speeds;                     // degrees per second

  protected:
    void Update() override;

  private:
    void RotateMe(int id) { Spin(id); }
    void RotateCloud(int id) { Spin(id); }
    void RotateCone(int id) { Spin(id); }
    void RotateShards(int id) { Spin(id); }
    void Spin(int id);

    bool truth = false;
};

}  // namespace gf::hazards
