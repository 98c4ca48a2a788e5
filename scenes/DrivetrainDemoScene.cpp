#include "scenes/DrivetrainDemoScene.h"

#include "audio/AudioSource.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "drivetrain/GUIController.h"
#include "drivetrain/TrailerController.h"
#include "drivetrain/VehicleChanger.h"
#include "physics/Collider.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "scenes/UiBuilders.h"
#include "ui/Button.h"
#include "ui/CanvasRect.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "view/Camera.h"
#include "view/Environment.h"
#include "view/Light.h"
#include "view/MeshRenderer.h"
#include "view/ParticleEmitter.h"
#include "view/SceneryBatch.h"
#include "world/ChapterLook.h"
#include "world/MapBoundary.h"
#include "world/SceneryKit.h"

namespace gf::scenes {

namespace {

using drivetrain::WheelInfo;

constexpr float kDemoFieldHalf = 240.0f;  // half the side of the square the vehicles drive in

struct Build {
    Scene& scene;

    GameObject& Box(const std::string& name, GameObject* parent, glm::vec3 at, glm::vec3 size,
                    glm::vec4 colour) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().localPosition = at;
        auto& m = o.AddComponent<MeshRenderer>();
        m.size = size;
        m.color = colour;
        return o;
    }

    WheelInfo Wheel(GameObject& root, const std::string& name, glm::vec3 at, float radius,
                    float mass) {
        GameObject& w = scene.CreateObject(name, &root);
        w.transform().localPosition = at;
        auto& c = w.AddComponent<WheelCollider>();
        c.radius = radius;
        c.spring = mass * 9.81f / 4.0f / 0.15f;
        c.damper = c.spring * 0.12f;
        GameObject& visual = scene.CreateObject(name + "Mesh", &root);
        auto& m = visual.AddComponent<MeshRenderer>();
        m.primitive = Primitive::Cylinder;
        m.size = {radius * 2, 0.3f, radius * 2};
        m.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        m.color = {0.08f, 0.08f, 0.08f, 1};
        WheelInfo info;
        info.collider = &c;
        info.visual = &visual;
        return info;
    }

    GameObject& Body(const std::string& name, glm::vec3 at, float mass, glm::vec3 size,
                     glm::vec4 paint, const char* tag) {
        GameObject& root = scene.CreateObject(name);
        root.SetTag(tag);
        root.transform().localPosition = at;
        auto& rb = root.AddComponent<Rigidbody>();
        rb.mass = mass;
        rb.centerOfMass = {0, 0.5f, 0};
        GameObject& shell = Box("Body", &root, {0, 0.6f + size.y * 0.5f, 0}, size, paint);
        shell.SetTag(tag);
        shell.AddComponent<BoxCollider>().size = size;
        return root;
    }

    drivetrain::CarController& Car(GameObject& root, float mass, float track, float base,
                                   float radius, int axles) {
        auto& car = root.AddComponent<drivetrain::CarController>();
        for (int i = 0; i < axles; ++i) {
            const float z = base * 0.5f - base * static_cast<float>(i) /
                                              static_cast<float>(std::max(1, axles - 1));
            drivetrain::AxleInfo axle;
            axle.leftWheel = Wheel(root, "Wheel" + std::to_string(i) + "L",
                                   {-track * 0.5f, radius + 0.3f, z}, radius, mass);
            axle.rightWheel = Wheel(root, "Wheel" + std::to_string(i) + "R",
                                    {track * 0.5f, radius + 0.3f, z}, radius, mass);
            axle.steering = i == 0;
            axle.motor = i == axles - 1;
            car.axleInfos.push_back(axle);
        }
        auto& hum = root.AddComponent<AudioSource>();
        hum.clip = "engine";
        hum.loop = true;
        hum.playOnAwake = true;
        car.sound.engineSound = &hum;
        for (float x : {-track * 0.4f, track * 0.4f}) {
            GameObject& lamp = scene.CreateObject(x < 0 ? "RearLightL" : "RearLightR", &root);
            lamp.transform().localPosition = {x, 1.2f, -base * 0.5f - 0.9f};
            (x < 0 ? car.lights.rearLeft : car.lights.rearRight) = &lamp.AddComponent<Light>();
        }
        GameObject& pipe = scene.CreateObject("Exhaust", &root);
        pipe.transform().localPosition = {track * 0.3f, 0.7f, -base * 0.5f - 1.0f};
        car.smoke.exhaust = &pipe.AddComponent<ParticleEmitter>();
        return car;
    }
};

void BuildPanel(Scene& scene, drivetrain::GUIController& gui) {
    GameObject& dial = AddPanel(scene, "Dial", {1140, 580}, {220, 220}, {0.1f, 0.1f, 0.14f, 0.85f});
    GameObject& needle =
        AddPanel(scene, "rpmNeedle", {1140, 580}, {180, 6}, {1, 0.3f, 0.1f, 1}, &dial);
    gui.rpmNeedle = &needle;
    gui.speedUI =
        AddLabel(scene, "speedUI", "0", {1140, 540}, {160, 50}, 44, &dial).GetComponent<Text>();
    gui.unitUI =
        AddLabel(scene, "unitUI", "km/h", {1140, 585}, {160, 30}, 22, &dial).GetComponent<Text>();
    gui.gearUI =
        AddLabel(scene, "gearUI", "N", {1140, 640}, {80, 44}, 36, &dial).GetComponent<Text>();
    drivetrain::GUIController* g = &gui;
    AddButton(scene, "ToggleAwd", "AWD", {950, 620}, {120, 50}, [g] { g->ToggleAwd(true); });
    AddButton(scene, "ToggleAbs", "ABS", {950, 680}, {120, 50}, [g] { g->ToggleAbs(true); });
    AddButton(scene, "levelReset", "RESET", {1180, 40}, {150, 50}, [g] { g->levelReset(); });
    AddLabel(scene, "Help",
             "Arrows drive, Space brakes, drag to orbit, right-click a vehicle to take it",
             {520, 40}, {900, 40}, 22);
    gui.canvas = &scene.CreateObject("AxleButtons");
    gui.transaxleButtonPrefab = {"AxleButton", [](GameObject& root) {
                                     Scene& s = root.scene();
                                     auto& rect = root.AddComponent<CanvasRect>();
                                     rect.size = {180, 40};
                                     root.AddComponent<Image>().color = {0.3f, 0.35f, 0.45f, 1};
                                     root.AddComponent<Button>();
                                     AddLabel(s, "AxleLabel", "", {0, 0}, {180, 40}, 18, &root);
                                 }};
}

// The demo's field: meadow colours and hedges with walls all round, so no vehicle leaves it.
void BuildField(Scene& scene, const TerrainData& ground) {
    const world::ChapterLook look = world::ChapterLook::ForLevel(11);
    auto& e = scene.CreateObject("Environment").AddComponent<Environment>();
    e.sky = look.sky;
    e.fogDensity = look.fogDensity;
    e.groundLow = look.groundLow;
    e.groundHigh = look.groundHigh;
    e.groundSlope = look.groundSlope;
    e.groundPatch = look.groundPatch;
    auto& batch = scene.CreateObject("Scenery").AddComponent<SceneryBatch>();
    world::SceneryKit kit(scene, batch, &ground, look);
    world::MapBoundary::Build(scene, kit, kDemoFieldHalf);
}

}  // namespace

