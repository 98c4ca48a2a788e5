/*
 * Enabling a rock starts its countdown, and switching it off makes it available to TornadoAI
 * again, which reuses inactive rocks only.
 */
#include "hazards/Rock.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "hazards/PlayerHealth.h"
#include "physics/PhysicsTypes.h"
#include "services/Log.h"

namespace gf::hazards {

void Rock::OnEnable() {
    StartCoroutine(Disable());
}

Sequence Rock::Disable() {
    co_await Wait(7.0);
    gameObject().SetActive(false);
}

void Rock::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // PlayerHealth may sit above the struck collider. The 20 points exceed the default health of
    // 10.
    if (PlayerHealth* health = collision.gameObject->GetComponentInParent<PlayerHealth>())
        health->TakeDamage(20.0f);
    engine().log().Info("Got It");
}

}  // namespace gf::hazards
