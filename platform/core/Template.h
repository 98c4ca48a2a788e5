#pragma once

#include <functional>
#include <string>

namespace gf {

class GameObject;

// An object template (vehicle, rock, button): a builder that fills a fresh root object and its
// children. Scene::Instantiate makes copies of it.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace gf
