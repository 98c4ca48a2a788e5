/*
 * Describes five vehicles in one table and turns it into two lists of templates, one for driving
 * and one for the garage turntable. A template holds its own copy of a table row and builds the
 * vehicle only when it is run on a root object. Both kinds draw their body and wheels through the
 * same helpers, so the garage shows the same shapes and colours as the drivable car. They differ
 * in what surrounds the meshes: the drivable build starts from BuildCar and adds health, sound and
 * camera settings, while the display build places everything itself and has no physics.
 */
#include "scenes/VehicleTemplates.h"

#include <string>

#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "hazards/PlayerHealth.h"
#include "physics/WheelCollider.h"
#include "scenes/VehicleModels.h"
#include "services/QualitySettings.h"
#include "uieffects/ShowroomWheels.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/EngineAudio.h"
#include "vehicle/WheelVisual.h"
#include "view/MeshRenderer.h"

namespace gf::scenes {

namespace {

// All that sets one vehicle apart: its layout for BuildCar, its drawn style and colours, its
// camera placing and its health.
struct VehicleLook {
    std::string name;
    VehicleStyle style;
    CarLayout layout;
    glm::vec4 paint;
    glm::vec4 accent;
    glm::vec4 rim;
    float cameraDistance;
    float cameraHeight;
    float health;  // a rock takes 20, the tornado's core 100 a frame
};

// The values are matched to VehicleShape's fields by position, and several neighbours are floats,
// so a swapped pair would still compile. Half of rideHeight is added to the radius: a radius of
// 0.4 with a rideHeight of 0.4 would put the hubs at 0.6.
VehicleShape ShapeOf(const VehicleLook& look) {
    const CarLayout& l = look.layout;
    // The wheel hubs rest level with the bottom of the body collider (see BuildCar).
    return {look.style, l.bodySize,  l.wheelRadius,
            l.track,    l.wheelbase, l.wheelRadius + l.rideHeight * 0.5f};
}

// Read once while a vehicle is being built. A later change of quality does not replace the meshes
// already assigned.
ModelDetail DetailFor(const GameObject& root) {
    return root.scene().engine().quality().lowDetail() ? ModelDetail::Low : ModelDetail::Full;
}

// Paint, accent and rim come from the vehicle's look; the other materials are the same on all
// vehicles.
glm::vec4 Colour(PartRole role, const VehicleLook& look) {
    switch (role) {
        case PartRole::Paint:
            return look.paint;
        case PartRole::Accent:
            return look.accent;
        case PartRole::Glass:
            return {0.11f, 0.15f, 0.22f, 1};
        case PartRole::Trim:
            return {0.1f, 0.1f, 0.11f, 1};
        case PartRole::Chrome:
            return {0.78f, 0.8f, 0.84f, 1};
        case PartRole::Headlight:
            return {1.0f, 0.96f, 0.78f, 1};
        case PartRole::Taillight:
            return {0.9f, 0.08f, 0.06f, 1};
        case PartRole::Tyre:
            return {0.07f, 0.07f, 0.075f, 1};
        case PartRole::Rim:
            return look.rim;
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new role is not handled above.
    return look.paint;
}

// These become the names of the child objects, and some differ from the role: Paint gives "Shell",
// and the lamps are plural.
const char* PartName(PartRole role) {
    switch (role) {
        case PartRole::Paint:
            return "Shell";
        case PartRole::Accent:
            return "Accent";
        case PartRole::Glass:
            return "Glass";
        case PartRole::Trim:
            return "Trim";
        case PartRole::Chrome:
            return "Chrome";
        case PartRole::Headlight:
            return "Headlights";
        case PartRole::Taillight:
            return "Taillights";
        case PartRole::Tyre:
            return "Tyre";
        case PartRole::Rim:
            return "Rim";
    }
    return "Part";
}

// One child of `parent` per part, `at` from the parent (parts are drawn in the vehicle root's
// space), turned by `turn`.
void AddParts(GameObject& parent, const std::vector<ModelPart>& parts, const VehicleLook& look,
              glm::vec3 at, glm::quat turn = glm::quat(1, 0, 0, 0)) {
    for (const ModelPart& part : parts) {
        GameObject& child = parent.scene().CreateObject(PartName(part.role), &parent);
        child.transform().localPosition = at;
        auto& mesh = child.AddComponent<MeshRenderer>();
        mesh.primitive = Primitive::Mesh;
        // Only the shared pointer is copied, so vehicles of the same shape and detail draw from
        // one set of vertices.
        mesh.mesh = part.mesh;
        // The turn goes to the renderer, not to the child's transform, which stays unrotated.
        mesh.rotation = turn;
        mesh.color = Colour(part.role, look);
        // Lamps ignore the scene's lighting and so keep their full colour in shade.
        mesh.unlit = part.role == PartRole::Headlight || part.role == PartRole::Taillight;
    }
}

// The body meshes are modelled around the vehicle's root, while their parent sits at the body's
// centre. Placing the parts at minus the body's position cancels that offset, which holds as long
// as the body is neither turned nor scaled against its parent.
void AddBodyModel(GameObject& body, const VehicleLook& look, ModelDetail detail) {
    const VehicleShape shape = ShapeOf(look);
    AddParts(body, VehicleBody(shape, detail), look, -body.transform().localPosition);
    if (look.style == VehicleStyle::Jeep) {  // the spare wheel on the tailgate
        GameObject& spare = body.scene().CreateObject("SpareWheel", &body);
        spare.transform().localPosition =
            glm::vec3(0.0f, shape.wheelCentreY + 0.72f, -shape.bodySize.z * 0.5f - 0.2f) -
            body.transform().localPosition;
        // A quarter turn about y swings the wheel's outer face from +x to -z, so it faces
        // backward. On the Jeep, 4.0 long, the hub lies at z = -2.2, which is 0.2 behind the body.
        AddParts(spare, VehicleWheel(shape, true, detail), look, glm::vec3(0.0f),
                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    }
}

// The drawn wheel on a wheel object; the left ones face out to -x.
void AddWheelModel(GameObject& wheel, const VehicleLook& look, bool rear, bool left,
                   ModelDetail detail) {
    // The wheel mesh faces +x, so the right side needs no turn and the left gets half a turn about
    // the upright axis.
    const glm::quat turn =
        left ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    AddParts(wheel, VehicleWheel(ShapeOf(look), rear, detail), look, glm::vec3(0.0f), turn);
}

// BuildCar must run first: the "Body" child and the four wheel colliders used below come from it.
// Without a child of that name, the car gets no drawn body.
void Build(GameObject& root, const VehicleLook& look) {
    VehicleController& controller = BuildCar(root, look.layout);
    const ModelDetail detail = DetailFor(root);
    if (Transform* body = root.transform().FindChild("Body"))
        AddBodyModel(body->gameObject(), look, detail);
    // The two flags are rear, then left. BuildCar has to have set all four colliders, since the
    // loop uses each one directly.
    const struct {
        WheelCollider* collider;
        bool rear, left;
    } wheels[] = {{controller.frontLeft.Get(), false, true},
                  {controller.frontRight.Get(), false, false},
                  {controller.rearLeft.Get(), true, true},
                  {controller.rearRight.Get(), true, false}};
    for (const auto& w : wheels) {
        // The drawn wheel is a child of the root, not of its collider, and is tied to it only
        // through WheelVisual.
        GameObject& wheel =
            root.scene().CreateObject(w.collider->gameObject().name() + "Mesh", &root);
        wheel.AddComponent<WheelVisual>().wheel = w.collider;
        AddWheelModel(wheel, look, w.rear, w.left, detail);
    }
    root.AddComponent<hazards::PlayerHealth>().startingHealth = look.health;
    auto& hum = root.AddComponent<AudioSource>();
    hum.clip = "engine";
    hum.loop = true;
    hum.volume = 0.3f;
    hum.playOnAwake = true;
    root.AddComponent<EngineAudio>();
    auto& camera = root.AddComponent<CameraConfiguration>();
    camera.distance = look.cameraDistance;
    camera.height = look.cameraHeight;
}

// Builds one table row from positional arguments, so the run of floats must keep its order. Layout
// fields not set here, such as rideHeight, keep CarLayout's defaults.
VehicleLook Look(std::string name, VehicleStyle style, glm::vec4 paint, glm::vec4 accent,
                 glm::vec4 rim, glm::vec3 body, float wheelRadius, float track, float wheelbase,
                 VehicleTuning tuning, float camDistance, float camHeight, float health) {
    VehicleLook look;
    look.name = std::move(name);
    look.style = style;
    look.paint = paint;
    look.accent = accent;
    look.rim = rim;
    look.layout.bodySize = body;
    look.layout.wheelRadius = wheelRadius;
    look.layout.track = track;
    look.layout.wheelbase = wheelbase;
    look.layout.tuning = tuning;
    // The same tag for every vehicle, so code that looks for it need not know which one was
    // chosen.
    look.layout.colliderTag = "Player";
    look.cameraDistance = camDistance;
    look.cameraHeight = camHeight;
    look.health = health;
    return look;
}

// The order of the rows is the order of both template lists, and so of the cars in the garage. A
// row added or moved here needs the same change in the catalogue.
std::vector<VehicleLook> Looks() {
    //                 mass  motor brake top   grip lock  rwd   fwd
    const VehicleTuning pickup{1500, 1700, 3200, 34, 1.15f, 32, true, false};
    // The last two columns choose the driven axles: Rally, Jeep and Monster drive all four wheels,
    // Pickup and Muscle only the rear pair.
    const VehicleTuning rally{1100, 1400, 2800, 40, 1.35f, 36, true, true};
    const VehicleTuning muscle{1400, 2300, 3000, 46, 1.1f, 30, true, false};
    const VehicleTuning jeep{1800, 1500, 3600, 32, 1.45f, 34, true, true};
    const VehicleTuning monster{2400, 2600, 4200, 36, 1.3f, 30, true, true};
    const glm::vec4 silver{0.72f, 0.74f, 0.78f, 1}, white{0.93f, 0.93f, 0.9f, 1},
        black{0.08f, 0.08f, 0.09f, 1};
    // After the three colours come body size, wheel radius, track, wheelbase, tuning, camera
    // distance, camera height and health. The Pickup is thus 1.9 wide, 0.9 high and 4.6 long on
    // wheels of radius 0.4, seen from 9.5 away and 3.6 up, with 100 health.
    return {
        Look("Pickup", VehicleStyle::Pickup, {0.78f, 0.12f, 0.1f, 1}, white, silver,
             {1.9f, 0.9f, 4.6f}, 0.4f, 1.65f, 2.9f, pickup, 9.5f, 3.6f, 100),
        Look("Rally", VehicleStyle::Rally, {0.1f, 0.35f, 0.85f, 1}, white, white,
             {1.75f, 0.75f, 3.9f}, 0.34f, 1.55f, 2.45f, rally, 8.5f, 3.2f, 90),
        Look("Muscle", VehicleStyle::Muscle, {0.95f, 0.75f, 0.1f, 1}, black, silver,
             {1.95f, 0.7f, 4.8f}, 0.38f, 1.7f, 2.9f, muscle, 9.5f, 3.2f, 100),
        Look("Jeep", VehicleStyle::Jeep, {0.3f, 0.42f, 0.22f, 1}, black, {0.2f, 0.2f, 0.2f, 1},
             {1.9f, 1.1f, 4.0f}, 0.45f, 1.7f, 2.5f, jeep, 9.5f, 3.8f, 130),
        Look("Monster", VehicleStyle::Monster, {0.55f, 0.15f, 0.7f, 1}, {0.98f, 0.8f, 0.1f, 1},
             silver, {2.3f, 1.0f, 4.4f}, 0.75f, 2.3f, 2.9f, monster, 12.0f, 5.0f, 150),
    };
}

// The same drawn vehicle standing on the floor at the root, without physics; its wheels show
// off spinning and steering.
void BuildDisplay(GameObject& root, const VehicleLook& look) {
    const VehicleShape shape = ShapeOf(look);
    const ModelDetail detail = DetailFor(root);
    Scene& scene = root.scene();
    GameObject& model = scene.CreateObject("Model", &root);
    // Without physics nothing settles the car, so the model is lowered until the tyres touch the
    // root's floor. The hubs then stand one radius above it, 0.4 for the Pickup.
    model.transform().localPosition = {0, -(shape.wheelCentreY - shape.wheelRadius), 0};
    GameObject& body = scene.CreateObject("Body", &model);
    // The body's underside is level with the hubs, so its centre is half its height above them,
    // 0.45 for the Pickup. AddBodyModel takes this offset out again when it places the meshes.
    body.transform().localPosition = {0, shape.wheelCentreY + shape.bodySize.y * 0.5f, 0};
    AddBodyModel(body, look, detail);
    auto& show = root.AddComponent<uieffects::ShowroomWheels>();
    // Wheels lie half the track and half the wheelbase from the middle: 0.825 and 1.45 for the
    // Pickup.
    const float hx = shape.track * 0.5f, hz = shape.wheelbase * 0.5f;
    const struct {
        const char* name;
        float x, z;
    } wheels[] = {{"WheelFLMesh", -hx, hz},
                  {"WheelFRMesh", hx, hz},
                  {"WheelRLMesh", -hx, -hz},
                  {"WheelRRMesh", hx, -hz}};
    for (const auto& w : wheels) {
        GameObject& wheel = scene.CreateObject(w.name, &model);
        wheel.transform().localPosition = {w.x, shape.wheelCentreY, w.z};
        // The signs of the position tell the wheels apart: negative z is rear, negative x is left.
        // Front and rear go into separate lists so that ShowroomWheels can treat them differently.
        const bool rear = w.z < 0.0f;
        AddWheelModel(wheel, look, rear, w.x < 0.0f, detail);
        (rear ? show.rearWheels : show.frontWheels).emplace_back(&wheel);
    }
}

}  // namespace

// Each lambda captures its look by value, because the vector from Looks() is gone once this
// function returns, while the templates are run later.
std::vector<Template> VehicleDisplayModels() {
    std::vector<Template> out;
    for (const VehicleLook& look : Looks())
        out.push_back({look.name, [look](GameObject& root) { BuildDisplay(root, look); }});
    return out;
}

// Same rows in the same order as the display list, so one index names the same vehicle in both.
std::vector<Template> VehicleTemplates() {
    std::vector<Template> out;
    for (const VehicleLook& look : Looks())
        out.push_back({look.name, [look](GameObject& root) { Build(root, look); }});
    return out;
}

}  // namespace gf::scenes
