#include "ui/CanvasQuery.h"

#include <algorithm>

#include "core/Scene.h"
#include "ui/Button.h"
#include "ui/CanvasRect.h"

namespace gf {

Button* ButtonAt(Scene& scene, const glm::vec2& canvasPoint) {
    Button* hit = nullptr;
    for (const auto& object : scene.objects()) {
        if (object->IsDestroyPending() || !object->activeInHierarchy()) continue;
        auto* button = object->GetComponent<Button>();
        auto* rect = object->GetComponent<CanvasRect>();
        if (button && rect && button->isActiveAndEnabled() && rect->Contains(canvasPoint))
            hit = button;
    }
    return hit;
}

CanvasMapping CanvasMapping::ForWindow(int width, int height) {
    CanvasMapping m;
    m.scale = std::min(static_cast<float>(width) / CanvasRect::kReferenceWidth,
                       static_cast<float>(height) / CanvasRect::kReferenceHeight);
    m.offset = {(static_cast<float>(width) - CanvasRect::kReferenceWidth * m.scale) * 0.5f,
                (static_cast<float>(height) - CanvasRect::kReferenceHeight * m.scale) * 0.5f};
    return m;
}

}  // namespace gf
