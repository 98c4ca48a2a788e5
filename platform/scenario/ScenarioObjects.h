#pragma once

#include <string_view>

namespace gf {

class GameObject;
class Scene;

// How scripts name objects: NAME is the first object of that name, NAME#K the K-th (from 1) of
// a repeated name, counted in creation order over active and inactive objects alike.
class ScenarioObjects {
  public:
    // Null when there is no such object, or it is inactive and `includeInactive` is false.
    static GameObject* Find(const Scene& scene, std::string_view name, bool includeInactive);
};

}  // namespace gf
