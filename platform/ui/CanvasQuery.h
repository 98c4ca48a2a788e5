#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gf {

class Button;
class GameObject;
class Scene;

// The widgets of a scene in the order they are drawn, bottom first: the active objects with a
// canvas rect, in creation order.
std::vector<GameObject*> DrawnWidgets(const Scene& scene);

// Whether a canvas point lies on the 1280 x 720 canvas (edges included).
bool OnCanvas(const glm::vec2& canvasPoint);

// What a press at a canvas point reaches: the topmost drawn widget that takes the pointer there,
// and the button it belongs to (its own, or its nearest ancestor's: a widget inside a button
// presses the button). Shown images, buttons and sliders take the pointer inside their box, a
// modal shade anywhere on the canvas; text labels let it through. Nothing off the canvas.
struct PointerTarget {
    GameObject* widget = nullptr;
    Button* button = nullptr;  // null when the widget swallows the press
};
PointerTarget PointerTargetAt(const Scene& scene, const glm::vec2& canvasPoint);

// The button a press at a canvas point reaches, interactable or not; null when none does.
Button* ButtonAt(const Scene& scene, const glm::vec2& canvasPoint);

// What takes a press at the centre of `widget` instead of it (or one of its children); null when
// the press reaches it, or when its centre is off the canvas.
GameObject* CoveringWidget(const Scene& scene, const GameObject& widget);

// Maps between window pixels and the 1280 x 720 canvas, which is scaled to fit and centred.
struct CanvasMapping {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};

    static CanvasMapping ForWindow(int width, int height);
    glm::vec2 ToWindow(const glm::vec2& canvas) const { return offset + canvas * scale; }
    glm::vec2 ToCanvas(const glm::vec2& window) const { return (window - offset) / scale; }
};

}  // namespace gf
