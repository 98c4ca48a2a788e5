#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Template.h"

namespace gf {
class FollowCamera;
class NavMeshAgent;
class SphereCollider;
class Text;
}  // namespace gf

namespace gf::hazards {

class PlayerHealth;

// The tornado: roams between waypoints, owns the danger zone, counts the player's continuous
// stay in it toward the win, hurts a vehicle near its core, throws rocks at it and tosses a
// destroyed vehicle around.
class TornadoAI : public Component {
  public:
    // Scene-set.
    Ref<GameObject> WayPointHolder;
    Template Rock;
    int poolRockAmount = 0;
    Ref<Text> dangerZoneTimerText;
    Ref<GameObject> dangerImage;

    // Closer than this to the tornado's centre a vehicle is destroyed.
    static constexpr float kCoreRadius = 20.0f;

    // Read-outs for the HUD, tools and tests.
    float dangerZoneTimerValue() const { return dangerZoneTimer; }
    bool playerInside() const { return targetSpotted; }
    // From the centre to the vehicle, as of the last frame it was inside; and the zone's radius.
    float playerDistance() const { return distanceFromPlayer; }
    float zoneRadius() const;
    float threshold() const { return levelTime; }
    GameObject* currentTarget() const { return targetDestination.Get(); }
    const std::vector<Ref<GameObject>>& rocks() const { return RockList; }
    int wayPointCount() const { return static_cast<int>(wayPoints.size()); }

    // "3/12 Sec": the counter's whole part, the threshold in its shortest form.
    static std::string CounterText(float counter, float threshold);

    void Publish(ScriptFace& face) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void SetupWayPoints();
    void SetupLevel();
    void OnPLayerSPawned(GameObject& vehicle);
    void ChangeDestination();
    void ShootRock();
    void PoolRocks();
    void ShowCounter();

    Ref<SphereCollider> dangerRadius;
    float dangerZoneTimer = 0.0f;
    bool targetSpotted = false;
    std::vector<Ref<GameObject>> RockList;
    std::vector<Ref<GameObject>> wayPoints;
    Ref<NavMeshAgent> nav;
    Ref<GameObject> targetDestination;
    Ref<FollowCamera> cam;
    Ref<GameObject> player;
    float distanceFromPlayer = 0.0f;
    Ref<PlayerHealth> playerHealth;
    float levelTime = 0.0f;
};

}  // namespace gf::hazards
