#include "scenes/GamePlayScene.h"

#include "core/Scene.h"
#include "gameplay/FollowCameraSpawnLink.h"
#include "gameplay/GameManager.h"
#include "physics/Collider.h"
#include "physics/Terrain.h"
#include "scenes/AdHooks.h"
#include "scenes/AdScheduler.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/TornadoObjects.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleTemplates.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "vehicle/FixedCamera.h"
#include "vehicle/FollowCamera.h"
#include "view/Camera.h"
#include "view/MeshRenderer.h"
#include "view/ParticleField.h"

namespace gf::scenes {

using gameplay::GameManager;

std::shared_ptr<const TerrainData> GamePlayTerrain() {
    static const std::shared_ptr<const TerrainData> terrain =
        TerrainData::Generate(2024, 257, 1024.0f, 14.0f);
    return terrain;
}

namespace {

void BuildWorld(Scene& scene, GameManager& gm) {
    const auto terrain = GamePlayTerrain();
    GameObject& ground = scene.CreateObject("Terrain");
    ground.AddComponent<Terrain>().data = terrain;
    ground.AddComponent<TerrainCollider>().terrain = terrain;
    auto& mesh = ground.AddComponent<MeshRenderer>();
    mesh.primitive = Primitive::Heightfield;
    mesh.terrain = terrain;
    mesh.color = {0.9f, 0.93f, 1.0f, 1.0f};  // snow

    GameObject& spawn = scene.CreateObject("SpawnPoint");
    spawn.transform().localPosition = {0.0f, terrain->HeightAt(0.0f, -150.0f) + 0.6f, -150.0f};
    gm.spawnPoints.push_back(&spawn);

    GameObject& fixedView = scene.CreateObject("FixedCamera");
    fixedView.transform().localPosition = {0.0f, 60.0f, -250.0f};
    fixedView.AddComponent<FixedCamera>();

    GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform().localPosition = spawn.transform().position() + glm::vec3(0, 3, -7);
    camera.AddComponent<Camera>();
    camera.AddComponent<FollowCamera>();
    camera.AddComponent<gameplay::FollowCameraSpawnLink>();

    GameObject& snow = scene.CreateObject("Snowfall");
    snow.transform().localPosition = spawn.transform().position();
    snow.AddComponent<ParticleField>();
    gm.Snowfall = &snow;

    GameObject& arrow = scene.CreateObject("Arrow");
    auto& cone = arrow.AddComponent<MeshRenderer>();
    cone.primitive = Primitive::Cone;
    cone.size = {0.6f, 1.4f, 0.6f};
    cone.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // tip along +z
    cone.color = {1.0f, 0.25f, 0.1f, 1.0f};
    cone.unlit = true;
    gm.Arrow = &arrow;
}

GameObject& BuildHud(Scene& scene, GameManager& gm) {
    GameObject& hud = scene.CreateObject("HUD");
    GameObject& pause = AddButton(
        scene, "PauseGame", "II", {60, 50}, {80, 64}, [&gm] { gm.PauseGame(); }, &hud);
    gm.pauseBtn = pause.GetComponent<Button>();
    AddLabel(scene, "HealthLabel", "HEALTH", {190, 30}, {160, 24}, 18, &hud);
    GameObject& health =
        AddPanel(scene, "healthSLider", {290, 60}, {360, 26}, {0.2f, 0.05f, 0.05f, 0.85f}, &hud);
    auto& bar = health.AddComponent<Slider>();
    bar.minValue = 0.0f;
    bar.maxValue = 150.0f;
    bar.SetValue(150.0f);
    gm.healthSLider = &bar;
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
        scene, "ExitNo", "NO", {740, 410}, {180, 70}, [&gm] { gm.ExitNo(); }, &dialog);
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
    BuildWorld(scene, gm);
    GameObject& hud = BuildHud(scene, gm);
    BuildTornado(scene, hud);
    BuildPausePanel(scene, gm);
    BuildExitDialog(scene, gm);
    gm.Loading = &BuildLoadingOverlay(scene);
}

}  // namespace gf::scenes
