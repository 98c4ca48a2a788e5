/*
 * Starts one eased scale tween and chains a callback to its end, which lets two callers hand over
 * to each other.
 */
#include "uieffects/PulseTween.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "tween/TweenSystem.h"

namespace gf::uieffects {

int ScalePulse(Component& owner, float factor, double seconds, std::function<void()> next) {
    // The target is fixed here, as a multiple of the scale at the moment of the call.
    auto builder = owner.engine()
                       .tweens()
                       .Scale(owner.gameObject(), owner.transform().localScale * factor, seconds)
                       .setEase(Ease::InOutSine)
                       .setIgnoreTimeScale(true);
    // The callback may use the owner, so its token is tested first and a late completion does
    // nothing.
    if (next)
        builder.setOnComplete([alive = owner.AliveToken(), next = std::move(next)] {
            if (!alive.expired()) next();
        });
    return builder.id();
}

}  // namespace gf::uieffects
