#include "scenes/VehicleTemplates.h"

#include <string>

#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "hazards/PlayerHealth.h"
#include "physics/WheelCollider.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/EngineAudio.h"
#include "vehicle/WheelVisual.h"
#include "view/MeshRenderer.h"

namespace gf::scenes {

namespace {

struct VehicleLook {
    std::string name;
    CarLayout layout;
    glm::vec4 paint;
    glm::vec3 cabinSize;
    float cabinShift;  // along the car, metres (+ toward the front)
    float cameraDistance;
    float cameraHeight;
    float health;  // a rock takes 20, the tornado's core 100 a frame
};

void AddBox(GameObject& parent, const std::string& name, glm::vec3 size, glm::vec3 at,
            glm::vec4 colour) {
    GameObject& part = parent.scene().CreateObject(name, &parent);
    part.transform().localPosition = at;
    auto& mesh = part.AddComponent<MeshRenderer>();
    mesh.primitive = Primitive::Box;
    mesh.size = size;
    mesh.color = colour;
}

void Build(GameObject& root, const VehicleLook& look) {
    VehicleController& controller = BuildCar(root, look.layout);
    GameObject* body = root.transform().FindChild("Body")
                           ? &root.transform().FindChild("Body")->gameObject()
                           : nullptr;
    if (body) {
        auto& mesh = body->AddComponent<MeshRenderer>();
        mesh.size = look.layout.bodySize;
        mesh.color = look.paint;
        const glm::vec3 cabinAt{0.0f, (look.layout.bodySize.y + look.cabinSize.y) * 0.5f,
                                look.cabinShift};
        AddBox(*body, "Cabin", look.cabinSize, cabinAt, {0.15f, 0.2f, 0.28f, 1.0f});
        AddBox(*body, "Lights", {look.layout.bodySize.x * 0.8f, 0.15f, 0.05f},
               {0.0f, 0.1f, look.layout.bodySize.z * 0.5f}, {1.0f, 0.95f, 0.7f, 1.0f});
    }
    for (WheelCollider* collider : {controller.frontLeft.Get(), controller.frontRight.Get(),
                                    controller.rearLeft.Get(), controller.rearRight.Get()}) {
        GameObject& wheel =
            root.scene().CreateObject(collider->gameObject().name() + "Mesh", &root);
        wheel.AddComponent<WheelVisual>().wheel = collider;
        auto& mesh = wheel.AddComponent<MeshRenderer>();
        mesh.primitive = Primitive::Cylinder;
        const float d = collider->radius * 2.0f;
        mesh.size = {d, 0.3f, d};
        mesh.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));  // axle along x
        mesh.color = {0.08f, 0.08f, 0.08f, 1.0f};
    }
    root.AddComponent<hazards::PlayerHealth>().startingHealth = look.health;
    auto& hum = root.AddComponent<AudioSource>();
    hum.clip = "engine";
    hum.loop = true;
    hum.volume = 0.3f;
    hum.playOnAwake = true;
    root.AddComponent<EngineAudio>();
    auto& camera = root.AddComponent<CameraConfiguration>();
    camera.distance = look.cameraDistance;
    camera.height = look.cameraHeight;
}

VehicleLook Look(std::string name, glm::vec4 paint, glm::vec3 body, float wheelRadius, float track,
                 float wheelbase, VehicleTuning tuning, glm::vec3 cabin, float cabinShift,
                 float camDistance, float camHeight, float health) {
    VehicleLook look;
    look.name = std::move(name);
    look.paint = paint;
    look.layout.bodySize = body;
    look.layout.wheelRadius = wheelRadius;
    look.layout.track = track;
    look.layout.wheelbase = wheelbase;
    look.layout.tuning = tuning;
    look.layout.colliderTag = "Player";
    look.cabinSize = cabin;
    look.cabinShift = cabinShift;
    look.cameraDistance = camDistance;
    look.cameraHeight = camHeight;
    look.health = health;
    return look;
}

