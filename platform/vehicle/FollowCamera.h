#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {

class CameraConfiguration;
class FixedCamera;
class HoodCamera;
class Rigidbody;
class WheelCamera;

// Chases a vehicle from behind and above, smoothly, after everything else has moved. Behind
// means behind its last upright heading: a tumbling wreck's heading turns every frame, and
// following it would swing the camera through the wreck.
class FollowCamera : public Component {
  public:
    float distance = 6.0f;
    float height = 2.2f;
    float positionSmoothing = 6.0f;  // higher follows more tightly
    float lookHeight = 1.6f;

    // The vehicle being followed, and what the camera took from it.
    Ref<GameObject> playerCar;
    Ref<Rigidbody> playerRigid;
    Ref<HoodCamera> hoodCamera;
    Ref<WheelCamera> wheelCamera;
    Ref<FixedCamera> fixedCamera;
    // Where the camera aims; normally the followed vehicle.
    Ref<GameObject> target;

    void SetTarget(GameObject* vehicle);
    // Puts the camera somewhere outright (a vehicle adopted); the next follow step starts
    // from behind the vehicle rather than gliding out of it.
    void Place(const glm::vec3& position, const glm::quat& rotation);
    void ApplyConfiguration(const CameraConfiguration& configuration);

  protected:
    void LateUpdate() override;

  private:
    bool placed_ = false;         // Place() since the last follow step
    glm::vec3 heading_{0, 0, 1};  // level, the aim's forward when it last stood upright
};

}  // namespace gf
