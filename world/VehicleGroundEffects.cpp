/*
 * Keeps a blob shadow under the spawned vehicle and turns its rear wheels' movement into ground
 * quads. The spawn event leads to Adopt, which rebuilds the track list, so only the latest vehicle
 * adopted leaves marks. LateUpdate then follows each listed wheel and adds quads to the
 * GroundMarks on this object, doing nothing if there is none.
 */
#include "world/VehicleGroundEffects.h"

#include "core/GameObject.h"
#include "gameplay/GameManager.h"
#include "physics/WheelCollider.h"
#include "view/BlobShadow.h"
#include "view/GroundMarks.h"

namespace gf::world {

void VehicleGroundEffects::OnEnable() {
    gameplay::GameManager::OnPLayerSPawned.Subscribe(this, [this](GameObject& v) { Adopt(v); });
}

void VehicleGroundEffects::OnDisable() {
    gameplay::GameManager::OnPLayerSPawned.Unsubscribe(this);
}

void VehicleGroundEffects::Adopt(GameObject& vehicle) {
    if (!vehicle.GetComponent<BlobShadow>())
        vehicle.AddComponent<BlobShadow>().radius = shadowRadius;
    tracks_.clear();
    for (WheelCollider* wheel : vehicle.GetComponentsInChildren<WheelCollider>()) {
        // The rear wheels: the front ones run in nearly the same lines.
        if (wheel->transform().localPosition.z < 0.0f) tracks_.push_back({wheel, {}, false});
    }
}

void VehicleGroundEffects::LateUpdate() {
    GroundMarks* marks = gameObject().GetComponent<GroundMarks>();
    if (!marks) return;
    for (Track& t : tracks_) {
        WheelCollider* wheel = t.wheel.Get();
        if (!wheel || !wheel->isGrounded()) {
            // Leaving the ground ends the streak, so landing starts afresh instead of drawing a
            // quad across the gap.
            t.laying = false;
            continue;
        }
        glm::vec3 centre;
        glm::quat turn;
        wheel->GetWorldPose(centre, turn);
        const glm::vec2 at(centre.x, centre.z);
        if (!t.laying) {
            t.last = at;
            t.laying = true;
            continue;
        }
        const glm::vec2 step = at - t.last;
        const float length = glm::length(step);
        // `last` stays put here, so short frame steps add up until they reach 0.9 units; this also
        // keeps the division below away from zero.
        if (length < kMarkLength) continue;
        if (length < kMarkLength * 6.0f) {  // a jump (a placed vehicle) leaves no streak
            const glm::vec2 side = glm::vec2(-step.y, step.x) / length * (trackWidth * 0.5f);
            GroundQuad q;
            q.corners = {t.last - side, t.last + side, at + side, at - side};
            q.colour = trackColour;
            marks->Add(q);
        }
        // Moves on even after a jump of 5.4 units or more, so the next mark starts from the new
        // place.
        t.last = at;
    }
}

}  // namespace gf::world
