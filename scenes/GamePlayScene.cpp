#include "scenes/GamePlayScene.h"

#include "core/Scene.h"
#include "gameplay/FollowCameraSpawnLink.h"
#include "gameplay/GameManager.h"
#include "hazards/TornadoAI.h"
#include "physics/Collider.h"
#include "physics/Terrain.h"
#include "progress/LevelInfo.h"
#include "scenes/AdHooks.h"
#include "scenes/AdScheduler.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/TornadoObjects.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleTemplates.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "vehicle/FixedCamera.h"
#include "vehicle/FollowCamera.h"
#include "view/Camera.h"
#include "view/Environment.h"
#include "view/GroundMarks.h"
#include "view/GroundRing.h"
#include "view/MeshRenderer.h"
#include "view/ParticleField.h"
#include "view/SceneryBatch.h"
#include "world/ArrowFacing.h"
#include "world/ChapterLook.h"
#include "world/DangerZoneRing.h"
#include "world/HealthFlash.h"
#include "world/MapBoundary.h"
#include "world/SceneryKit.h"
#include "world/SceneryScatter.h"
#include "world/VehicleGroundEffects.h"
#include "world/WorldTerrain.h"
#include "world/ZoneStayBar.h"

namespace gf::scenes {

using gameplay::GameManager;

namespace {
constexpr float kSpawnZ = -330.0f;  // near the south edge, facing the map (+z)
// Half a coarse ground cell off the grid: on a cell edge the camera would look straight along
// it, and the two big facets meeting under the car would show as a seam down the screen.
constexpr float kSpawnX = 8.0f;
// The zone's colour on the ground and in the HUD: the ring at its edge and the counter's glow
// while the player is inside; the same on snow, grass and sand.
constexpr glm::vec3 kZoneAmber{1.0f, 0.62f, 0.1f};
// The core's: a vehicle inside its ring is destroyed.
constexpr glm::vec3 kCoreRed{0.86f, 0.12f, 0.08f};
}  // namespace

std::shared_ptr<const TerrainData> GamePlayTerrain() {
    return world::WorldTerrain::ForChapter(
        world::ChapterLook::ForLevel(progress::LevelInfo::currentlevel));
}

glm::vec3 GamePlaySpawn() {
    const auto terrain = GamePlayTerrain();
    return {kSpawnX, terrain->HeightAt(kSpawnX, kSpawnZ) + 0.6f, kSpawnZ};
}

namespace {

void BuildEnvironment(Scene& scene, const world::ChapterLook& look) {
    scene.CreateObject("Environment").AddComponent<Environment>().look = look.outdoor;
}

// Landmarks from the level's seed and the map's edge, drawn as one batch.
void BuildScenery(Scene& scene, const world::ChapterLook& look, glm::vec3 spawn) {
    auto& batch = scene.CreateObject("Scenery").AddComponent<SceneryBatch>();
    const auto terrain = GamePlayTerrain();
    world::SceneryKit kit(scene, batch, terrain.get(), look);
    world::MapBoundary::Build(scene, kit, world::WorldTerrain::kPlayHalf);
    const auto seed = static_cast<std::uint32_t>(progress::LevelInfo::currentlevel) * 7919u + 17u;
    world::SceneryScatter::Build(kit, look, seed, world::WorldTerrain::kPlayHalf - 20.0f,
                                 {{spawn.x, spawn.z}}, 35.0f, {});
}

// The direction arrow: its transform is kept 1 unit above the vehicle; the drawn shape floats
// over the roof, thick, tipped up so the follow camera sees its face whichever way it points,
// bright and outlined in black so it reads on snow, grass, sand and sky.
void BuildArrow(Scene& scene, GameManager& gm) {
    GameObject& arrow = scene.CreateObject("Arrow");
    gm.Arrow = &arrow;
    GameObject& shape = scene.CreateObject("ArrowShape", &arrow);
    shape.transform().localPosition = {0.0f, 2.8f, 0.0f};  // over the roof of the tallest vehicle
    shape.AddComponent<world::ArrowFacing>();              // turns it to the camera every frame
    const glm::quat flat = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // tip to +z
    auto part = [&](const std::string& name, Primitive primitive, glm::vec3 size, glm::vec3 at,
                    glm::vec4 colour, glm::quat turn) {
        GameObject& o = scene.CreateObject(name, &shape);
        o.transform().localPosition = at;
        auto& m = o.AddComponent<MeshRenderer>();
        m.primitive = primitive;
        m.size = size;
        m.rotation = turn;
        m.color = colour;
        m.unlit = true;
    };
    const glm::vec4 ink{0.04f, 0.04f, 0.07f, 1.0f}, bright{1.0f, 0.85f, 0.05f, 1.0f};
    const glm::quat none{1, 0, 0, 0};
    part("ArrowOutlineShaft", Primitive::Box, {1.0f, 0.3f, 2.1f}, {0, -0.12f, -0.85f}, ink, none);
    part("ArrowOutlineHead", Primitive::Cone, {2.4f, 1.9f, 0.3f}, {0, -0.12f, 0.9f}, ink, flat);
    part("ArrowShaft", Primitive::Box, {0.62f, 0.36f, 1.8f}, {0, 0, -0.8f}, bright, none);
    part("ArrowHead", Primitive::Cone, {1.9f, 1.45f, 0.36f}, {0, 0, 0.85f}, bright, flat);
}

void BuildWorld(Scene& scene, GameManager& gm, const world::ChapterLook& look) {
    const auto terrain = GamePlayTerrain();
    gm.enviornment = look.type;
    BuildEnvironment(scene, look);
    GameObject& ground = scene.CreateObject("Terrain");
    ground.AddComponent<Terrain>().data = terrain;
    ground.AddComponent<TerrainCollider>().terrain = terrain;
    auto& mesh = ground.AddComponent<MeshRenderer>();
    mesh.primitive = Primitive::Heightfield;
    mesh.terrain = terrain;
    mesh.color = {look.outdoor.groundLow, 1.0f};

    GameObject& spawn = scene.CreateObject("SpawnPoint");
    spawn.transform().localPosition = GamePlaySpawn();
    gm.spawnPoints.push_back(&spawn);
    BuildScenery(scene, look, spawn.transform().position());

    GameObject& fixedView = scene.CreateObject("FixedCamera");
    fixedView.transform().localPosition = {kSpawnX, 60.0f, kSpawnZ - 100.0f};
    fixedView.AddComponent<FixedCamera>();

    GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform().localPosition = spawn.transform().position() + glm::vec3(0, 3, -7);
    camera.AddComponent<Camera>();
    // Aimed well above the roof: the funnel stays in view up to its cloud, the vehicle in the
    // lower half of the frame.
    camera.AddComponent<FollowCamera>().lookHeight = 2.4f;
    camera.AddComponent<gameplay::FollowCameraSpawnLink>();

    GameObject& effects = scene.CreateObject("GroundEffects");
    effects.AddComponent<GroundMarks>();
    effects.AddComponent<world::VehicleGroundEffects>().trackColour =
        look.dust * glm::vec4(1, 1, 1, 0.6f);

    GameObject& snow = scene.CreateObject("Snowfall");
    snow.transform().localPosition = spawn.transform().position();
    auto& fall = snow.AddComponent<ParticleField>();
    fall.color = look.fallColour;
    fall.drift = look.fallDrift;
    fall.particleSize = look.fallSize;
    fall.count = look.fallCount;
    gm.Snowfall = &snow;

    BuildArrow(scene, gm);
}

// The rings on the ground, turning with the tornado: amber at the danger zone's edge, red round
// the core, each strewn with the chapter's debris (its dust, darkened).
void BuildZoneRings(Scene& scene, GameObject& tornado, const world::ChapterLook& look) {
    const glm::vec4 debris(glm::vec3(look.dust) * 0.55f, 0.85f);
    GameObject& edge = scene.CreateObject("DangerZoneRing", &tornado);
    auto& ring = edge.AddComponent<GroundRing>();
    ring.colour = glm::vec4(kZoneAmber, 0.9f);
    ring.debris = debris;
    ring.width = 5.0f;
    auto& keeper = edge.AddComponent<world::DangerZoneRing>();
    keeper.zone = tornado.GetComponent<SphereCollider>();
    keeper.ring = &ring;
    auto& core = scene.CreateObject("CoreRing", &tornado).AddComponent<GroundRing>();
    core.radius = hazards::TornadoAI::kCoreRadius;
    core.colour = glm::vec4(kCoreRed, 0.9f);
    core.debris = debris;
    core.width = 3.0f;
    core.spin = 60.0f;  // the wind is faster near the centre
}

// Behind the counter a pale plate while the player is outside (the counter reads over trees and
// debris) and the glow while inside; beside it the stay's bar.
void BuildZoneStay(Scene& scene, GameObject& hud, GameObject& tornado, GameObject& plate,
                   GameObject& glow) {
    glow.SetActive(false);
    GameObject& bar =
        AddPanel(scene, "zoneStayBar", {868, 160}, {150, 24}, {0.1f, 0.1f, 0.12f, 0.7f}, &hud);
    auto& slider = bar.AddComponent<Slider>();
    slider.SetValue(0.0f);
    slider.fill = glm::vec4(kZoneAmber, 1.0f);  // the zone's colour: red would read as damage
    auto& stay = hud.AddComponent<world::ZoneStayBar>();
    stay.tornado = tornado.GetComponent<hazards::TornadoAI>();
    stay.bar = &slider;
    stay.highlight = &glow;
    stay.plate = &plate;
}

GameObject& BuildHud(Scene& scene, GameManager& gm) {
    GameObject& hud = scene.CreateObject("HUD");
    GameObject& pause = AddButton(
        scene, "PauseGame", "II", {60, 50}, {80, 64}, [&gm] { gm.PauseGame(); }, &hud);
    gm.pauseBtn = pause.GetComponent<Button>();
    // Dark like the zone counter: the sky behind it is pale in every chapter.
    AddLabel(scene, "HealthLabel", "HEALTH", {190, 30}, {160, 24}, 18, &hud)
        .GetComponent<Text>()
        ->color = kSkyInk;
    // A red halo round the bar, flashed by each hit; made first, so it is drawn behind it.
    GameObject& halo =
        AddPanel(scene, "healthFlash", {290, 60}, {380, 46}, {1.0f, 0.2f, 0.15f, 0.9f}, &hud);
    halo.SetActive(false);
    GameObject& health =
        AddPanel(scene, "healthSLider", {290, 60}, {360, 26}, {0.2f, 0.05f, 0.05f, 0.85f}, &hud);
    auto& bar = health.AddComponent<Slider>();
    bar.minValue = 0.0f;
    bar.maxValue = 150.0f;
    bar.SetValue(150.0f);
    gm.healthSLider = &bar;
    auto& flash = hud.AddComponent<world::HealthFlash>();
    flash.health = &bar;
    flash.flash = halo.GetComponent<Image>();
    gm.timeText =
        AddLabel(scene, "timeText", "", {640, 40}, {200, 40}, 30, &hud).GetComponent<Text>();
    gm.MissionText =
        AddLabel(scene, "MissionText", "", {640, 90}, {700, 30}, 22, &hud).GetComponent<Text>();
    gm.earningText =
        AddLabel(scene, "earningText", "", {1150, 100}, {200, 30}, 22, &hud).GetComponent<Text>();
    return hud;
}

void BuildPausePanel(Scene& scene, GameManager& gm) {
    GameObject& panel =
        AddPanel(scene, "PausePanel", {640, 360}, {520, 460}, {0.08f, 0.1f, 0.14f, 0.94f});
    AddLabel(scene, "PausedTitle", "PAUSED", {640, 200}, {400, 70}, 56, &panel);
    AddButton(
        scene, "Resume", "RESUME", {640, 310}, {320, 70}, [&gm] { gm.Resume(); }, &panel);
    AddButton(
        scene, "Restart", "RESTART", {640, 400}, {320, 70}, [&gm] { gm.Restart(); }, &panel);
    AddButton(
        scene, "Menu", "MAIN MENU", {640, 490}, {320, 70}, [&gm] { gm.Menu(); }, &panel);
    MakeModal(panel);
    panel.SetActive(false);
    gm.PausePanel = &panel;
}

void BuildExitDialog(Scene& scene, GameManager& gm) {
    GameObject& dialog =
        AddPanel(scene, "ExitDialoge", {640, 360}, {560, 300}, {0.08f, 0.1f, 0.14f, 0.96f});
    AddLabel(scene, "ExitTitle", "QUIT THE GAME?", {640, 290}, {500, 60}, 44, &dialog);
    AddButton(
        scene, "ExitYes", "YES", {540, 410}, {180, 70}, [&gm] { gm.ExitYes(); }, &dialog);
    AddButton(
        scene, "ExitNo", "NO", {740, 410}, {180, 70}, [&gm] { gm.ExitNo(); }, &dialog, kQuiet);
    MakeModal(dialog);
    dialog.SetActive(false);
    gm.ExitDialoge = &dialog;
}

}  // namespace

void BuildGamePlayScene(Scene& scene) {
    AddAdScheduler(scene);
    AddPauseMenuAdHooks(scene);
    GameObject& controller = scene.CreateObject("GameManager");
    auto& gm = controller.AddComponent<GameManager>();
    gm.Players = VehicleTemplates();
    const world::ChapterLook look = world::ChapterLook::ForLevel(progress::LevelInfo::currentlevel);
    BuildWorld(scene, gm, look);
    GameObject& hud = BuildHud(scene, gm);
    // Made before the zone counter, so they are drawn behind it.
    GameObject& plate = AddPanel(scene, "zoneCounterPlate", {1090, 160}, {230, 52},
                                 {0.96f, 0.97f, 1.0f, 0.55f}, &hud);
    GameObject& glow = AddPanel(scene, "zoneCounterGlow", {1090, 160}, {300, 56},
                                glm::vec4(kZoneAmber, 0.8f), &hud);
    GameObject& tornado = BuildTornado(scene, hud, look.funnelShade);
    BuildZoneRings(scene, tornado, look);
    BuildZoneStay(scene, hud, tornado, plate, glow);
    BuildPausePanel(scene, gm);
    BuildExitDialog(scene, gm);
    gm.Loading = &BuildLoadingOverlay(scene);
}

}  // namespace gf::scenes
