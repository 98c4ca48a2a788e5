#pragma once

#include <glm/glm.hpp>

namespace gf {

class Button;
class Scene;

// The button under a canvas point: the last drawn (topmost) active one whose rect holds it,
// interactable or not.
Button* ButtonAt(Scene& scene, const glm::vec2& canvasPoint);

// Maps between window pixels and the 1280 x 720 canvas, which is scaled to fit and centred.
struct CanvasMapping {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};

    static CanvasMapping ForWindow(int width, int height);
    glm::vec2 ToWindow(const glm::vec2& canvas) const { return offset + canvas * scale; }
    glm::vec2 ToCanvas(const glm::vec2& window) const { return (window - offset) / scale; }
};

}  // namespace gf