void BuildDrivetrainDemoScene(Scene& scene) {
    Build b{scene};
    auto ground = std::make_shared<TerrainData>(129, 1024.0f);
    GameObject& floor = scene.CreateObject("Ground");
    floor.AddComponent<TerrainCollider>().terrain = ground;
    auto& mesh = floor.AddComponent<MeshRenderer>();
    mesh.primitive = Primitive::Heightfield;
    mesh.terrain = ground;
    mesh.color = {0.45f, 0.55f, 0.4f, 1};
    BuildField(scene, *ground);

    // Facing -z: the orbit camera starts on the -z side of its target, so it sees the fronts.
    const glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    GameObject& truck = b.Body("Truck", {0, 0.2f, 0}, 4000.0f, {2.2f, 1.4f, 5.0f},
                               {0.15f, 0.4f, 0.8f, 1}, "Vehicle");
    truck.transform().localRotation = facing;
    auto& truckCar = b.Car(truck, 4000.0f, 1.9f, 3.6f, 0.5f, 3);
    truckCar.engine.hasTurbine = true;
    truckCar.engine.maxRpm = 4200.0f;
    GameObject& trailer = b.Body("Trailer", {0, 0.2f, 7.5f}, 2000.0f, {2.2f, 1.8f, 6.0f},
                                 {0.8f, 0.8f, 0.8f, 1}, "Trailer");
    trailer.transform().localRotation = facing;
    auto& hitch = trailer.AddComponent<Joint>();
    hitch.connectedBody = truck.GetComponent<Rigidbody>();
    hitch.anchor = {0, 0.9f, 3.6f};
    auto& towed = trailer.AddComponent<drivetrain::TrailerController>();
    for (float z : {-1.8f, -0.6f}) {
        drivetrain::TrailerAxleInfo axle;
        axle.leftWheel = b.Wheel(trailer, "TrailerWheelL", {-0.95f, 0.8f, z}, 0.5f, 2000.0f);
        axle.rightWheel = b.Wheel(trailer, "TrailerWheelR", {0.95f, 0.8f, z}, 0.5f, 2000.0f);
        towed.trailerAxleInfos.push_back(axle);
    }
    GameObject& coupe = b.Body("Coupe", {-8, 0.2f, 0}, 1200.0f, {1.8f, 0.7f, 4.0f},
                               {0.9f, 0.2f, 0.15f, 1}, "Vehicle");
    coupe.transform().localRotation = facing;
    b.Car(coupe, 1200.0f, 1.6f, 2.6f, 0.36f, 2);

    GameObject& cam = scene.CreateObject("MainCamera");
    cam.transform().localPosition = {0, 5, -12};
    cam.AddComponent<Camera>();
    auto& orbit = cam.AddComponent<drivetrain::CameraDefault>();
    orbit.TargetLookAt = &truck;
    orbit.Distance = 14.0f;
    orbit.DistanceMax = 20.0f;
    scene.CreateObject("VehicleChanger").AddComponent<drivetrain::VehicleChanger>();
    BuildPanel(scene,
               scene.CreateObject("GUIController").AddComponent<drivetrain::GUIController>());
}

}  // namespace gf::scenes
