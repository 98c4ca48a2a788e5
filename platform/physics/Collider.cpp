#include "physics/Collider.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace gf {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

void Collider::MarkShapeChanged() {
    if (isActiveAndEnabled()) engine().physics().ShapeChanged(*this);
}

void Collider::OnEnable() { engine().physics().Add(*this); }
void Collider::OnDisable() { engine().physics().Remove(*this); }

}  // namespace gf
