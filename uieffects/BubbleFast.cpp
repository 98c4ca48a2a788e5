/*
 * Two scale tweens start each other from their completion callbacks, so the pulse repeats until
 * OnDisable cancels it.
 */
#include "uieffects/BubbleFast.h"

#include "engine/Engine.h"
#include "tween/TweenSystem.h"
#include "uieffects/PulseTween.h"

namespace gf::uieffects {

void BubbleFast::bubbleEffect1() {
    id1 = ScalePulse(*this, 0.92f, 0.2, [this] { bubbleEffect2(); });
}

void BubbleFast::bubbleEffect2() {
    id2 = ScalePulse(*this, 1.0869565f, 0.2, [this] { bubbleEffect1(); });
}  // 1 / 0.92

void BubbleFast::OnDisable() {
    // Either half may be the one running, and one left alive would start the other again.
    engine().tweens().Cancel(id1);
    engine().tweens().Cancel(id2);
}

bool BubbleFast::pulsing() const {
    return engine().tweens().IsTweening(id1) || engine().tweens().IsTweening(id2);
}

}  // namespace gf::uieffects
