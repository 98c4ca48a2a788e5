#include "gameplay/PlayerSpawned.h"

#include <algorithm>

namespace gf::gameplay {

void PlayerSpawned::Subscribe(const void* owner, Handler handler) {
    handlers_.emplace_back(owner, std::move(handler));
}

void PlayerSpawned::Unsubscribe(const void* owner) {
    std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
}

void PlayerSpawned::Invoke(GameObject& player) const {
    // A handler may subscribe or unsubscribe; call the ones present now.
    const auto handlers = handlers_;
    for (const auto& [owner, handler] : handlers) handler(player);
}

}  // namespace gf::gameplay
