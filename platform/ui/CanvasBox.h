#pragma once

#include <glm/glm.hpp>

namespace gf {

class GameObject;

// Where a widget is drawn on the 1280 x 720 canvas, as its parent chain places it.
struct CanvasBox {
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};   // the rect's size times the scale, never negative
    glm::vec2 scale{1.0f};  // the local scales multiplied along the chain
    float turn = 0.0f;      // radians about the view axis, as the object's rotation gives it

    // The one layout of the canvas, shared by drawing, the pointer and scripts. Each object of the
    // chain sits at its rect's position plus its own (x, y) position, relative to its parent's
    // centre, scaled and turned with the parent about that centre. An object without a rect is a
    // group whose centre is where it sits (the canvas origin for a root at 0).
    static CanvasBox Of(const GameObject& object);

    // A canvas point in this box's own units: relative to its centre, before its scale and turn.
    glm::vec2 ToLocal(const glm::vec2& canvasPoint) const;
    // The canvas point of a point given in this box's own units.
    glm::vec2 ToCanvas(const glm::vec2& localPoint) const;
    // Edges included.
    bool Contains(const glm::vec2& canvasPoint) const;
};

}  // namespace gf
