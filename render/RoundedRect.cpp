#include "render/RoundedRect.h"

#include <algorithm>
#include <cmath>

namespace gf::render {

namespace {

void AddRect(std::vector<glm::vec2>& out, glm::vec2 a, glm::vec2 b) {
    if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) return;  // a band the corners left no room for
    out.insert(out.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
}

}  // namespace

std::vector<glm::vec2> RoundedRectTriangles(glm::vec2 min, glm::vec2 max, float radius) {
    std::vector<glm::vec2> out;
    const float r = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    AddRect(out, {min.x + r, min.y}, {max.x - r, max.y});
    if (r <= 0.0f) return out;
    AddRect(out, {min.x, min.y + r}, {min.x + r, max.y - r});
    AddRect(out, {max.x - r, min.y + r}, {max.x, max.y - r});
    // About one segment per 2.5 pixels of radius keeps the arc within half a pixel.
    const int segments = std::clamp(static_cast<int>(std::ceil(r * 0.4f)), 2, 8);
    const glm::vec2 centres[] = {{min.x + r, min.y + r},
                                 {max.x - r, min.y + r},
                                 {max.x - r, max.y - r},
                                 {min.x + r, max.y - r}};
    constexpr float kQuarter = 1.5707963f;
    for (int corner = 0; corner < 4; ++corner) {
        // Screen y points down: from the left (pi) through the top (3 pi / 2) and on round.
        const float start = kQuarter * static_cast<float>(2 + corner);
        auto at = [&](int i) {
            const float a = start + kQuarter * static_cast<float>(i) / static_cast<float>(segments);
            return centres[corner] + r * glm::vec2(std::cos(a), std::sin(a));
        };
        for (int i = 0; i < segments; ++i)
            out.insert(out.end(), {centres[corner], at(i), at(i + 1)});
    }
    return out;
}

}  // namespace gf::render
