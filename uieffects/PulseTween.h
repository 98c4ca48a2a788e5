#pragma once

#include <functional>

namespace gf {
class Component;
}

namespace gf::uieffects {

// One half-cycle of a pulse: scales the component's object from its current scale by `factor`
// over `seconds` of real time with sine in-out easing, then calls `next` (if the component is
// still there). Returns the tween's id.
int ScalePulse(Component& owner, float factor, double seconds, std::function<void()> next);

}  // namespace gf::uieffects
