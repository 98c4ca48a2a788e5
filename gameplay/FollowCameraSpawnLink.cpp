/*
 * Points the follow camera at each newly spawned vehicle. While enabled it listens to
 * GameManager::OnPLayerSPawned; Adopt then hands over the vehicle with its body and cameras,
 * places the follow camera, and applies the vehicle's configuration if it carries one.
 */
#include "gameplay/FollowCameraSpawnLink.h"

#include "core/Scene.h"
#include "gameplay/GameManager.h"
#include "physics/Rigidbody.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/FixedCamera.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/WheelCamera.h"

namespace gf::gameplay {

void FollowCameraSpawnLink::OnEnable() {
    // The handler captures this, so OnDisable has to remove it before the component goes away.
    GameManager::OnPLayerSPawned.Subscribe(this, [this](GameObject& vehicle) { Adopt(vehicle); });
}

void FollowCameraSpawnLink::OnDisable() {
    GameManager::OnPLayerSPawned.Unsubscribe(this);
}

void FollowCameraSpawnLink::Adopt(GameObject& vehicle) {
    FollowCamera* camera = gameObject().GetComponent<FollowCamera>();
    if (!camera) return;
    camera->playerCar = &vehicle;
    camera->playerRigid = vehicle.GetComponent<Rigidbody>();
    camera->hoodCamera = vehicle.GetComponentInChildren<HoodCamera>();
    camera->wheelCamera = vehicle.GetComponentInChildren<WheelCamera>();
    // Searched for in the whole scene, unlike the hood and wheel cameras, which belong to the
    // vehicle.
    camera->fixedCamera = scene().FindObjectOfType<FixedCamera>();
    // At the vehicle, looking its way and pitched 10° down.
    const Transform& t = vehicle.transform();
    camera->Place(t.position(),
                  t.rotation() * glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
    if (auto* config = vehicle.GetComponent<CameraConfiguration>())
        camera->ApplyConfiguration(*config);
}

}  // namespace gf::gameplay
