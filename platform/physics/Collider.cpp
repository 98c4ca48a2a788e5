/*
 * Keeps the physics world informed of which colliders are enabled and when their shapes change.
 */
#include "physics/Collider.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace gf {

Rigidbody* Collider::attachedRigidbody() const {
    return FindAttachedRigidbody(transform());
}

void Collider::MarkShapeChanged() {
    // A disabled collider has been removed from the world, so there is nothing to update.
    if (isActiveAndEnabled()) engine().physics().ShapeChanged(*this);
}

void Collider::OnEnable() {
    engine().physics().Add(*this);
}
void Collider::OnDisable() {
    engine().physics().Remove(*this);
}

}  // namespace gf
