/*
 * Keeps the joint registered with the physics world while it is enabled.
 */
#include "physics/Joint.h"

#include "engine/Engine.h"
#include "physics/PhysicsWorld.h"

namespace gf {

void Joint::OnEnable() {
    engine().physics().Add(*this);
}
void Joint::OnDisable() {
    engine().physics().Remove(*this);
}

}  // namespace gf
