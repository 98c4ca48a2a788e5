#include "ui/Button.h"

namespace gf {

bool Button::Click() {
    if (!CanClick()) return false;
    // A listener may load a scene or add listeners; run the ones present now.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener();
    return true;
}

}  // namespace gf
