/*
 * Pure curve functions that turn a tween's progress into a blend fraction or a punch offset.
 */
#include "tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::Spring: {
            if (t >= 1.0f) return 1.0f;
            // Overshoots and settles, like a spring released toward the end value.
            float s = std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t;
            return s * (1.0f + 1.2f * (1.0f - t));
        }
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    }
    return t;
}

// With 2 swings and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75 gives -1 * 0.5 *
// 0.25 = -0.125. A vibrato below 1 counts as one swing.
float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    const float swings = static_cast<float>(std::max(1, vibrato));
    float wave = std::sin(t * swings * pi);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return wave * (1.0f - t);
}

}  // namespace gf
