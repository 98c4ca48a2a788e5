/*
 * Runs the trailer's wheels in each physics step after its tractor's state. Start finds the
 * tractor through the joint and counts the wheels; FixedUpdate then applies air drag and sets
 * anti-lock, brake and drive on each collider. With no tractor the wheels roll unbraked.
 */
#include "drivetrain/TrailerController.h"

#include "core/GameObject.h"
#include "drivetrain/CarController.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "physics/WheelCollider.h"

namespace gf::drivetrain {

void TrailerController::Start() {
    joint = gameObject().GetComponent<Joint>();
    if (Joint* j = joint.Get())
        if (Rigidbody* other = j->connectedBody.Get()) tractor = &other->gameObject();
    // Despite its name this holds wheels, two per axle: two axles give 4, so each wheel brakes
    // with 25000 of the default 100000.
    axleNo = 2.0f * static_cast<float>(trailerAxleInfos.size());
}

void TrailerController::UpdateWheel(WheelInfo& wheel) {
    CarController::UpdateWheel(wheel);
}

void TrailerController::UpdateWheelVisuals(std::vector<TrailerAxleInfo>& axles) {
    for (TrailerAxleInfo& a : axles) {
        UpdateWheel(a.leftWheel);
        UpdateWheel(a.rightWheel);
    }
}

void TrailerController::FixedUpdate() {
    const CarController* car = tractor ? tractor->GetComponent<CarController>() : nullptr;
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>())
        CarController::ApplyAirDrag(*body, dragArea);
    for (TrailerAxleInfo& a : trailerAxleInfos)
        for (WheelInfo* w : {&a.leftWheel, &a.rightWheel}) {
            UpdateWheel(*w);
            WheelCollider* c = w->collider.Get();
            if (!c) continue;
            // The tractor's switch is read every step, so the trailer's anti-lock follows it; a
            // slip of 0 is set when it is off or there is no tractor.
            c->slipTyre.antiLockSlip = car && car->abs ? CarController::kAntiLockSlip : 0.0f;
            if (car && car->brake) {
                c->brakeTorque = trailerBrakeTorque / std::max(1.0f, axleNo);
            } else {
                c->brakeTorque = 0.0f;
                // A small constant drive is given whenever the brake is off, whatever the
                // tractor's throttle.
                c->motorTorque = 5.0f;
            }
        }
}

}  // namespace gf::drivetrain
