/*
 * Works out where a widget lies on the canvas by composing positions, scales and turns from the
 * root down. Of recurses to the parent first and places the object through the parent's ToCanvas,
 * with RowSlot supplying x for children of a CanvasRow. ToLocal reverses ToCanvas, and Contains
 * tests a point after undoing the turn.
 */
#include "ui/CanvasBox.h"

#include <cmath>

#include "core/GameObject.h"
#include "ui/CanvasRect.h"
#include "ui/CanvasRow.h"

namespace gf {

namespace {

// Canvas y points down, so a turn that is counter-clockwise about +z looks clockwise.
glm::vec2 Turned(const glm::vec2& v, float turn) {
    // A quarter turn (pi / 2) takes (1, 0) to (0, -1), which is up on the canvas.
    const float c = std::cos(-turn), s = std::sin(-turn);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Exact for a rotation about z alone; the x and y parts are ignored.
float TurnOf(const glm::quat& q) {
    return 2.0f * std::atan2(q.z, q.w);
}

// The centre's x of `child` in its parent's row: the active children's widths end to end,
// `gap` apart, centred on the row.
float RowSlot(const Transform& row, const GameObject& child, float gap) {
    // Widths 100 and 60 with a gap of 20 total 180, so the centres are 50 - 90 = -40 and 150 - 90
    // = 60. Siblings that are inactive or have no rect take neither width nor gap.
    float total = 0.0f, slot = 0.0f;
    bool first = true;
    for (const Transform* t : row.children()) {
        const GameObject& sibling = t->gameObject();
        const CanvasRect* rect = sibling.GetComponent<CanvasRect>();
        if (!sibling.activeSelf() || !rect) continue;
        if (!first) total += gap;
        first = false;
        if (&sibling == &child) slot = total + rect->size.x * 0.5f;
        total += rect->size.x;
    }
    return slot - total * 0.5f;
}

}  // namespace

CanvasBox CanvasBox::Of(const GameObject& object) {
    const Transform& t = object.transform();
    const CanvasBox parent = t.parent() ? Of(t.parent()->gameObject()) : CanvasBox{};
    const CanvasRect* rect = object.GetComponent<CanvasRect>();
    glm::vec2 local =
        (rect ? rect->position : glm::vec2(0.0f)) + glm::vec2(t.localPosition.x, t.localPosition.y);
    // The slot replaces the rect's x, but the object's own x offset is still added, so moving it
    // locally still shows.
    if (const CanvasRow* row =
            t.parent() ? t.parent()->gameObject().GetComponent<CanvasRow>() : nullptr;
        row && rect && object.activeSelf())
        local.x = RowSlot(*t.parent(), object, row->gap) + t.localPosition.x;
    CanvasBox box;
    box.centre = parent.ToCanvas(local);
    box.scale = parent.scale * glm::vec2(t.localScale.x, t.localScale.y);
    box.turn = parent.turn + TurnOf(t.localRotation);
    box.size = rect ? glm::abs(rect->size * box.scale) : glm::vec2(0.0f);
    return box;
}

glm::vec2 CanvasBox::ToCanvas(const glm::vec2& localPoint) const {
    return centre + Turned(localPoint * scale, turn);
}

glm::vec2 CanvasBox::ToLocal(const glm::vec2& canvasPoint) const {
    const glm::vec2 v = Turned(canvasPoint - centre, -turn);
    // An axis scaled to zero has no inverse, so it gives 0 instead of dividing.
    return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f};
}

bool CanvasBox::Contains(const glm::vec2& canvasPoint) const {
    // Only the turn is undone, because `size` already includes the scale.
    const glm::vec2 v = glm::abs(Turned(canvasPoint - centre, -turn));
    return v.x <= size.x * 0.5f && v.y <= size.y * 0.5f;
}

}  // namespace gf
