/*
 * Keeps drive and sound on the followed vehicle alone and lets a click choose another. Each Update
 * first switches every tagged vehicle on or off by comparing it with the camera's target, then
 * casts a ray from the pointer if a button is down.
 */
#include "drivetrain/VehicleChanger.h"

#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "view/Camera.h"

namespace gf::drivetrain {

void VehicleChanger::Update() {
    CameraDefault* orbit = scene().FindObjectOfType<CameraDefault>();
    if (!orbit) return;
    vehicles = scene().FindGameObjectsWithTag("Vehicle");
    for (GameObject* v : vehicles) {
        const bool followed = orbit->TargetLookAt.Get() == v;
        // Switching a car off makes its controller park it, so the vehicles left behind stand
        // braked.
        if (auto* car = v->GetComponent<CarController>()) car->SetEnabled(followed);
        if (auto* audio = v->GetComponent<AudioSource>()) audio->mute = !followed;
    }
    Input& in = engine().input();
    if (!in.pointerButtonDown(1) && !in.pointerButtonDown(2)) return;
    Camera* camera = scene().FindObjectOfType<Camera>();
    if (!camera) return;
    glm::vec3 origin, direction;
    camera->CanvasPointToRay(in.pointerPosition(), origin, direction);
    // A miss beyond 1000 units or in empty space leaves the target alone.
    if (!engine().physics().Raycast(origin, direction, 1000.0f, &hit) || !hit.collider) return;
    // The hit collider may sit on a child: the vehicle is the body it belongs to.
    GameObject* object = &hit.collider->gameObject();
    if (Rigidbody* body = hit.collider->attachedRigidbody()) object = &body->gameObject();
    // Other tagged objects are ignored; the loop above hands over drive and sound in the next
    // Update.
    if (object->CompareTag("Vehicle")) orbit->TargetLookAt = object;
}

}  // namespace gf::drivetrain
