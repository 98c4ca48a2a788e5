/*
 * Steers the player's car along a circle around a moving tornado by handing it a fresh DriveInput
 * whenever Drive is called while active. Follow sets the wanted radius and switches the driving
 * on; Drive then looks up both objects anew, picks an aim point near the circle, and turns the
 * heading error and the distance to that point into steering and throttle. Two timestamps kept
 * between calls let it notice that the car is stuck and reverse out.
 */
#include "app/TornadoAutopilot.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "navigation/NavMeshAgent.h"
#include "physics/Collider.h"
#include "services/FrameClock.h"
#include "vehicle/VehicleController.h"

namespace gf::app {

namespace {
constexpr float kCoreRadius = 20.0f;
constexpr float kLeadAngle = 0.45f;  // radians ahead on the circle: the car orbits the tornado

VehicleController* Car(Engine& engine) {
    GameObject* player = engine.scene().Find("player");
    return player ? player->GetComponent<VehicleController>() : nullptr;
}

GameObject* Tornado(Engine& engine) {
    return engine.scene().Find("tornado");
}
}  // namespace

float GroundDistanceToTornado(Engine& engine) {
    GameObject* player = engine.scene().Find("player");
    GameObject* tornado = Tornado(engine);
    if (!player || !tornado) return -1.0f;
    const glm::vec3 d = player->transform().position() - tornado->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

void TornadoAutopilot::Follow(std::optional<float> distance) {
    distance_ = distance;
    active_ = true;
}

void TornadoAutopilot::Stop() {
    active_ = false;
    if (VehicleController* car = Car(engine_)) car->SetExternalInput(std::nullopt);
}

float TornadoAutopilot::TargetDistance() const {
    if (distance_) return *distance_;
    GameObject* tornado = Tornado(engine_);
    auto* zone = tornado ? tornado->GetComponent<SphereCollider>() : nullptr;
    const float edge = zone ? zone->radius : 60.0f;
    // Halfway between core and edge: with the fallback edge of 60 this gives 0.5 * (20 + 60) = 40.
    return 0.5f * (kCoreRadius + edge);
}

void TornadoAutopilot::Drive() {
    if (!active_) return;
    VehicleController* car = Car(engine_);
    GameObject* tornado = Tornado(engine_);
    if (!car || !tornado) return;
    const glm::vec3 carPos = car->transform().position();
    const auto* agent = tornado->GetComponent<NavMeshAgent>();
    const glm::vec3 drift = agent ? agent->velocity() : glm::vec3(0.0f);
    // Where the tornado will be in a second: a fast one must be led, not chased.
    const glm::vec3 centre = tornado->transform().position() + drift;
    glm::vec2 fromCentre(carPos.x - centre.x, carPos.z - centre.z);
    // Sitting on the centre leaves no direction to work with, so +x is taken; the distance then
    // counts as 1.
    if (glm::length(fromCentre) < 1e-3f) fromCentre = {1.0f, 0.0f};
    const float radius = TargetDistance();
    const float distance = glm::length(fromCentre);
    // Aim at a point a little ahead on the circle of the wanted radius; too near the core, straight
    // out.
    const float lead = distance < radius * 0.75f ? 0.0f : kLeadAngle;
    const float angle = std::atan2(fromCentre.y, fromCentre.x) + lead;
    // With a radius of 40, a car 25 from the centre (under 30) aims straight out at 52; one at 50
    // aims at 40, 0.45 rad further round.
    const float aimRadius = distance < radius * 0.75f ? radius * 1.3f : radius;
    const glm::vec2 aim(centre.x + std::cos(angle) * aimRadius,
                        centre.z + std::sin(angle) * aimRadius);
    const glm::vec2 toAim(aim.x - carPos.x, aim.y - carPos.z);
    const glm::vec3 f = car->transform().forward();
    const float heading = std::atan2(f.x, f.z);
    // Takes x before z as heading does, so that the two can be subtracted; the circle's angle
    // above uses the other order.
    const float wanted = std::atan2(toAim.x, toAim.y);
    // Wraps the difference to -pi..pi so the car turns the short way: 3.0 - (-3.0) = 6.0 becomes
    // about -0.28.
    const float error = std::remainder(wanted - heading, 2.0f * static_cast<float>(M_PI));

    const double now = engine_.time().time();
    const float speed = car->forwardSpeed();
    DriveInput in;
    if (now < reverseUntil_) {
        in.throttle = -1.0f;
        // Going backwards swings the nose the other way, so the steering works against the sign of
        // the error.
        in.steering = error > 0 ? -1.0f : 1.0f;
        car->SetExternalInput(in);
        return;
    }
    in.steering = std::clamp(error / 0.5f, -1.0f, 1.0f);
    // An aim point 20 units away asks for 12, halved to 6 while the car points more than 1.2 rad
    // off.
    const float targetSpeed =
        std::clamp(glm::length(toAim) * 0.6f, 8.0f, 22.0f) * (std::abs(error) > 1.2f ? 0.5f : 1.0f);
    in.throttle = std::clamp((targetSpeed - speed) * 0.25f, -1.0f, 1.0f);
    if (in.throttle < 0.0f && speed < 1.0f)
        in.throttle = 0.0f;  // slowing, never reversing by accident
    // Stuck against something: back off for a moment.
    if (speed < 0.8f && in.throttle > 0.3f) {
        // A negative value means not stuck. The first slow frame starts the timer; after more than
        // 2 s of it the car reverses for 1.5 s.
        if (stuckSince_ < 0.0) stuckSince_ = now;
        if (now - stuckSince_ > 2.0) {
            reverseUntil_ = now + 1.5;
            stuckSince_ = -1.0;
        }
    } else {
        stuckSince_ = -1.0;
    }
    car->SetExternalInput(in);
}

}  // namespace gf::app
