#include "vehicle/CarBuilder.h"

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/WheelCollider.h"

namespace gf {

VehicleController& BuildCar(GameObject& root, const CarLayout& layout) {
    Scene& scene = root.scene();
    auto& rb = root.AddComponent<Rigidbody>();
    rb.mass = layout.tuning.mass;
    rb.drag = 0.05f;
    rb.angularDrag = 0.5f;
    // Low, about the height of the wheel hubs, so the car leans little and stays upright.
    rb.centerOfMass = {0.0f, layout.wheelRadius + 0.1f, 0.0f};

    // The root's origin is near ground level when the car rests; the body sits above the wheels.
    const float bodyBottom = layout.wheelRadius + layout.rideHeight * 0.5f;
    GameObject& body = scene.CreateObject("Body", &root);
    body.SetTag(layout.colliderTag);
    body.transform().localPosition = {0.0f, bodyBottom + layout.bodySize.y * 0.5f, 0.0f};
    body.AddComponent<BoxCollider>().size = layout.bodySize;

    auto wheel = [&](const char* name, float x, float z) -> WheelCollider& {
        GameObject& w = scene.CreateObject(name, &root);
        w.SetTag(layout.colliderTag);
        // Mounted so the suspension is half compressed at rest.
        w.transform().localPosition = {x, layout.wheelRadius + layout.rideHeight * 0.5f + 0.15f, z};
        auto& collider = w.AddComponent<WheelCollider>();
        collider.radius = layout.wheelRadius;
        collider.suspensionDistance = 0.3f;
        // Stiff enough to carry a quarter of the car at about half travel.
        collider.spring = layout.tuning.mass * 9.81f / 4.0f / 0.15f;
        collider.damper = collider.spring * 0.12f;
        return collider;
    };
    const float hx = layout.track * 0.5f, hz = layout.wheelbase * 0.5f;
    auto& controller = root.AddComponent<VehicleController>();
    controller.tuning = layout.tuning;
    controller.frontLeft = wheel("WheelFL", -hx, hz);
    controller.frontRight = wheel("WheelFR", hx, hz);
    controller.rearLeft = wheel("WheelRL", -hx, -hz);
    controller.rearRight = wheel("WheelRR", hx, -hz);
    return controller;
}

}  // namespace gf
