#include "scenes/TornadoObjects.h"

#include <cmath>

#include "core/Scene.h"
#include "hazards/Rock.h"
#include "hazards/TornadoAI.h"
#include "navigation/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "scenes/GamePlayScene.h"
#include "scenes/TornadoVisual.h"
#include "scenes/UiBuilders.h"
#include "ui/Text.h"
#include "view/BlobShadow.h"
#include "view/MeshRenderer.h"

namespace gf::scenes {

namespace {

constexpr float kZoneRadius = 80.0f;  // before the level's reduction
constexpr int kRockPool = 5;

GameObject& BuildWayPoints(Scene& scene) {
    const auto terrain = GamePlayTerrain();
    GameObject& holder = scene.CreateObject("WayPoints");
    // Eight points in a fan ahead of the spawn point (8, -330), all well inside the map's edge
    // and within 35 degrees of the spawn's heading, so the tornado is in view at the start.
    const glm::vec2 points[] = {{0, -110},  {-141, -65}, {165, -44},  {-116, 105},
                                {148, 126}, {-52, 268},  {-305, 140}, {310, 207}};
    int n = 0;
    for (const glm::vec2& p : points) {
        GameObject& w = scene.CreateObject("WayPoint" + std::to_string(++n), &holder);
        w.transform().localPosition = {p.x, terrain->HeightAt(p.x, p.y), p.y};
    }
    return holder;
}

}  // namespace

Template RockTemplate() {
    return {"Rock", [](GameObject& root) {
                auto& body = root.AddComponent<Rigidbody>();
                body.mass = 0.9f;  // light enough that the throw reaches the vehicle
                body.angularDrag = 0.3f;
                root.AddComponent<SphereCollider>().radius = 0.7f;
                auto& mesh = root.AddComponent<MeshRenderer>();
                mesh.primitive = Primitive::Sphere;
                mesh.size = glm::vec3(1.4f);
                mesh.color = {0.42f, 0.38f, 0.35f, 1};
                root.AddComponent<BlobShadow>().radius = 1.2f;
                root.AddComponent<hazards::Rock>();
            }};
}

GameObject& BuildTornado(Scene& scene, GameObject& hud, float funnelShade) {
    GameObject& holder = BuildWayPoints(scene);
    GameObject& tornado = scene.CreateObject("tornado");
    auto& zone = tornado.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = kZoneRadius;
    auto& agent = tornado.AddComponent<NavMeshAgent>();
    agent.acceleration = 6.0f;
    agent.angularSpeed = 90.0f;
    agent.stoppingDistance = 2.0f;
    auto& ai = tornado.AddComponent<hazards::TornadoAI>();
    ai.WayPointHolder = &holder;
    ai.Rock = RockTemplate();
    ai.poolRockAmount = kRockPool;
    ai.dangerZoneTimerText =
        AddLabel(scene, "dangerZoneTimerText", "", {1090, 160}, {300, 50}, 36, &hud)
            .GetComponent<Text>();
    // Dark, it reads against the pale sky of every chapter and on the amber glow of the zone.
    ai.dangerZoneTimerText->color = kSkyInk;
    GameObject& warning =
        AddPanel(scene, "dangerImage", {1090, 215}, {300, 46}, {0.85f, 0.1f, 0.05f, 0.85f}, &hud);
    AddLabel(scene, "DangerLabel", "DANGER ZONE", {1090, 215}, {300, 46}, 28, &warning);
    warning.SetActive(false);
    ai.dangerImage = &warning;
    BuildTornadoVisual(scene, tornado, funnelShade);
    return tornado;
}

}  // namespace gf::scenes
