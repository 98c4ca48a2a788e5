#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf::drivetrain {

// The demo's orbit camera: drag with the left pointer button to orbit, scroll to zoom; it follows
// its target smoothly, after everything else has moved.
class CameraDefault : public Component {
  public:
    Ref<GameObject> TargetLookAt;
    float Distance = 6.0f;
    float DistanceMin = 3.0f, DistanceMax = 10.0f;
    float mouseX = 0.0f, mouseY = 10.0f;
    float startElevation = 10.0f;  // mouseY at the start and after Reset()
    float startingDistance = 0.0f, desiredDistance = 0.0f;
    float X_MouseSensitivity = 5.0f, Y_MouseSensitivity = 5.0f;
    float MouseWheelSensitivity = 5.0f;
    float Y_MinLimit = -40.0f, Y_MaxLimit = 80.0f;
    float DistanceSmooth = 0.05f;
    float velocityDistance = 0.0f;
    glm::vec3 desiredPosition{0.0f};
    float X_Smooth = 0.05f, Y_Smooth = 0.1f;
    float velX = 0.0f, velY = 0.0f, velZ = 0.0f;
    glm::vec3 position{0.0f};

    void Reset();
    static float ClampAngle(float angle, float min, float max);
    glm::vec3 CalculatePosition(float rotationX, float rotationY, float distance) const;
    // Moves `current` toward `target` like a critically damped spring over about `smoothTime`.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float dt);

  protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace gf::drivetrain
