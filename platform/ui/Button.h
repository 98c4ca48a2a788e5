#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"

namespace gf {

// A clickable button. A click reaches the listeners only while the button is interactable,
// enabled and on an active object; listeners run in the order they were added.
class Button : public Component {
  public:
    bool interactable = true;
    std::string label;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    bool CanClick() const { return interactable && isActiveAndEnabled(); }

    // Returns true when the click was delivered.
    bool Click();

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace gf
