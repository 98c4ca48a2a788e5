/*
 * Answers what the pointer reaches on a canvas and how the canvas fits a window. DrawnWidgets
 * gives the drawing order, and the queries walk it backwards so that the topmost widget is tried
 * first. TakesPointer decides whether a widget stops the press, and OwningButton then finds the
 * button that receives it. Layout comes from CanvasBox::Of.
 */
#include "ui/CanvasQuery.h"

#include <algorithm>

#include "core/Scene.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasRect.h"
#include "ui/Image.h"
#include "ui/ModalShade.h"
#include "ui/Slider.h"

namespace gf {

namespace {

template <class T>
bool Shown(const GameObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->isActiveAndEnabled();
}

// The shade is tested first because it takes the pointer even outside its object's box. A fully
// transparent image lets the press through unless the object also has a shown button or slider.
bool TakesPointer(const GameObject& object, const glm::vec2& point) {
    if (Shown<ModalShade>(object)) return true;
    const Image* image = object.GetComponent<Image>();
    const bool drawn = Shown<Button>(object) || Shown<Slider>(object) ||
                       (image && image->isActiveAndEnabled() && image->color.w > 0.0f);
    return drawn && CanvasBox::Of(object).Contains(point);
}

// The search starts at the widget itself and passes over disabled buttons, so an enabled one
// further up can still be found.
Button* OwningButton(GameObject& widget) {
    for (Transform* t = &widget.transform(); t; t = t->parent())
        if (auto* button = t->gameObject().GetComponent<Button>();
            button && button->isActiveAndEnabled())
            return button;
    return nullptr;
}

bool IsSelfOrInside(const GameObject& object, const GameObject& widget) {
    return &object == &widget || object.transform().IsChildOf(widget.transform());
}

}  // namespace

std::vector<GameObject*> DrawnWidgets(const Scene& scene) {
    // The scene's type lookup is kept between frames, unlike a scan of every object.
    std::vector<GameObject*> widgets;
    for (CanvasRect* rect : scene.FindObjectsOfType<CanvasRect>()) {
        GameObject* object = &rect->gameObject();
        // Comparing with the last entry keeps an object with two adjacent rects from being listed
        // twice.
        if (!rect->IsDestroyPending() && (widgets.empty() || widgets.back() != object))
            widgets.push_back(object);
    }
    return widgets;
}

bool OnCanvas(const glm::vec2& p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= CanvasRect::kReferenceWidth &&
           p.y <= CanvasRect::kReferenceHeight;
}

PointerTarget PointerTargetAt(const Scene& scene, const glm::vec2& canvasPoint) {
    if (!OnCanvas(canvasPoint)) return {};
    const std::vector<GameObject*> widgets = DrawnWidgets(scene);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (TakesPointer(**it, canvasPoint)) return {*it, OwningButton(**it)};
    return {};
}

Button* ButtonAt(const Scene& scene, const glm::vec2& canvasPoint) {
    return PointerTargetAt(scene, canvasPoint).button;
}

// Only widgets drawn after `widget` can cover it, so the walk stops on reaching it. If the first
// taker is a child of `widget`, the press counts as reaching it and the result is null.
GameObject* CoveringWidget(const Scene& scene, const GameObject& widget) {
    const glm::vec2 centre = CanvasBox::Of(widget).centre;
    if (!OnCanvas(centre)) return nullptr;
    const std::vector<GameObject*> widgets = DrawnWidgets(scene);
    for (auto it = widgets.rbegin(); it != widgets.rend() && *it != &widget; ++it)
        if (TakesPointer(**it, centre)) return IsSelfOrInside(**it, widget) ? nullptr : *it;
    return nullptr;
}

CanvasMapping CanvasMapping::ForWindow(int width, int height) {
    CanvasMapping m;
    // The smaller ratio fits both sides: a 1920 x 1200 window gives min(1.5, 1.67) = 1.5, and the
    // 120 pixels left over in height become an offset of 60 above and below.
    m.scale = std::min(static_cast<float>(width) / CanvasRect::kReferenceWidth,
                       static_cast<float>(height) / CanvasRect::kReferenceHeight);
    m.offset = {(static_cast<float>(width) - CanvasRect::kReferenceWidth * m.scale) * 0.5f,
                (static_cast<float>(height) - CanvasRect::kReferenceHeight * m.scale) * 0.5f};
    return m;
}

}  // namespace gf
