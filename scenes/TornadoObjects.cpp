#include "scenes/TornadoObjects.h"

#include <cmath>

#include "hazards/Rock.h"
#include "hazards/TornadoAI.h"
#include "hazards/TornadoHolder.h"
#include "navigation/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "scenes/GamePlayScene.h"
#include "scenes/UiBuilders.h"
#include "ui/Text.h"
#include "view/BlobShadow.h"
#include "view/MeshRenderer.h"
#include "view/ParticleField.h"

namespace gf::scenes {

namespace {

constexpr float kZoneRadius = 80.0f;  // before the level's reduction
constexpr int kRockPool = 5;

GameObject& Layer(Scene& scene, GameObject& holder, const std::string& name, Primitive shape,
                  glm::vec3 size, glm::vec3 at, glm::vec4 colour) {
    GameObject& layer = scene.CreateObject(name, &holder);
    layer.transform().localPosition = at;
    auto& mesh = layer.AddComponent<MeshRenderer>();
    mesh.primitive = shape;
    mesh.size = size;
    mesh.color = colour;
    return layer;
}

void BuildVisual(Scene& scene, GameObject& tornado) {
    GameObject& holder = scene.CreateObject("TornadoVisual", &tornado);
    auto& spin = holder.AddComponent<hazards::TornadoHolder>();
    // Funnel: a wide-topped translucent cone standing on its tip.
    GameObject& funnel = Layer(scene, holder, "Funnel", Primitive::Cone, {34, 70, 34}, {0, 35, 0},
                               {0.55f, 0.58f, 0.62f, 0.55f});
    funnel.GetComponent<MeshRenderer>()->rotation =
        glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));
    GameObject& cloud = Layer(scene, holder, "Cloud", Primitive::Sphere, {110, 18, 110}, {0, 74, 0},
                              {0.35f, 0.37f, 0.42f, 0.7f});
    GameObject& cone = Layer(scene, holder, "Cone", Primitive::Cone, {12, 60, 12}, {0, 30, 0},
                             {0.3f, 0.3f, 0.33f, 0.8f});
    cone.GetComponent<MeshRenderer>()->rotation =
        glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));
    GameObject& shards = scene.CreateObject("Shards", &holder);
    auto& debris = shards.AddComponent<ParticleField>();
    debris.count = 160;
    debris.extent = {40, 50, 40};
    debris.drift = {0, 3, 0};
    debris.particleSize = 0.8f;
    debris.color = {0.35f, 0.27f, 0.2f, 1};
    debris.swirl = 160.0f;
    shards.transform().localPosition = {0, 25, 0};
    for (int i = 0; i < 6; ++i) {  // a few big pieces circling off the centre
        const float a = static_cast<float>(i) * 1.047f;
        Layer(scene, shards, "Shard" + std::to_string(i + 1), Primitive::Box, {1.5f, 1.0f, 2.0f},
              {std::cos(a) * 14.0f, static_cast<float>(i) * 6.0f - 15.0f, std::sin(a) * 14.0f},
              {0.4f, 0.3f, 0.2f, 1});
    }
    spin.rotationObjects = {&funnel, &cloud, &cone, &shards};
    spin.speeds = {-120.0f, 25.0f, 200.0f, 160.0f};
}

GameObject& BuildWayPoints(Scene& scene) {
    const auto terrain = GamePlayTerrain();
    GameObject& holder = scene.CreateObject("WayPoints");
    // Eight points in a fan ahead of the spawn point (0, -330), all well inside the map's edge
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

GameObject& BuildTornado(Scene& scene, GameObject& hud) {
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
    GameObject& warning =
        AddPanel(scene, "dangerImage", {1090, 215}, {300, 46}, {0.85f, 0.1f, 0.05f, 0.85f}, &hud);
    AddLabel(scene, "DangerLabel", "DANGER ZONE", {1090, 215}, {300, 46}, 28, &warning);
    warning.SetActive(false);
    ai.dangerImage = &warning;
    BuildVisual(scene, tornado);
    return tornado;
}

}  // namespace gf::scenes
