/*
 * Steers a tornado between waypoints and times how long the vehicle stays inside its danger
 * sphere. Trigger events start and stop that count and the rock throwing, while Update advances
 * the count and reports success through GameManager's missionCondition. The vehicle becomes known
 * through the spawn event; until then Update just directs the agent. Damage goes through
 * PlayerHealth, whose dead flag halts the count and lets OnTriggerStay drag the wreck.
 */
#include "hazards/TornadoAI.h"

#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "gameplay/GameManager.h"
#include "hazards/PlayerHealth.h"
#include "navigation/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "progress/LevelInfo.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "services/Random.h"
#include "ui/NumberText.h"
#include "ui/Text.h"
#include "vehicle/FollowCamera.h"

namespace gf::hazards {

using gameplay::GameManager;
using progress::LevelInfo;

namespace {
// One counted unit takes five seconds of game time.
constexpr float kCountPerSecond = 0.2f;
constexpr float kCoreDamage = 100.0f;
}  // namespace

// The counter is cut, not rounded: 3.7 shows as 3.
std::string TornadoAI::CounterText(float counter, float threshold) {
    return std::to_string(static_cast<int>(counter)) + "/" + ShortestText(threshold) + " Sec";
}

void TornadoAI::Awake() {
    dangerRadius = gameObject().GetComponent<SphereCollider>();
    dangerZoneTimer = 0.0f;
    RockList.clear();
    SetupWayPoints();
    InvokeRepeating(
        "ChangeDestination", [this] { ChangeDestination(); }, 5.0, 5.0);
    nav = gameObject().GetComponent<NavMeshAgent>();
    cam = scene().FindObjectOfType<FollowCamera>();
    // Must come after the collider and agent lookups, because it adjusts both and skips whichever
    // is null.
    SetupLevel();
}

void TornadoAI::OnEnable() {
    // Spawn events are not replayed, so the subscription has to exist before the vehicle is
    // created.
    GameManager::OnPLayerSPawned.Subscribe(
        this, [this](GameObject& vehicle) { OnPLayerSPawned(vehicle); });
}

void TornadoAI::OnDisable() {
    // The handler captures this object, so it must not remain subscribed after the tornado is
    // disabled.
    GameManager::OnPLayerSPawned.Unsubscribe(this);
}

void TornadoAI::Start() {
    PoolRocks();
}

void TornadoAI::SetupWayPoints() {
    wayPoints.clear();
    if (GameObject* holder = WayPointHolder.Get())
        for (Transform* child : holder->transform().children())
            wayPoints.emplace_back(&child->gameObject());
    engine().log().Info(std::to_string(wayPoints.size()));
    if (wayPoints.empty()) {
        engine().log().Warning("The tornado has no waypoints; it stays where it is.");
        return;
    }
    targetDestination = wayPoints.front();
    // The result is used as an index, so Range has to exclude its upper bound. The start is
    // random, but the first target is the front waypoint until the timer picks another.
    const int start = engine().random().Range(0, static_cast<int>(wayPoints.size()));
    transform().SetPosition(wayPoints[static_cast<std::size_t>(start)]->transform().position());
}

float TornadoAI::zoneRadius() const {
    const SphereCollider* zone = dangerRadius.Get();
    return zone ? zone->radius : 0.0f;
}

void TornadoAI::SetupLevel() {
    // The level's value is subtracted, so a larger one gives a smaller danger zone.
    if (SphereCollider* zone = dangerRadius.Get())
        zone->SetRadius(zone->radius - static_cast<float>(LevelInfo::radius));
    levelTime = LevelInfo::dangerZoneTime;
    if (NavMeshAgent* agent = nav.Get()) agent->speed = static_cast<float>(LevelInfo::tornadoSpeed);
}

void TornadoAI::ShowCounter() {
    if (Text* text = dangerZoneTimerText.Get())
        text->text = CounterText(dangerZoneTimer, levelTime);
}

void TornadoAI::OnPLayerSPawned(GameObject& vehicle) {
    ShowCounter();
    if (FollowCamera* camera = cam.Get()) camera->target = camera->playerCar;
    distanceFromPlayer = 0.0f;
    player = &vehicle;
    // Health is looked up on the root of the vehicle's hierarchy; if it is absent there, Update
    // neither counts nor deals core damage.
    playerHealth = vehicle.transform().root().gameObject().GetComponent<PlayerHealth>();
    if (LevelInfo::currentlevel >= 4)
        if (GameManager* gm = GameManager::Instance())
            if (GameObject* arrow = gm->Arrow.Get()) arrow->SetActive(false);
}

// The draw may return the current waypoint again, in which case the tornado keeps its course.
void TornadoAI::ChangeDestination() {
    if (wayPoints.empty()) return;
    targetDestination = wayPoints[static_cast<std::size_t>(
        engine().random().Range(0, static_cast<int>(wayPoints.size())))];
}

void TornadoAI::Update() {
    if (NavMeshAgent* agent = nav.Get())
        if (GameObject* target = targetDestination.Get())
            agent->SetDestination(target->transform().position());
    PlayerHealth* health = playerHealth.Get();
    GameObject* vehicle = player.Get();
    // Steering comes first, so the tornado keeps travelling when there is nobody to count or hurt.
    if (!targetSpotted || !health || health->dead || !vehicle) return;
    distanceFromPlayer = glm::distance(transform().position(), vehicle->transform().position());
    dangerZoneTimer += static_cast<float>(engine().time().deltaTime()) * kCountPerSecond;
    // The margin of 0.1 lets the full count appear before success: with a threshold of 10, a
    // counter of 10.05 still shows 10, and the mission condition is set once it passes 10.1, after
    // roughly 50.5 s.
    if (dangerZoneTimer > levelTime + 0.1f) {
        if (GameManager* gm = GameManager::Instance()) gm->missionCondition = true;
    } else {
        ShowCounter();
    }
    if (distanceFromPlayer <= kCoreRadius) health->TakeDamage(kCoreDamage);
}

void TornadoAI::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (GameObject* image = dangerImage.Get()) image->SetActive(true);
    targetSpotted = true;
    // The first rock flies two seconds after entry, so a shorter visit draws none.
    InvokeRepeating(
        "ShootRock", [this] { ShootRock(); }, 2.0, 2.0);
}

