#include "scenes/DrivetrainDemoScene.h"

#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "drivetrain/DialScale.h"
#include "drivetrain/GUIController.h"
#include "drivetrain/TrailerController.h"
#include "drivetrain/VehicleChanger.h"
#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/SceneManager.h"
#include "physics/Collider.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "progress/SceneNames.h"
#include "scenes/UiBuilders.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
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

constexpr float kTyreGrip = 0.95f;  // peak friction of the demo's tyres on its ground

// Layout data: ratios and shift points give a truck governed near 100 km/h at its rev limit and
// a coupe that tops out a little over 200 km/h on its drag; both reverse at about 12 km/h.
void TuneTruck(drivetrain::CarController& car) {
    car.engine.hasTurbine = true;
    car.engine.maxRpm = 4200.0f;
    car.engine.powerArray = {0, 40, 75, 100, 110, 105, 95};  // kW; its peak within its revs
    car.transmission.gearRatios = {-12.0f, 0.0f, 6.0f, 3.9f, 2.7f, 2.0f, 1.45f};
    car.transmission.finalGearRatio = 5.3f;
    car.transmission.shiftUpRpm = 3600;
    car.transmission.shiftDownRpm = 1800;
    car.dragArea = 5.0f;
}

void TuneCoupe(drivetrain::CarController& car) {
    car.engine.maxRpm = 6000.0f;
    car.transmission.gearRatios = {-19.0f, 0.0f, 3.3f, 2.1f, 1.5f, 1.15f, 0.94f};
    car.transmission.finalGearRatio = 3.4f;
    car.transmission.shiftUpRpm = 4700;
    car.transmission.shiftDownRpm = 2600;
    car.dragArea = 0.7f;
    car.maxBrakeTorque = 10000.0f;
}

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

    // Shapes on a body that only show: the collider stays the body's one box, whose top is at
    // `top` (the body's shell sits 0.6 above the root).
    void Cab(GameObject& root, float top, float frontZ, glm::vec3 size, glm::vec4 paint) {
        const glm::vec3 at{0, top + size.y * 0.5f, frontZ - size.z * 0.5f};
        Box("Cab", &root, at, size, paint);
        Box("Windscreen", &root, at + glm::vec3(0, size.y * 0.1f, size.z * 0.5f),
            {size.x * 0.86f, size.y * 0.5f, 0.06f}, kGlass);
        for (float side : {-1.0f, 1.0f})
            Box("SideWindow", &root, at + glm::vec3(side * size.x * 0.5f, size.y * 0.1f, 0),
                {0.06f, size.y * 0.45f, size.z * 0.6f}, kGlass);
    }

    // A box van's ribs and darker roof, so its top reads as a trailer and not as a road.
    void Ribs(GameObject& root, glm::vec3 size, glm::vec4 rib) {
        const float centre = 0.6f + size.y * 0.5f, top = 0.6f + size.y;
        Box("Roof", &root, {0, top + 0.02f, 0}, {size.x - 0.1f, 0.04f, size.z - 0.1f}, rib);
        for (int i = 0; i < 5; ++i) {
            const float z = -size.z * 0.4f + size.z * 0.2f * static_cast<float>(i);
            Box("Rib", &root, {0, centre, z}, {size.x + 0.06f, size.y - 0.1f, 0.12f}, rib);
        }
    }

    static constexpr glm::vec4 kGlass{0.1f, 0.13f, 0.18f, 1};

    // `mass` is the vehicle's; the tyre slips, with the rolling resistance given.
    WheelInfo Wheel(GameObject& root, const std::string& name, glm::vec3 at, float radius,
                    float mass, float wheelMass, float rollingResistance) {
        GameObject& w = scene.CreateObject(name, &root);
        w.transform().localPosition = at;
        auto& c = w.AddComponent<WheelCollider>();
        c.radius = radius;
        c.mass = wheelMass;
        c.spring = mass * 9.81f / 4.0f / 0.15f;
        c.damper = c.spring * 0.12f;
        c.slipTyre.enabled = true;
        c.slipTyre.rollingResistance = rollingResistance;
        c.forwardFriction.stiffness = c.sidewaysFriction.stiffness = kTyreGrip;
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
                                   float radius, int axles, float wheelMass,
                                   float rollingResistance) {
        auto& car = root.AddComponent<drivetrain::CarController>();
        for (int i = 0; i < axles; ++i) {
            const float z = base * 0.5f - base * static_cast<float>(i) /
                                              static_cast<float>(std::max(1, axles - 1));
            drivetrain::AxleInfo axle;
            axle.leftWheel =
                Wheel(root, "Wheel" + std::to_string(i) + "L", {-track * 0.5f, radius + 0.3f, z},
                      radius, mass, wheelMass, rollingResistance);
            axle.rightWheel =
                Wheel(root, "Wheel" + std::to_string(i) + "R", {track * 0.5f, radius + 0.3f, z},
                      radius, mass, wheelMass, rollingResistance);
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

// Marks and numbers for up to twelve steps of the rev counter, placed by the scale as the range
// changes; drawn under the needle.
void BuildDialScale(Scene& scene, GameObject& dial, drivetrain::GUIController& gui) {
    auto& scale = dial.AddComponent<drivetrain::DialScale>();
    scale.gui = &gui;
    const glm::vec2 centre = CanvasBox::Of(dial).centre;
    for (int i = 0; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        scale.marks.emplace_back(&AddPanel(scene, "DialMark(" + n + ")", centre, {14, 4},
                                           {0.85f, 0.85f, 0.9f, 1}, &dial));
        scale.numbers.emplace_back(
            AddLabel(scene, "DialNumber(" + n + ")", n, centre, {30, 22}, 16, &dial)
                .GetComponent<Text>());
    }
    // In the quarter the needle never sweeps, under the speed.
    AddLabel(scene, "DialUnit", "x1000 rpm", centre + glm::vec2(0, 98), {90, 16}, 13, &dial);
}

void BuildPanel(Scene& scene, drivetrain::GUIController& gui) {
    GameObject& dial = AddPanel(scene, "Dial", {1140, 580}, {220, 220}, {0.1f, 0.1f, 0.14f, 0.85f});
    BuildDialScale(scene, dial, gui);
    // From the dial's centre to its rim; the panel turns it about the centre.
    GameObject& needle =
        AddPanel(scene, "rpmNeedle", {1140, 580}, {95, 6}, {1, 0.3f, 0.1f, 1}, &dial);
    gui.rpmNeedle = &needle;
    // The gear sits on the hub over the needle's foot; the speed below it, in the quarter of the
    // dial the needle never sweeps.
    GameObject& hub =
        AddPanel(scene, "DialHub", {1140, 580}, {44, 44}, {0.2f, 0.2f, 0.26f, 1}, &dial);
    gui.gearUI =
        AddLabel(scene, "gearUI", "N", {1140, 580}, {44, 44}, 26, &hub).GetComponent<Text>();
    gui.speedUI =
        AddLabel(scene, "speedUI", "0", {1140, 626}, {110, 40}, 36, &dial).GetComponent<Text>();
    gui.unitUI =
        AddLabel(scene, "unitUI", "km/h", {1140, 656}, {110, 24}, 18, &dial).GetComponent<Text>();
    drivetrain::GUIController* g = &gui;
    gui.awdButton = AddButton(scene, "ToggleAwd", "AWD", {950, 620}, {140, 50}, [g] {
                        g->ToggleAwd(true);
                    }).GetComponent<Button>();
    gui.absButton = AddButton(scene, "ToggleAbs", "ABS", {950, 680}, {140, 50}, [g] {
                        g->ToggleAbs(true);
                    }).GetComponent<Button>();
    AddButton(scene, "levelReset", "RESET", {1180, 40}, {150, 50}, [g] { g->levelReset(); });
    AddLabel(scene, "Help",
             "Arrows or WASD drive (hold back to brake, then reverse), Space brakes, "
             "Q four-wheel drive, E anti-lock",
             {530, 30}, {1000, 30}, 18);
    AddLabel(scene, "Help2",
             "Drag to orbit, scroll to zoom, right-click a vehicle to take it; the buttons: "
             "AWD, ABS, each axle's drive, RESET",
             {530, 60}, {1000, 30}, 18);
    gui.canvas = &scene.CreateObject("AxleButtons");
    gui.transaxleButtonPrefab = {
        "AxleButton", [](GameObject& root) {
            Scene& s = root.scene();
            auto& rect = root.AddComponent<CanvasRect>();
            rect.size = {180, 40};
            root.AddComponent<Image>().color = {0.3f, 0.35f, 0.45f, 1};
            root.AddComponent<Button>();
            AddLabel(s, "AxleLabel", "", rect.position, {180, 40}, 18, &root);
        }};
}

// The demo's field: meadow colours and hedges with walls all round, so no vehicle leaves it.
void BuildField(Scene& scene, const TerrainData& ground) {
    const world::ChapterLook look = world::ChapterLook::ForLevel(11);
    auto& e = scene.CreateObject("Environment").AddComponent<Environment>();
    e.look = look.outdoor;
    // The field keeps the default sunlight and sky light, not the farmland's.
    e.look.sun = OutdoorLook{}.sun;
    e.look.ambient = OutdoorLook{}.ambient;
    auto& batch = scene.CreateObject("Scenery").AddComponent<SceneryBatch>();
    world::SceneryKit kit(scene, batch, &ground, look);
    world::MapBoundary::Build(scene, kit, kDemoFieldHalf);
}

}  // namespace

std::unique_ptr<Engine> MakeDrivetrainDemoEngine() {
    auto engine = std::make_unique<Engine>(
        EngineConfig{"", BuildSettings::Defaults(), 1, RuntimePlatform::Desktop, {}});
    engine->scenes().SetBuildList(
        {{progress::scenenames::kDrivetrainDemo, BuildDrivetrainDemoScene}});
    engine->scenes().SwitchNow(0);
    return engine;
}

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

    // Both face +z, the trailer behind the truck; the orbit camera starts on the -z side of its
    // target, so it looks over the truck's back.
    GameObject& truck = b.Body("Truck", {0, 0.2f, 0}, 4000.0f, {2.2f, 1.4f, 5.0f},
                               {0.15f, 0.4f, 0.8f, 1}, "Vehicle");
    b.Cab(truck, 2.0f, 2.5f, {2.2f, 1.1f, 1.7f}, {0.15f, 0.4f, 0.8f, 1});
    auto& truckCar = b.Car(truck, 4000.0f, 1.9f, 3.6f, 0.5f, 3, 60.0f, 0.008f);
    TuneTruck(truckCar);
    GameObject& whistle = scene.CreateObject("TurboWhistle", &truck);
    auto& turbo = whistle.AddComponent<AudioSource>();
    turbo.clip = "turbo";
    turbo.loop = true;
    turbo.playOnAwake = true;
    turbo.volume = 0.0f;
    truckCar.sound.turbineSound = &turbo;
    GameObject& trailer = b.Body("Trailer", {0, 0.2f, -7.5f}, 2000.0f, {2.2f, 1.8f, 6.0f},
                                 {0.8f, 0.8f, 0.8f, 1}, "Trailer");
    b.Ribs(trailer, {2.2f, 1.8f, 6.0f}, {0.55f, 0.57f, 0.6f, 1});
    auto& hitch = trailer.AddComponent<Joint>();
    hitch.connectedBody = truck.GetComponent<Rigidbody>();
    hitch.anchor = {0, 0.9f, 3.6f};
    // It may fold towards the truck (jackknife) but never into it.
    hitch.enableCollision = true;
    hitch.yawLimit = 80.0f;
    hitch.pitchLimit = 25.0f;
    hitch.rollLimit = 20.0f;
    auto& towed = trailer.AddComponent<drivetrain::TrailerController>();
    towed.trailerBrakeTorque = 20000.0f;
    for (float z : {-1.8f, -0.6f}) {
        drivetrain::TrailerAxleInfo axle;
        axle.leftWheel =
            b.Wheel(trailer, "TrailerWheelL", {-0.95f, 0.8f, z}, 0.5f, 2000.0f, 60.0f, 0.008f);
        axle.rightWheel =
            b.Wheel(trailer, "TrailerWheelR", {0.95f, 0.8f, z}, 0.5f, 2000.0f, 60.0f, 0.008f);
        towed.trailerAxleInfos.push_back(axle);
    }
    GameObject& coupe = b.Body("Coupe", {-8, 0.2f, 0}, 1200.0f, {1.8f, 0.7f, 4.0f},
                               {0.9f, 0.2f, 0.15f, 1}, "Vehicle");
    b.Cab(coupe, 1.3f, 0.6f, {1.5f, 0.5f, 2.0f}, {0.9f, 0.2f, 0.15f, 1});
    TuneCoupe(b.Car(coupe, 1200.0f, 1.6f, 2.6f, 0.36f, 2, 18.0f, 0.012f));

    GameObject& cam = scene.CreateObject("MainCamera");
    cam.transform().localPosition = {0, 5, -12};
    cam.AddComponent<Camera>();
    auto& orbit = cam.AddComponent<drivetrain::CameraDefault>();
    orbit.TargetLookAt = &truck;
    orbit.Distance = 18.0f;
    orbit.startElevation = 27.0f;  // high enough to see the truck over its trailer
    orbit.DistanceMax = 20.0f;
    scene.CreateObject("VehicleChanger").AddComponent<drivetrain::VehicleChanger>();
    BuildPanel(scene,
               scene.CreateObject("GUIController").AddComponent<drivetrain::GUIController>());
}

}  // namespace gf::scenes
