/*
 * Runs an endlessly repeating growth tween, and offers a single 0.6 s enlargement that starts the
 * same growth from the scale it has reached.
 */
#include "uieffects/bubbleEffectBig.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "tween/TweenSystem.h"
#include "uieffects/PulseTween.h"

namespace gf::uieffects {

void bubbleEffectBig::bubbleEffect1() {
    engine()
        .tweens()
        .Scale(gameObject(), transform().localScale * 1.3f, 1.0)
        .setEase(Ease::InOutSine)
        .setIgnoreTimeScale(true)
        .setRepeat(-1);
}

void bubbleEffectBig::bubbleEffect2() {
    ScalePulse(*this, 1.2820513f, 0.6, [this] { bubbleEffect1(); });
}  // 1 / 0.78

}  // namespace gf::uieffects