void TornadoAI::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerHealth* health = other.gameObject().GetComponentInParent<PlayerHealth>();
    if (!health || !health->dead) return;
    Rigidbody* body = other.attachedRigidbody();
    GameObject* vehicle = player.Get();
    if (!body || !vehicle) return;
    // A destroyed vehicle is spun and dragged toward the centre, harder the farther it is.
    body->SetAngularVelocity({6.0f, 6.0f, 6.0f});
    // The offset is not normalized: 10 units away gives a force of 4000, 5 units gives 2000.
    body->AddForce((transform().position() - vehicle->transform().position()) * 400.0f,
                   ForceMode::Force);
}

void TornadoAI::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (GameObject* image = dangerImage.Get()) image->SetActive(false);
    targetSpotted = false;
    // Time inside does not add up across visits; the threshold has to be reached in one stay.
    dangerZoneTimer = 0.0f;
    ShowCounter();
    CancelInvoke();  // the rocks and, for good, the destination changes
}

// With a throw every 2 s and a rock life of 7 s, at most four are out at once, so a pool of four
// is enough.
void TornadoAI::PoolRocks() {
    for (int i = 0; i < poolRockAmount; ++i) {
        GameObject& rock = scene().Instantiate(Rock, glm::vec3(0.0f));
        rock.SetActive(false);
        RockList.emplace_back(&rock);
    }
}

void TornadoAI::ShootRock() {
    GameObject* vehicle = player.Get();
    if (!vehicle) return;
    // Points from the vehicle to the tornado, hence the minus sign in the push. Its length is
    // kept, so a vehicle 20 units away gets a throw of force 600.
    const glm::vec3 direction = transform().position() - vehicle->transform().position();
    for (const Ref<GameObject>& ref : RockList) {
        GameObject* rock = ref.Get();
        // The first inactive rock is used; if all are out, this throw is skipped.
        if (!rock || rock->activeSelf()) continue;
        // Activation also starts the rock's own seven-second countdown.
        rock->SetActive(true);
        rock->transform().SetPosition(transform().position() + glm::vec3(0.0f, 10.0f, 0.0f));
        if (Rigidbody* body = rock->GetComponent<Rigidbody>())
            body->AddForce(-direction * 30.0f, ForceMode::Force);
        return;
    }
}

void TornadoAI::Publish(ScriptFace& face) {
    face.SetType("TornadoAI");
    face.Field("dangerZoneTimer", static_cast<double>(dangerZoneTimer));
    face.Field("targetSpotted", targetSpotted);
    face.Field("levelTime", static_cast<double>(levelTime));
}

}  // namespace gf::hazards
