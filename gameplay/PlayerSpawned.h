#pragma once

#include <functional>
#include <vector>

namespace gf {
class GameObject;
}

namespace gf::gameplay {

// A multicast event with one argument, the spawned vehicle. Subscribers are called
// synchronously in the order they subscribed; each is known by an owner pointer.
class PlayerSpawned {
  public:
    using Handler = std::function<void(GameObject& player)>;

    void Subscribe(const void* owner, Handler handler);
    // Removes every handler of `owner`.
    void Unsubscribe(const void* owner);
    void Invoke(GameObject& player) const;
    std::size_t subscriberCount() const { return handlers_.size(); }

  private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace gf::gameplay