std::vector<VehicleLook> Looks() {
    //                 mass  motor brake top   grip lock  rwd   fwd
    const VehicleTuning pickup{1500, 1700, 3200, 34, 1.15f, 32, true, false};
    const VehicleTuning rally{1100, 1400, 2800, 40, 1.35f, 36, true, true};
    const VehicleTuning muscle{1400, 2300, 3000, 46, 1.1f, 30, true, false};
    const VehicleTuning jeep{1800, 1500, 3600, 32, 1.45f, 34, true, true};
    const VehicleTuning monster{2400, 2600, 4200, 36, 1.3f, 30, true, true};
    return {
        Look("Pickup", {0.78f, 0.12f, 0.1f, 1}, {1.9f, 0.9f, 4.6f}, 0.4f, 1.65f, 2.9f, pickup,
             {1.7f, 0.8f, 1.6f}, 0.6f, 9.5f, 3.6f, 100),
        Look("Rally", {0.1f, 0.35f, 0.85f, 1}, {1.75f, 0.75f, 3.9f}, 0.34f, 1.55f, 2.45f, rally,
             {1.5f, 0.6f, 1.8f}, -0.2f, 8.5f, 3.2f, 90),
        Look("Muscle", {0.95f, 0.75f, 0.1f, 1}, {1.95f, 0.7f, 4.8f}, 0.38f, 1.7f, 2.9f, muscle,
             {1.6f, 0.55f, 1.7f}, -0.5f, 9.5f, 3.2f, 100),
        Look("Jeep", {0.2f, 0.5f, 0.2f, 1}, {1.9f, 1.1f, 4.0f}, 0.45f, 1.7f, 2.5f, jeep,
             {1.8f, 0.9f, 2.0f}, -0.3f, 9.5f, 3.8f, 130),
        Look("Monster", {0.55f, 0.15f, 0.7f, 1}, {2.3f, 1.0f, 4.4f}, 0.75f, 2.3f, 2.9f, monster,
             {1.9f, 0.9f, 1.8f}, -0.3f, 12.0f, 5.0f, 150),
    };
}

void BuildDisplay(GameObject& root, const VehicleLook& look) {
    const CarLayout& l = look.layout;
    const float bodyY = l.wheelRadius + l.rideHeight * 0.5f + l.bodySize.y * 0.5f;
    GameObject& body = root.scene().CreateObject("Body", &root);
    body.transform().localPosition = {0, bodyY, 0};
    auto& mesh = body.AddComponent<MeshRenderer>();
    mesh.size = l.bodySize;
    mesh.color = look.paint;
    AddBox(body, "Cabin", look.cabinSize,
           {0.0f, (l.bodySize.y + look.cabinSize.y) * 0.5f, look.cabinShift},
           {0.15f, 0.2f, 0.28f, 1.0f});
    const float hx = l.track * 0.5f, hz = l.wheelbase * 0.5f;
    for (const glm::vec2 at :
         {glm::vec2(-hx, hz), glm::vec2(hx, hz), glm::vec2(-hx, -hz), glm::vec2(hx, -hz)}) {
        GameObject& wheel = root.scene().CreateObject("Wheel", &root);
        wheel.transform().localPosition = {at.x, l.wheelRadius, at.y};
        auto& w = wheel.AddComponent<MeshRenderer>();
        w.primitive = Primitive::Cylinder;
        w.size = {l.wheelRadius * 2.0f, 0.3f, l.wheelRadius * 2.0f};
        w.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        w.color = {0.08f, 0.08f, 0.08f, 1.0f};
    }
}

}  // namespace

std::vector<Template> VehicleDisplayModels() {
    std::vector<Template> out;
    for (const VehicleLook& look : Looks())
        out.push_back({look.name, [look](GameObject& root) { BuildDisplay(root, look); }});
    return out;
}

std::vector<Template> VehicleTemplates() {
    std::vector<Template> out;
    for (const VehicleLook& look : Looks())
        out.push_back({look.name, [look](GameObject& root) { Build(root, look); }});
    return out;
}

}  // namespace gf::scenes
