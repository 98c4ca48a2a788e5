/*
 * Derives world poses by walking up the parent chain and turns world values back into local ones
 * when they are set. Only the local position, rotation and scale are stored, so moving a parent
 * moves its children without touching them. Links are kept on both sides, in the child's parent
 * pointer and the parent's child list, and re-parenting updates the two together.
 */
#include "core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/GameObject.h"

namespace gf {

glm::mat4 Transform::localToWorld() const {
    // Read right to left: a point is scaled, then rotated, then moved into the parent's space.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // Undoes the parent's turn: under a parent at 90 degrees, a world turn of 120 about the same
    // axis is stored as 30.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    localRotation = glm::normalize(localRotation);
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axis; the world case multiplies on
        // the left.
        localRotation = glm::normalize(localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: from (1,0,0), 90 degrees about y around the origin gives
    // (0,0,-1).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at this position gives no direction to normalize, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before detaching, because world values change with the parent chain.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 3 under a parent of scale 2 is stored as 1.5.
        localScale = scale / glm::max(ps, glm::vec3(1e-6f));
    }
    owner_.OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Keeps the order of the remaining siblings, which GetChild indexes.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so each counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace gf
