#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"

namespace gf {

class Rigidbody;
struct PhysicsBody;

// Friction of a tyre in one direction: `stiffness` scales the grip (1 = the road's full grip).
struct WheelFriction {
    float stiffness = 1.0f;
};

// A tyre that slips: the wheel spins by the torques on it (motor, brake, rolling resistance and
// the road's push back), and the road force grows with the slip - the slip ratio forward, the
// slip angle sideways, taken together - up to a peak grip and falls to a sliding grip beyond it.
// Off, the wheel has the simpler tyre: a force up to the grip, the wheel turning with the road.
struct SlipTyre {
    bool enabled = false;
    float peakSlipRatio = 0.12f;       // (wheel surface speed - road speed) / road speed
    float peakSlipAngle = 7.0f;        // degrees
    float slidingGrip = 0.75f;         // of the peak grip, for a fully sliding tyre
    float rollingResistance = 0.012f;  // of the load
    float lowSpeed = 1.0f;             // m/s; slip is measured against at least this speed
    // Anti-lock valve: beyond this braking slip ratio the brake lets go, each sub-step (0: none).
    float antiLockSlip = 0.0f;
    // Traction valve: beyond this driving slip ratio the motor torque is held back (0: none).
    float tractionSlip = 0.0f;
};

// A wheel of a vehicle: a suspension ray cast from the wheel's mount along the body's down axis,
// a spring and damper, and tyre forces limited by a friction circle, so the car can accelerate,
// brake, turn and slide. Torques are in newton-metres, angles in degrees.
class WheelCollider : public Component {
  public:
    float radius = 0.4f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;  // newtons per metre of compression
    float damper = 4500.0f;   // newtons per metre per second
    float mass = 20.0f;
    WheelFriction forwardFriction;
    WheelFriction sidewaysFriction;
    SlipTyre slipTyre;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    // Centre and orientation of the wheel (steer and spin included), for drawing it.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // Sub-steps of the wheel simulation: `below` steps per fixed step under `speedThreshold`
    // (m/s), `above` steps over it.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
    // The simple tyre: how far beyond its grip it slides, forward and sideways (-1..1). The
    // slipping tyre: its slip ratio and the tangent of its slip angle.
    float forwardSlip() const { return forwardSlip_; }
    float sidewaysSlip() const { return sidewaysSlip_; }
    // The traction valve held the motor torque back in the last sub-step.
    bool tractionHeld() const { return tractionHeld_; }
    Rigidbody* attachedRigidbody() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class TyreModel;
    float rpm_ = 0.0f;
    bool grounded_ = false;
    float compression_ = 0.0f;  // metres of suspension travel used
    float spinAngle_ = 0.0f;    // radians
    float forwardSlip_ = 0.0f;
    float sidewaysSlip_ = 0.0f;
    bool tractionHeld_ = false;
    float substepThreshold_ = 5.0f;
    int substepsBelow_ = 1;
    int substepsAbove_ = 1;
};

}  // namespace gf
