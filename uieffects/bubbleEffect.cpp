/*
 * Alternates two half-cycles that start each other on completion, with reciprocal factors so the
 * size does not creep.
 */
#include "uieffects/bubbleEffect.h"

#include "uieffects/PulseTween.h"

namespace gf::uieffects {

void bubbleEffect::bubbleEffect1() {
    ScalePulse(*this, 0.9f, 0.6, [this] { bubbleEffect2(); });
}

void bubbleEffect::bubbleEffect2() {
    ScalePulse(*this, 1.1111112f, 0.6, [this] { bubbleEffect1(); });
}  // 1 / 0.9

}  // namespace gf::uieffects
